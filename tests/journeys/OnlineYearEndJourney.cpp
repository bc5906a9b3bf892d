// The first year end of an online Study match, played on two devices through a real server: each player's walk-through
// and closing run on its own device over its own books, end, and never stay over the other player's turn or the next
// year, whether the player reads them through or lets the turn run out on them. After every turn both tables show
// figures that add up, and every mirror holds its player's own books.

#include "journeys/OnlineDevice.h"
#include "journeys/StillMoves.h"

#include <gmock/gmock.h>

#include <map>
#include <ranges>

namespace brimlet {
namespace {

using server::test::ServerProcess;
using testing::IsEmpty;

constexpr int kMostTurns = 60;
/// Both clocks run this many times as fast, so that a turn left to run out is over in seconds.
const QStringList kFast{"--speed", "5"};
const QStringList kGroups{"Revenue", "Assets", "Expenses", "Liabilities", "Equity"};

class Device : public OnlineDevice {
public:
    using OnlineDevice::OnlineDevice;

    /// A player who never moves a year-end walk-through on, and lets the turn run out on it.
    bool readsSlowly = false;
    /// A player who makes no move at all in its own turns, so that the time-out draws its cards and its year end.
    bool neverMoves = false;

    QString CreateLobby(int cardsPerYear, int years, int turnTimeoutSeconds)
    {
        return OnlineDevice::CreateLobby([&] {
            SetField("cardsPerYearInput", cardsPerYear);
            SetField("roundsCountInput", years);
            SetField("turnTimeoutInput", turnTimeoutSeconds);
        });
    }

    QJsonObject Study() { return game.Do("study").value("study").toObject(); }
    QString Client() { return OnlineDevice::Client("study"); }

