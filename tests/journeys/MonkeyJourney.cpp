// A seeded monkey plays alone: it clicks at random whatever takes a click, presses keys, types into what has the
// keyboard, lets time pass, and now and then quits and starts again. Whatever it does, the game logs no error and no
// warning about its scenes, the books on the table stay balanced, and something always takes a click. Two monkeys
// play online, each on a device of its own, from a match that they have started together.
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

TEST(MonkeyJourney, TwoMonkeysOnlineFindNoSceneWarningNoUnbalancedBooksAndNoDeadEnd)
{
    const int seed = Setting("BRIMLET_MONKEY_SEED", 3);
    const int actions = Setting("BRIMLET_MONKEY_ACTIONS", 150);
    Monkey monkey(seed);

    // A match of two, started as players start one.
    server::test::ServerProcess server;
    OnlineDevice host(server, "Ana");
    OnlineDevice guest(server, "Ben");
    host.OpenMultiplayer();
    host.game.Click("ShowModeOptions");
    host.game.Click("ConfirmAndStart");
    host.game.WaitUntil("the lobby has its code",
                        [&] { return host.game.IsShown("LeaveLobby") && !host.game.TextOf("lobbyIdText").empty(); });
    guest.OpenMultiplayer();
    guest.JoinByCode(QString::fromStdString(host.game.TextOf("lobbyIdText")));
    guest.game.Click("readyButton");
    host.game.Click("startButton");
    for (OnlineDevice* device : {&host, &guest})
        device->game.WaitUntil("the match has begun", [&] { return device->game.Scene() == "Study"; });

    std::map<const OnlineDevice*, int> stuck;
    for (int action = 0; action < actions; ++action) {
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
    // The errors that the haste brought about, for a reader of a long run to judge.
    for (OnlineDevice* device : {&host, &guest}) {
        for (const std::string& line : device->game.Complaints())
            std::cout << device->name.toStdString() << ": " << line << '\n';
        EXPECT_EQ(device->game.Quit(), 0) << device->name.toStdString();
    }
}

} // namespace
} // namespace brimlet
