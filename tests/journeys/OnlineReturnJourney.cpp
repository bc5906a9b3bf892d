// Online Study players who go and come back, through a real server: the others are told of both, and the one who
// comes back, by its link or with a game started anew, sees the match as it stands, or its end.

#include "journeys/OnlineDevice.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gmock/gmock.h>

#include <cmath>
#include <set>

namespace brimlet {
namespace {

using server::test::ServerProcess;

constexpr int kMostTurns = 60;
const QStringList kMoves{"NotifyCurrentStep", "yesChoiceButton", "closePopupButton", "nextRoundButton",
                         "drawCardButton"};

class Player : public OnlineDevice {
public:
    using OnlineDevice::OnlineDevice;

    QJsonObject Study() { return game.Do("study").value("study").toObject(); }
    QString Client() { return OnlineDevice::Client("study"); }
    bool IsAtTable() { return game.Scene() == "Study" && Study().contains("books"); }

    /// Every toast this device has shown while it was watched.
    void NoteToast()
    {
        if (const std::string toast = Toast(); !toast.empty())
            toasts.insert(toast);
    }

    /// Clicks the first move that a player could make now, and whether there was one.
    bool Move()
    {
        for (const QString& move : kMoves) {
            if (game.IsClickable(move))
                return game.Try("click " + move)["ok"].toBool();
        }
        return false;
    }

    /// What the table shows in the places that say whose books and turn these are.
    std::string Shows(const QString& item) { return game.TextOf(item); }

    /// The leaderboard's rows as they read.
    std::string Leaderboard()
    {
        std::string rows;
        for (const QJsonValue item : game.Do("list")["items"].toArray()) {
            if (const QString name = item["name"].toString();
                name == "leaderboardName" || name == "leaderboardNetWorth")
                rows += item["text"].toString().toStdString() + ' ';
        }
        return rows;
    }