    /// Clicks the first move that has stood still for a moment, as a player's hand waits for it.
    void Step()
    {
        const QJsonObject shown = game.Do("list");
        if (shown["scene"].toString() != "Study")
            return;
        const StillMoves::Look look = _hand.Take(shown);
        if (readsSlowly && look.ready.contains("NotifyCurrentStep"))
            return;
        if (neverMoves && !look.ready.contains("closePopupButton"))
            return;
        if (!look.still.isEmpty()) {
            game.Try("click " + look.still.front());
            _hand.Forget();
        }
    }

private:
    StillMoves _hand;
};

/// What is wrong with what one device's table shows, or nothing: a walk-through over another player's books, a box
/// whose header is not the sum of its rows, sides of the balance that differ, or books still open after the closing.
std::string TableProblem(const QJsonObject& state)
{
    const QJsonObject table = state["table"].toObject();
    const QJsonObject walkthrough = table["walkthrough"].toObject();
    const QJsonObject groups = table["groups"].toObject();
    const bool isYearEnd = walkthrough["active"].toBool() && !walkthrough["loss"].toBool();
    if (isYearEnd && !table["opponent"].toString().isEmpty())
        return "the year-end walk-through stands over the books of " + table["opponent"].toString().toStdString();
    // The equity box shows the equity without the closed years' results, which stand in a row of their own.
    for (const QString& group : kGroups | std::views::take(4)) {
        const QJsonObject box = groups[group].toObject();
        if (box["total"].toDouble() != box["rows"].toDouble())
            return group.toStdString() + " reads " + Json(box["total"]) + " over rows adding up to " +
                   Json(box["rows"]);
    }
    if (table["totalLE"] != groups["Assets"]["total"])
        return "Assets read " + Json(groups["Assets"]["total"]) + ", Liabilities and Equity " + Json(table["totalLE"]);
    // Past the closing step the walk-through says that revenue and expenses are cleared.
    if (isYearEnd && walkthrough["step"].toInt() >= 2) {
        for (const QString& group : {QString("Revenue"), QString("Expenses")}) {
            if (groups[group]["total"].toInt() != 0 || groups[group]["rowCount"].toInt() != 0)
                return group.toStdString() + " is not cleared past the closing: " + Json(groups[group]);
        }
    }
    return {};
}

struct Case {
    const char* name;
    bool hostReadsSlowly;
    bool guestReadsSlowly;
    bool guestNeverMoves = false;
};

class OnlineYearEndJourney : public testing::TestWithParam<Case> {};

TEST_P(OnlineYearEndJourney, EachClosingRunsOnItsOwnBooksEndsAndTheTablesAddUp)
{
    ServerProcess server;
    Device ana(server, "Ana", kFast + QStringList{"--seed", "21"});
    Device ben(server, "Ben", kFast + QStringList{"--seed", "22"});
    ana.readsSlowly = GetParam().hostReadsSlowly;
    ben.readsSlowly = GetParam().guestReadsSlowly;
    ben.neverMoves = GetParam().guestNeverMoves;
    std::vector<Device*> devices{&ana, &ben};

    ana.OpenMultiplayer();
    const QString code = ana.CreateLobby(5, 2, 20);
    ben.OpenMultiplayer();
    ben.JoinByCode(code);
    ben.game.WaitUntilClickable("readyButton");
    ana.game.WaitUntil("Ben is in the lobby", [&] { return ana.game.TextOf("playersText") == "2/4"; });
    ben.game.Click("readyButton");
    ana.game.Click("startButton");
    for (Device* device : devices)
        device->game.WaitUntil(device->name + " is at the table",
                               [&] { return device->game.Scene() == "Study" && device->Study().contains("books"); });
    ana.game.WaitUntil("the host has a current player", [&] { return !ana.Study()["current"].toString().isEmpty(); });
    std::map<QString, Device*> byClient{{ana.Client(), &ana}, {ben.Client(), &ben}};

    const auto seat = [](const QJsonObject& state, const QString& client) {
        for (const QJsonValue player : state["players"].toArray())
            if (player["client"].toString() == client)
                return player.toObject();
        return QJsonObject();
    };
    // Played until both are in their second year and have been dealt a card of it.
    const auto secondYearUnderWay = [&](const QJsonObject& hosts) {
        return std::ranges::all_of(byClient, [&](const auto& entry) {
            const QJsonObject player = seat(hosts, entry.first);
            return player["year"].toInt() >= 1 && player["cards"].toInt() >= 1;
        });
    };

    std::vector<std::string> seen;
    int turns = 0;
    for (; turns < kMostTurns; ++turns) {
        const QJsonObject hosts = ana.Study();
        if (hosts["ended"].toBool() || secondYearUnderWay(hosts))
            break;
        const QString turn = hosts["current"].toString();
        ana.game.WaitUntil("the turn of " + byClient[turn]->name + " is over", [&] {
            const QJsonObject now = ana.Study();
            if (now["ended"].toBool() || now["current"].toString() != turn)
                return true;
            for (Device* device : devices) {
                // What a player would see at any moment: a walk-through only over its own books.
                const QJsonObject state = device->Study();
                if (const std::string problem = TableProblem(state);
                    problem.starts_with("the year-end") && seen.size() < 5)
                    seen.push_back(device->name.toStdString() + ": " + problem);
                device->Step();
            }
            return false;
        });

        // Once the turn has passed, every table adds up, the walk-throughs of the other players are over, and every
        // mirror holds its player's own books.
        Settle(ana.game, "the tables agree after turn " + QString::number(turns + 1), [&]() -> std::string {
            const QString current = ana.Study()["current"].toString();
            std::map<QString, QJsonObject> states;
            for (const auto& [client, device] : byClient)
                states[client] = device->Study();
            for (const auto& [client, state] : states) {
                std::string name = byClient[client]->name.toStdString();
                if (const std::string problem = TableProblem(state); !problem.empty())
                    return name.append(": ").append(problem).append(" in ").append(Json(state));
                const QJsonObject walkthrough = state["table"]["walkthrough"].toObject();
                if (client != current && walkthrough["active"].toBool() && !walkthrough["loss"].toBool())
                    return name + "'s year-end walk-through is still up at step " + Json(walkthrough["step"]) +
                           " in another player's turn";
                if (!state["balanced"].toBool())
                    return name + "'s books do not balance: " + Json(state["books"]);
                for (const auto& [other, theirs] : states) {
                    if (other != client && state["mirrors"][other] != theirs["books"])
                        return name + "'s mirror of " + byClient[other]->name.toStdString() + " is " +
                               Json(state["mirrors"][other]) + ", its own books " + Json(theirs["books"]);
                }
            }
            return {};
        });
    }
    const QJsonObject hosts = ana.Study();
    ASSERT_TRUE(secondYearUnderWay(hosts)) << "after " << turns << " turns: " << Json(hosts["players"]);
    EXPECT_THAT(seen, IsEmpty());
    for (Device* device : devices) {
        const QJsonObject books = device->Study()["books"].toObject();
        EXPECT_TRUE(books.contains("AccumulatedProfit")) << device->name.toStdString() << " closed no year";
    }

    for (Device* device : std::views::reverse(devices))
        EXPECT_EQ(device->game.Quit(), 0) << device->name.toStdString();
    for (Device* device : devices)
        EXPECT_THAT(device->game.Complaints(), IsEmpty()) << device->name.toStdString();
}

// Once the other player's device is gone, the turn comes back to the same player each time. A walk-through it leaves
// unread still ends with its turn, closed, and is not up in the player's next turn.
TEST(OnlineYearEndAloneJourney, AWalkThroughLeftUnreadEndsWithTheTurnThatComesBackToItsOwner)
{
    ServerProcess server;
    Device ana(server, "Ana", kFast + QStringList{"--seed", "21"});
    Device ben(server, "Ben", kFast + QStringList{"--seed", "22"});
    ana.readsSlowly = true;

    ana.OpenMultiplayer();
    const QString code = ana.CreateLobby(5, 2, 20);
    ben.OpenMultiplayer();
    ben.JoinByCode(code);
    ben.game.WaitUntilClickable("readyButton");
    ana.game.WaitUntil("Ben is in the lobby", [&] { return ana.game.TextOf("playersText") == "2/4"; });
    ben.game.Click("readyButton");
    ana.game.Click("startButton");
    ana.game.WaitUntil("Ana is at the table",
                       [&] { return ana.game.Scene() == "Study" && ana.Study().contains("books"); });
    ben.game.Kill();

    const QString anas = ana.Client();
    const auto own = [&](const QJsonObject& state) {
        for (const QJsonValue player : state["players"].toArray())
            if (player["client"].toString() == anas)
                return player.toObject();
        return QJsonObject();
    };
    std::string problem;
    ana.game.WaitUntil("Ana has been dealt a card of her second year", [&] {
        const QJsonObject state = ana.Study();
        const QJsonObject walkthrough = state["table"]["walkthrough"].toObject();
        if (own(state)["cards"].toInt() >= 1 && own(state)["year"].toInt() >= 1 && walkthrough["active"].toBool() &&
            problem.empty())
            problem = "the year-end walk-through is still up at step " + Json(walkthrough["step"]) +
                      " in the next year: " + Json(state);
        ana.Step();
        return state["ended"].toBool() || (own(state)["year"].toInt() >= 1 && own(state)["cards"].toInt() >= 2);
    });
    EXPECT_THAT(problem, IsEmpty());
    EXPECT_TRUE(ana.Study()["books"].toObject().contains("AccumulatedProfit")) << "Ana closed no year";
    EXPECT_EQ(ana.game.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(, OnlineYearEndJourney,
                         testing::Values(Case{"BothReadThrough", false, false},
                                         Case{"TheHostLetsItsTurnRunOut", true, false},
                                         Case{"TheGuestLetsItsTurnRunOut", false, true},
                                         Case{"TheGuestLeavesEveryTurnToTheTimeOut", false, true, true}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
} // namespace brimlet
