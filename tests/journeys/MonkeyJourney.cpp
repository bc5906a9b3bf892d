// A seeded monkey plays alone: it clicks at random whatever takes a click, presses keys, types into what has the
// keyboard, lets time pass, and now and then quits and starts again. Whatever it does, the game logs no error and no
// warning about its scenes, the books on the table stay balanced, and something always takes a click. Two monkeys
// play online, each on a device of its own, from a match that they have started together, and now and then one of
// their links drops for a moment: a guest comes back by the lobby's code and finds its seat.
//
// BRIMLET_MONKEY_SEED and BRIMLET_MONKEY_ACTIONS make a longer run of it, such as 100000 actions under the sanitizers.

#include "driver/DrivenGame.h"
#include "journeys/OnlineDevice.h"

#include <gmock/gmock.h>

#include <iostream>
#include <map>
#include <random>
#include <set>

namespace brimlet {
namespace {

using testing::IsEmpty;

/// What the monkey leaves alone: the bug report goes to a server, the exit ends the process, and the online menu
/// needs a server of its own.
const QStringList kLeftAlone{"userReportButton", "ExitGame", "QuitGame", "openMultiplayer"};
/// Online, the monkeys have a server.
const QStringList kLeftAloneOnline{"userReportButton", "ExitGame", "QuitGame"};
const QStringList kKeys{"Escape", "Tab", "Return", "Space", "Backspace", "Left", "Right"};

int Setting(const char* variable, int otherwise)
{
    bool isNumber = false;
    const int value = qEnvironmentVariableIntValue(variable, &isNumber);
    return isNumber ? value : otherwise;
}

QStringList Clickable(DrivenGame& game, const QStringList& leftAlone = kLeftAlone)
{
    QStringList names = game.ClickableNames();
    names.removeIf([&](const QString& name) { return leftAlone.contains(name); });
    return names;
}

/// What the game said about its scenes, which is never right; online, a failure of the service or of a peer that the
/// monkeys' haste brings about is logged as an error and is not a fault of the game.
std::vector<std::string> SceneWarnings(const DrivenGame& game)
{
    std::vector<std::string> warnings = game.Complaints();
    std::erase_if(warnings, [](const std::string& line) { return !line.starts_with("warning: qrc"); });
    return warnings;
}

/// A seeded monkey's hand: whatever it does next is drawn from its seed.
class Monkey {
public:
    explicit Monkey(int seed) : _random(static_cast<unsigned>(seed)) {}

    bool Chance(int percent) { return std::uniform_int_distribution(1, 100)(_random) <= percent; }

    /// Clicks one of what takes a click, presses a key or types a number; any of them may find nothing to act on.
    void Act(DrivenGame& game, const QStringList& clickable)
    {
        if (!clickable.isEmpty() && Chance(80))
            game.Try("click " + Pick(clickable));
        else if (Chance(70))
            game.Try("key " + Pick(kKeys));
        else
            game.Try("type " + QString::number(std::uniform_int_distribution(0, 99999)(_random)));
    }

    /// How long it lets the game go on before its next act.
    Seconds Pause(double shortest, double longest)
    {
        return Seconds(std::uniform_real_distribution(shortest, longest)(_random));
    }

private:
    QString Pick(const QStringList& names)
    {
        return names[std::uniform_int_distribution<qsizetype>(0, names.size() - 1)(_random)];
    }