    std::set<std::string> toasts;
};

QString Current(Player& host)
{
    return host.Study().value("current").toString();
}

/// The host's entry for the player of that name.
QJsonObject Entry(Player& host, const QString& name)
{
    for (const QJsonValue player : host.Study()["players"].toArray()) {
        if (player["name"].toString() == name)
            return player.toObject();
    }
    return {};
}

/// Creates the match, Ana's lobby with Ben in it, and waits until both are at the table.
QString Start(Player& ana, Player& ben, int cardsPerYear, int years)
{
    ana.OpenMultiplayer();
    QString code = ana.CreateLobby([&] {
        ana.SetField("cardsPerYearInput", cardsPerYear);
        ana.SetField("roundsCountInput", years);
        ana.SetField("turnTimeoutInput", 60);
    });
    ben.OpenMultiplayer();
    ben.JoinAndGetReady(code);
    ana.game.WaitUntilClickable("startButton");
    ana.game.Click("startButton");
    for (Player* device : {&ana, &ben})
        device->game.WaitUntil(device->name + " is at the table", [&] { return device->IsAtTable(); });
    ana.game.WaitUntil("the host knows both players",
                       [&] { return !Entry(ana, "Ana").isEmpty() && !Entry(ana, "Ben").isEmpty(); });
    return code;
}

/// Both play until the turn is `client`'s and the card of it has been drawn, or the match has ended.
void PlayUntilDrawnBy(Player& ana, Player& ben, const QString& client)
{
    int moves = 0;
    ana.game.WaitUntil("the turn of " + client + " has its card", [&] {
        const QJsonObject state = ana.Study();
        if (state["ended"].toBool())
            return true;
        for (const QJsonValue player : state["players"].toArray()) {
            if (player["client"] == client && state["current"] == client && !player["drew"].toString().isEmpty())
                return true;
        }
        // Only clicks count: how many looks it takes for a button to come depends on how busy the machine is.
        moves += static_cast<int>(ana.Move()) + static_cast<int>(ben.Move());
        return moves > kMostTurns * 8;
    });
}

/// Waits until the device that came back sees what the host's table says of the match: its own books as its mirror
/// on the host has them, the host's books as the host has them, and the same leaderboard.
void SeesTheMatchAsItStands(Player& ana, Player& ben, const std::string& hostsMirrorOfBen, const QString& when)
{
    Settle(ben.game, "Ben sees the match as it stands " + when, [&]() -> std::string {
        ana.NoteToast();
        const QJsonObject hosts = ana.Study();
        const QJsonObject bens = ben.Study();
        if (Json(bens["books"]) != hostsMirrorOfBen)
            return "Ben's books are " + Json(bens["books"]) + ", the host saw " + hostsMirrorOfBen;
        if (bens["mirrors"][ana.Client()] != hosts["books"])
            return "Ben's mirror of Ana is " + Json(bens["mirrors"][ana.Client()]) + ", her books " +
                   Json(hosts["books"]);
        // Ana's own card may cover hers.
        if (const std::string hers = ana.Leaderboard();
            ben.Leaderboard().empty() || (!hers.empty() && ben.Leaderboard() != hers))
            return "Ben's leaderboard reads " + ben.Leaderboard() + ", Ana's " + ana.Leaderboard();
        // While Ana has the turn, Ben's table shows her name over her books, as hers shows them.
        if (ben.Shows("playerNameValue") != "Ana" || ben.Shows("totalEquityValue") != ana.Shows("totalEquityValue"))
            return "Ben's table shows " + ben.Shows("playerNameValue") + " with " + ben.Shows("totalEquityValue") +
                   ", Ana's shows " + ana.Shows("totalEquityValue");
        return {};
    });
}

/// The end's ranking as it reads, whoever's device it is on.
std::string Ranking(Player& device)
{
    return QString::fromStdString(device.game.TextOf("endGameLeaderboard")).remove(" (You)").toStdString();
}

const std::string kBenLeft = "Ben has left the game.";
const std::string kBenBack = "Ben is back in the game.";

TEST(OnlineReturnJourney, AGuestWhoseLinkDropsOrWhoseGameDiesIsMissedWelcomedBackAndSeesTheMatchAsItStands)
{
    ServerProcess server;
    DelayProxy link(server.Port(), std::chrono::milliseconds(0));
    Player ana(server, "Ana");
    Player ben(server, "Ben", {}, {}, &link);
    const QString code = Start(ana, ben, 5, 2);

    // Each has played a turn, and Ana has drawn her second card when Ben's link drops.
    PlayUntilDrawnBy(ana, ben, ben.Client());
    PlayUntilDrawnBy(ana, ben, ana.Client());
    ASSERT_EQ(Current(ana), ana.Client());
    const QString bensFirstClient = ben.Client();
    link.CutAll();
    ana.game.WaitUntil("Ana is told that Ben has left", [&] {
        ana.NoteToast();
        return ana.toasts.contains(kBenLeft);
    });
    EXPECT_TRUE(Entry(ana, "Ben")["disconnected"].toBool());
    const std::string bensBooks = Json(ana.Study()["mirrors"][bensFirstClient]);

    ben.game.WaitUntil("Ben is back in the menu", [&] { return ben.game.IsClickable("openMultiplayer"); });
    ben.OpenMultiplayer();
    ben.JoinByCode(code);
    ben.game.WaitUntil("Ben is back at the table", [&] { return ben.IsAtTable() && ben.Client() != bensFirstClient; });
    ana.game.WaitUntil("Ana is told that Ben is back", [&] {
        ana.NoteToast();
        return ana.toasts.contains(kBenBack);
    });
    SeesTheMatchAsItStands(ana, ben, bensBooks, "after his link dropped");
    EXPECT_THAT(ben.toasts, testing::Not(testing::Contains(kBenBack))) << "Ben is not told of himself";

    // Ben's game dies while Ana plays; it starts again in the same home and joins by the code: told and seen alike.
    ana.toasts.clear();
    const std::string bensBooksAgain = Json(ana.Study()["mirrors"][ben.Client()]);
    const QString home = ben.Home();
    ben.game.Kill();
    ana.game.WaitUntil("Ana is told that Ben has left again", [&] {
        ana.NoteToast();
        return ana.toasts.contains(kBenLeft);
    });
    Player benAgain(server, "Ben", {}, home);
    benAgain.OpenMultiplayer();
    benAgain.JoinByCode(code);
    benAgain.game.WaitUntil("Ben is back at the table once more", [&] { return benAgain.IsAtTable(); });
    ana.game.WaitUntil("the host has Ben back in his seat", [&] {
        ana.NoteToast();
        const QJsonObject entry = Entry(ana, "Ben");
        return entry["client"].toString() == benAgain.Client() && !entry["disconnected"].toBool();
    });
    ana.game.WaitUntil("Ana is told that Ben is back again", [&] {
        ana.NoteToast();
        return ana.toasts.contains(kBenBack);
    });
    SeesTheMatchAsItStands(ana, benAgain, bensBooksAgain, "after his game died");

    // And the match goes on with him: his turn comes, and he plays it.
    PlayUntilDrawnBy(ana, benAgain, benAgain.Client());
    EXPECT_EQ(Current(ana), benAgain.Client());
    EXPECT_THAT(ana.game.Complaints(), testing::IsEmpty());
}

// Ben's link drops while his year-end walk-through is up, before his device has closed the year: the host has moved
// him into the next year all the same, so he comes back to books that stand closed, the year's result and its
// interest carried as his own closing would have carried them, and Ana's table holds the same books of him.
TEST(OnlineReturnJourney, AGuestWhoseLinkDropsInItsYearEndComesBackToTheYearClosed)
{
    ServerProcess server;
    DelayProxy link(server.Port(), std::chrono::milliseconds(0));
    Player ana(server, "Ana");
    Player ben(server, "Ben", {}, {}, &link);
    const QString code = Start(ana, ben, 5, 3);

    int moves = 0;
    ben.game.WaitUntil("Ben's year-end walk-through is up", [&] {
        if (const QJsonObject bens = ben.Study(); bens["table"]["walkthrough"]["active"].toBool())
            return true;
        moves += static_cast<int>(ana.Move()) + static_cast<int>(ben.Move());
        return moves > kMostTurns * 8;
    });
    const QJsonObject before = ben.Study();
    ASSERT_TRUE(before["table"]["walkthrough"]["active"].toBool()) << "the match ended first";
    const int revenue = before["table"]["groups"]["Revenue"]["total"].toInt();
    const int expenses = before["table"]["groups"]["Expenses"]["total"].toInt();
    const int cash = before["books"]["Cash"].toInt();
    const int interest = cash < 0 ? static_cast<int>(std::nearbyint(0.15F * static_cast<float>(-cash))) : 0;
    const int accumulated = before["books"]["AccumulatedProfit"].toInt() + revenue - expenses - interest;
    ASSERT_TRUE(revenue != 0 || expenses != 0) << "Ben's year had no result to carry";

    const QString bensFirstClient = ben.Client();
    link.CutAll();
    ana.game.WaitUntil("the host holds Ben as gone", [&] { return Entry(ana, "Ben")["disconnected"].toBool(); });
    ben.game.WaitUntil("Ben is back in the menu", [&] { return ben.game.IsClickable("openMultiplayer"); });
    ben.OpenMultiplayer();
    ben.JoinByCode(code);
    ben.game.WaitUntil("Ben is back at the table", [&] { return ben.IsAtTable() && ben.Client() != bensFirstClient; });
    Settle(ben.game, "Ben's books stand closed", [&]() -> std::string {
        const QJsonObject bens = ben.Study();
        const QJsonObject groups = bens["table"]["groups"].toObject();
        const QJsonObject anas = ana.Study();
        if (groups["Revenue"]["total"].toInt() != 0 || groups["Expenses"]["total"].toInt() != 0)
            return "Ben's year is open: " + Json(bens["books"]);
        if (bens["books"]["AccumulatedProfit"].toInt() != accumulated)
            return "Ben's accumulated profit is " + Json(bens["books"]) + ", not " + std::to_string(accumulated);
        if (Json(anas["mirrors"][ben.Client()]) != Json(bens["books"]))
            return "Ana holds " + Json(anas["mirrors"][ben.Client()]) + " of Ben's " + Json(bens["books"]);
        return {};
    });
    EXPECT_THAT(ana.game.Complaints(), testing::IsEmpty());
}

TEST(OnlineReturnJourney, APlayerWhoComesBackAfterTheEndSeesTheEndWithItsResult)
{
    ServerProcess server;
    DelayProxy link(server.Port(), std::chrono::milliseconds(0));
    Player ana(server, "Ana");
    Player ben(server, "Ben", {}, {}, &link);
    const QString code = Start(ana, ben, 5, 1);
    PlayUntilDrawnBy(ana, ben, ben.Client());
    PlayUntilDrawnBy(ana, ben, ana.Client());

    // They play the match to its end, and then Ben's link drops.
    int moves = 0;
    ana.game.WaitUntil("the match is over", [&] {
        moves += static_cast<int>(ana.Move()) + static_cast<int>(ben.Move());
        return ana.Study()["ended"].toBool() || moves > kMostTurns * 8;
    });
    ASSERT_TRUE(ana.Study()["ended"].toBool()) << Json(ana.Study());
    ana.game.WaitUntilShown("endGameLeaderboard");
    ben.game.WaitUntilShown("endGameLeaderboard");
    link.CutAll();
    ana.game.WaitUntil("the host marks Ben disconnected", [&] { return Entry(ana, "Ben")["disconnected"].toBool(); });
    const std::string hostsTitle = ana.Shows("endScreenTitle");

    // Ben comes back by the code, and sees the same end: who won, and the same ranking.
    ben.game.WaitUntil("Ben is back in the menu", [&] { return ben.game.IsClickable("openMultiplayer"); });
    ben.OpenMultiplayer();
    ben.JoinByCode(code);
    ben.game.WaitUntil("Ben is back in the match's scene", [&] { return ben.game.Scene() == "Study"; });
    Settle(ben.game, "Ben sees the end of the match", [&]() -> std::string {
        if (!ben.game.IsShown("endGameLeaderboard"))
            return "no ranking; Ben's draw button is " +
                   std::string(ben.game.IsClickable("drawCardButton") ? "live" : "dead");
        const std::string title = ben.Shows("endScreenTitle");
        const bool sameWinner = hostsTitle == "You’ve won!" ? title == "Ana wins!" : title == "You’ve won!";
        if (!sameWinner)
            return "Ben's end reads " + title + ", the host's " + hostsTitle;
        if (Ranking(ben) != Ranking(ana))
            return "Ben's ranking reads " + Ranking(ben) + ", the host's " + Ranking(ana);
        return {};
    });
    EXPECT_FALSE(ben.game.IsClickable("drawCardButton"));
    EXPECT_THAT(ana.game.Complaints(), testing::IsEmpty());
}

} // namespace
} // namespace brimlet
