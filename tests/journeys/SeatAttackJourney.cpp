// Online play as a class plays it, through a real server: links that blip, players who come back, leave twice or are
// killed at the wrong moment. Every seat holds: the dropped come back to their own, a leaver leaves once, and the turn
// always has somebody to play it.

#include "journeys/OnlineDevice.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <set>
#include <span>

namespace brimlet {
namespace {

using server::test::ServerProcess;

constexpr auto kConnectionLost = "The connection has been lost.";

/// The delay of a device's own link: that of the journeys' network when they are asked for one.
std::chrono::milliseconds LinkDelay()
{
    return std::chrono::milliseconds(std::max(0, qEnvironmentVariableIntValue("BRIMLET_JOURNEY_DELAY_MS")));
}

QJsonObject StudyOf(OnlineDevice& device)
{
    return device.game.Do("study").value("study").toObject();
}

/// What a player at the table may click in its turn, in the order a player looks for it.
const QStringList kMoves{"NotifyCurrentStep", "yesChoiceButton", "closePopupButton", "nextRoundButton",
                         "drawCardButton"};

/// Clicks the first move that `device` offers now, and tells which, or nothing.
QString Move(OnlineDevice& device, const QStringList& moves = kMoves)
{
    for (const QString& move : moves) {
        if (device.game.IsClickable(move) && device.game.Try("click " + move)["ok"].toBool())
            return move;
    }
    return {};
}

/// Plays the turn of `player` until the host has given the turn on.
void PlayTurn(OnlineDevice& host, OnlineDevice& player)
{
    const QString turn = StudyOf(host)["current"].toString();
    host.game.WaitUntil("the turn of " + player.name + " is over", [&] {
        if (StudyOf(host)["current"].toString() != turn)
            return true;
        Move(player);
        return false;
    });
}

/// Opens a Study lobby on `host` with turns that only time out late, lets the guests in and ready, and starts.
QString StartStudy(OnlineDevice& host, std::span<OnlineDevice* const> guests, int turnTimeoutSeconds = 60)
{
    host.OpenMultiplayer();
    QString code = host.CreateLobby([&] { host.SetField("turnTimeoutInput", turnTimeoutSeconds); });
    for (OnlineDevice* guest : guests) {
        guest->OpenMultiplayer();
        guest->JoinAndGetReady(code);
    }
    host.StartOnceEveryoneIsReady();
    for (OnlineDevice* device : guests)
        device->game.WaitUntil(device->name + " is at the table",
                               [&] { return device->game.Scene() == "Study" && StudyOf(*device).contains("books"); });
    host.game.WaitUntil("the host has seated everyone", [&] {
        const QJsonObject state = StudyOf(host);
        return state["players"].toArray().size() == static_cast<qsizetype>(guests.size()) + 1 &&
               !state["current"].toString().isEmpty();
    });
    return code;
}

/// After its link has blipped, the guest is at the table again by itself, or is told and comes back by the code, as a
/// class is told to; then the host has it in the seat it had.
void ComeBack(OnlineDevice& host, OnlineDevice& guest, const QString& code, qsizetype seat)
{
    const QString oldClient = StudyOf(host)["players"][seat]["client"].toString();
    std::set<std::string> toasts;
    const auto look = [&] {
        if (const std::string toast = guest.Toast(); !toast.empty())
            toasts.insert(toast);
    };
    guest.game.WaitUntil(guest.name + " is at the table again or back in the menu", [&] {
        look();
        const QJsonObject entry = StudyOf(host)["players"][seat].toObject();
        return guest.game.Scene() == "MainMenu" || (guest.game.Scene() == "Study" && !entry["disconnected"].toBool() &&
                                                    entry["client"].toString() != oldClient);
    });
    if (guest.game.Scene() == "MainMenu") {
        guest.game.WaitUntil(guest.name + " is told", [&] {
            look();
            return toasts.contains(kConnectionLost);
        });
        guest.game.WaitUntilClickable("openMultiplayer");
        guest.OpenMultiplayer();
        guest.JoinByCode(code);
    }
    guest.game.WaitUntil(guest.name + " is back at the table",
                         [&] { return guest.game.Scene() == "Study" && StudyOf(guest).contains("books"); });
    host.game.WaitUntil("the host has " + guest.name + " in the same seat", [&] {
        const QJsonObject entry = StudyOf(host)["players"][seat].toObject();
        return entry["name"].toString() == guest.name && entry["client"].toString() == guest.Client("study") &&
               !entry["disconnected"].toBool();
    });
}

TEST(SeatAttackJourney, APlayerWhoseDeviceHangsAndWhoComesBackOnAnotherGameGetsTheSameSeat)
{
    ServerProcess server;
    OnlineDevice ana(server, "Ana");
    OnlineDevice ben(server, "Ben");
    OnlineDevice cyd(server, "Cyd");
    const std::vector<OnlineDevice*> guests{&ben, &cyd};
    const QString code = StartStudy(ana, guests);
    const qsizetype seats = StudyOf(ana)["players"].toArray().size();

    // Ben's device hangs, its connections open and silent, and his game starts again in the same home at once.
    ben.game.Freeze();
    const auto unplug = qScopeGuard([&] { ben.game.Kill(); });
    OnlineDevice benAgain(server, "Ben", {}, ben.Home());
    benAgain.OpenMultiplayer();
    benAgain.JoinByCode(code);
    benAgain.game.WaitUntil("Ben is at the table",
                            [&] { return benAgain.game.Scene() == "Study" && StudyOf(benAgain).contains("books"); });
    Settle(ana.game, "the host has Ben back in his seat, and no second one", [&]() -> std::string {
        const QJsonArray players = StudyOf(ana)["players"].toArray();
        const bool isBack = players.size() == seats && players[1]["name"].toString() == "Ben" &&
                            players[1]["client"].toString() == benAgain.Client("study") &&
                            !players[1]["disconnected"].toBool();
        return isBack ? std::string() : "the host has " + Json(players);
    });

    PlayTurn(ana, ana);
    ASSERT_EQ(StudyOf(ana)["current"].toString(), benAgain.Client("study")) << "Ben's turn follows Ana's";
    PlayTurn(ana, benAgain);
    EXPECT_EQ(StudyOf(ana)["current"].toString(), cyd.Client("study"));
}

/// Where in his own turn Ben's link blips.
struct Blip {
    const char* name;
    /// The moves Ben makes in his turn before the blip.
    QStringList before;
};

void PrintTo(const Blip& blip, std::ostream* out)
{
    *out << blip.name;
}

class BlipInTurn : public testing::TestWithParam<Blip> {};

TEST_P(BlipInTurn, AGuestWhoseLinkBlipsInItsOwnTurnPlaysItOnOnceBack)
{
    ServerProcess server;
    DelayProxy link(server.Port(), LinkDelay());
    OnlineDevice ana(server, "Ana");
    OnlineDevice ben(server, "Ben", {}, {}, &link);
    const std::vector<OnlineDevice*> guests{&ben};
    const QString code = StartStudy(ana, guests);
    const QString anasClient = ana.Client("study");
    PlayTurn(ana, ana);
    ASSERT_EQ(StudyOf(ana)["current"].toString(), StudyOf(ben)["client"].toString()) << "Ben's turn";
    for (const QString& move : GetParam().before) {
        ben.game.WaitUntilClickable(move);
        ben.game.Click(move);
    }
    ben.game.Dwell(1s);

    link.CutAll();
    ComeBack(ana, ben, code, 1);
    EXPECT_EQ(StudyOf(ana)["current"].toString(), ben.Client("study")) << "the turn is still Ben's";
    PlayTurn(ana, ben);
    EXPECT_EQ(StudyOf(ana)["current"].toString(), anasClient);
    Settle(ana.game, "the books agree", [&]() -> std::string {
        const QJsonObject bens = StudyOf(ben);
        const QJsonObject anas = StudyOf(ana);
        if (!bens["balanced"].toBool())
            return "Ben's books do not balance: " + Json(bens["books"]);
        if (anas["mirrors"][bens["client"].toString()] != bens["books"])
            return "Ana's mirror of Ben is " + Json(anas["mirrors"][bens["client"].toString()]) + ", his books " +
                   Json(bens["books"]);
        return {};
    });
}

INSTANTIATE_TEST_SUITE_P(SeatAttackJourney, BlipInTurn,
                         testing::Values(Blip{"BeforeTheDraw", {}}, Blip{"WithTheCardShown", {"drawCardButton"}}),
                         [](const testing::TestParamInfo<Blip>& info) { return std::string(info.param.name); });

TEST(SeatAttackJourney, AGuestKilledWhileTheTableLoadsComesBackToTheSeatItNeverSatIn)
{
    ServerProcess server;
    // Far from the server, so that the host has dealt Ben a seat long before his device has the table.
    DelayProxy link(server.Port(), std::chrono::milliseconds(1500));
    OnlineDevice ana(server, "Ana");
    OnlineDevice ben(server, "Ben", {}, {}, &link);
    ana.OpenMultiplayer();
    const QString code = ana.CreateLobby([&] { ana.SetField("turnTimeoutInput", 60); });
    ben.OpenMultiplayer();
    ben.JoinAndGetReady(code);
    ana.game.WaitUntil("the match starts", [&] {
        if (ana.game.IsClickable("startButton"))
            ana.game.Try("click startButton");
        return ana.game.Scene() == "Study" && StudyOf(ana)["players"].toArray().size() == 2;
    });
    ASSERT_EQ(StudyOf(ana)["players"][1]["name"].toString(), "") << "Ben's device has said who he is";
    const QString home = ben.Home();
    ben.game.Kill();

    OnlineDevice benAgain(server, "Ben", {}, home);
    benAgain.OpenMultiplayer();
    benAgain.JoinByCode(code);
    benAgain.game.WaitUntil("Ben is at the table",
                            [&] { return benAgain.game.Scene() == "Study" && StudyOf(benAgain).contains("books"); });
    Settle(ana.game, "the host has Ben in the seat it dealt him, and no other", [&]() -> std::string {
        const QJsonArray players = StudyOf(ana)["players"].toArray();
        const bool isBack = players.size() == 2 && players[1]["name"].toString() == "Ben" &&
                            players[1]["client"].toString() == benAgain.Client("study") &&
                            !players[1]["disconnected"].toBool();
        return isBack ? std::string() : "the host has " + Json(players);
    });
    PlayTurn(ana, ana);
    EXPECT_EQ(StudyOf(ana)["current"].toString(), benAgain.Client("study")) << "Ben's turn follows Ana's";
}

} // namespace
} // namespace brimlet