    std::mt19937 _random;
};

/// The books on the table balance, where a Study table with books is shown.
testing::AssertionResult BooksBalance(DrivenGame& game)
{
    if (game.Scene() != "Study")
        return testing::AssertionSuccess();
    const QJsonObject study = game.Do("study")["study"].toObject();
    if (!study.contains("books") || study["balanced"].toBool())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the books are unbalanced";
}

TEST(MonkeyJourney, AMonkeyAloneFindsNoErrorNoUnbalancedBooksAndNoDeadEnd)
{
    const int seed = Setting("BRIMLET_MONKEY_SEED", 2);
    const int actions = Setting("BRIMLET_MONKEY_ACTIONS", 600);
    Monkey monkey(seed);

    DrivenGame game({"-launcher", "--manual-clock", "--seed", QString::number(seed)});
    int stuck = 0;
    std::set<std::string> scenes;
    for (int action = 0; action < actions; ++action) {
        if (monkey.Chance(2)) {
            game.Restart();
            continue;
        }
        const QStringList clickable = Clickable(game);
        stuck = clickable.isEmpty() ? stuck + 1 : 0;
        ASSERT_LT(stuck, 100) << "nothing took a click for 20 s in " << game.Scene() << " after " << action
                              << " actions of seed " << seed;
        monkey.Act(game, clickable);
        game.Advance(monkey.Pause(0.05, 0.6));

        scenes.insert(game.Scene());
        ASSERT_TRUE(BooksBalance(game)) << "after " << action << " actions of seed " << seed;
        if (!game.Complaints().empty())
            break;
    }
    EXPECT_THAT(game.Complaints(), IsEmpty()) << "seed " << seed;
    EXPECT_TRUE(scenes.contains("Study") || scenes.contains("Competitive")) << "the monkey never reached a game";
    EXPECT_EQ(game.Quit(), 0);
}

/// What a device's link is asked to hold each byte: BRIMLET_JOURNEY_DELAY_MS, or nothing.
std::chrono::milliseconds LinkDelay()
{
    return std::chrono::milliseconds(Setting("BRIMLET_JOURNEY_DELAY_MS", 0));
}

/// A match of two, started as players start one, from the start menu of both; the lobby's code.
QString StartMatch(OnlineDevice& host, OnlineDevice& guest)
{
    // The monkeys may have chosen the quiz in an earlier visit.
    host.OpenMultiplayer();
    host.game.Click("SelectStudyMode");
    QString code = host.CreateLobby();
    guest.OpenMultiplayer();
    guest.game.Click("SelectStudyMode");
    guest.JoinAndGetReady(code);
    host.StartOnceEveryoneIsReady();
    guest.game.WaitUntil("the match has begun", [&] { return guest.game.Scene() == "Study"; });
    return code;
}

/// Whether the device is in an online match that is still being played: a match of more than one player, of which
/// a guest's device is not the host.
bool IsPlayingOnline(DrivenGame& game, bool isHost)
{
    if (game.Scene() != "Study")
        return false;
    const QJsonObject study = game.Do("study")["study"].toObject();
    return !study["ended"].toBool(true) && study["players"].toArray().size() > 1 &&
           (study["client"].toString() == "0") == isHost;
}

/// The players whom the host's match holds as gone, by client.
std::string Ghosts(DrivenGame& host)
{
    std::string ghosts;
    for (const QJsonValue player : host.Do("study")["study"].toObject()["players"].toArray()) {
        if (player["disconnected"].toBool())
            ghosts += player["client"].toString().toStdString() + " ";
    }
    return ghosts;
}

/// Nothing when the start menu takes a click, or else what the device shows instead. A bug report that the monkey
/// opened by the keyboard stays open over the scenes until it is cancelled, as a player would.
std::string StartMenuMissing(DrivenGame& game)
{
    if (game.IsClickable("ClearReport"))
        game.Try("click ClearReport");
    // A start menu that a click has just sent away still takes clicks while it shrinks: it is not there.
    const bool isThere = game.IsClickable("openMultiplayer") && game.Get("startMenu", "opacity").toDouble() == 1 &&
                         game.Get("startMenu", "scale").toDouble() == 1;
    return isThere ? std::string() : game.Scene() + " shows " + game.ClickableNames().join(' ').toStdString();
}

/// Brings a device to its start menu: a game that the monkey left anywhere else is quit and started again.
void BackToStart(OnlineDevice& device)
{
    if (!StartMenuMissing(device.game).empty())
        device.game.Restart();
    Settle(device.game, device.name + " is in the start menu", [&] { return StartMenuMissing(device.game); });
}

/// A guest that is back in the menu while its match goes on joins it again by the lobby's code, as a player whose
/// Wi-Fi dropped would, and the host then holds nobody as gone.
void ComeBack(OnlineDevice& host, OnlineDevice& guest, const QString& code)
{
    Settle(guest.game, "the guest is in the start menu", [&] { return StartMenuMissing(guest.game); });
    guest.OpenMultiplayer();
    guest.game.Click("SelectStudyMode");
    guest.JoinByCode(code);
    guest.game.WaitUntil("the guest is back in the match or told why not",
                         [&] { return guest.game.Scene() == "Study" || guest.game.IsClickable("joinByIdButton"); });
    if (guest.game.Scene() != "Study" || !IsPlayingOnline(host.game, true))
        return;
    Settle(host.game, "the host holds nobody as gone", [&] { return Ghosts(host.game); });
}

TEST(MonkeyJourney, TwoMonkeysOnlineFindNoSceneWarningNoUnbalancedBooksAndNoDeadEnd)
{
    const int seed = Setting("BRIMLET_MONKEY_SEED", 3);
    const int actions = Setting("BRIMLET_MONKEY_ACTIONS", 150);
    Monkey monkey(seed);

    // Each device reaches the server by a link of its own, which the monkeys may cut for a moment.
    server::test::ServerProcess server;
    DelayProxy hostLink(server.Port(), LinkDelay());
    DelayProxy guestLink(server.Port(), LinkDelay());
    OnlineDevice host(server, "Ana", {}, {}, &hostLink);
    OnlineDevice guest(server, "Ben", {}, {}, &guestLink);
    QString code = StartMatch(host, guest);

    std::map<const OnlineDevice*, int> stuck;
    int cuts = 0;
    int returns = 0;
    int matches = 1;
    for (int action = 0; action < actions; ++action) {
        // A blip of one device's Wi-Fi in the middle of the match. A guest comes back by the code; a host's match is
        // over for everyone, and the two start another.
        if (monkey.Chance(3) && IsPlayingOnline(host.game, true) && IsPlayingOnline(guest.game, false)) {
            ++cuts;
            if (monkey.Chance(75)) {
                guestLink.CutAll();
                ++returns;
                ComeBack(host, guest, code);
            } else {
                hostLink.CutAll();
                for (OnlineDevice* device : {&host, &guest})
                    Settle(device->game, device->name + " is back in the start menu",
                           [&] { return StartMenuMissing(device->game); });
                ++matches;
                code = StartMatch(host, guest);
            }
            continue;
        }
        // Players that the monkeys took out of the match go back to it, or start another, from wherever they were.
        if (monkey.Chance(5) && !IsPlayingOnline(guest.game, false)) {
            BackToStart(guest);
            if (IsPlayingOnline(host.game, true)) {
                ++returns;
                ComeBack(host, guest, code);
            } else {
                BackToStart(host);
                ++matches;
                code = StartMatch(host, guest);
            }
            continue;
        }
        OnlineDevice& device = monkey.Chance(50) ? host : guest;
        DrivenGame& game = device.game;
        if (monkey.Chance(1)) {
            game.Restart();
            continue;
        }
        const QStringList clickable = Clickable(game, kLeftAloneOnline);
        stuck[&device] = clickable.isEmpty() ? stuck[&device] + 1 : 0;
        ASSERT_LT(stuck[&device], 60) << "nothing took a click on " << device.name.toStdString() << " in "
                                      << game.Scene() << " after " << action << " actions of seed " << seed;
        monkey.Act(game, clickable);
        game.Dwell(monkey.Pause(0.05, 0.4));

        ASSERT_TRUE(BooksBalance(game)) << device.name.toStdString() << " after " << action << " actions of seed "
                                        << seed;
        ASSERT_THAT(SceneWarnings(game), IsEmpty()) << device.name.toStdString() << ", seed " << seed;
    }
    std::cout << "matches: " << matches << ", links cut: " << cuts << ", returns of the guest: " << returns << '\n';
    // The errors that the haste brought about, for a reader of a long run to judge.
    for (OnlineDevice* device : {&host, &guest}) {
        for (const std::string& line : device->game.Complaints())
            std::cout << device->name.toStdString() << ": " << line << '\n';
        EXPECT_EQ(device->game.Quit(), 0) << device->name.toStdString();
    }
}

} // namespace
} // namespace brimlet
