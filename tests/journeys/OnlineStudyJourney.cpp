// Online Study matches through a real server, one game process for each player: a whole match clicked through on four
// devices, a match that nobody plays, players who crash and come back, leave, restart and lose their host, and a guest
// whose game sends what no table sends. After a turn every device's mirror of each other player holds that player's
// own books.

#include "journeys/OnlineDevice.h"
#include "journeys/StillMoves.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <ranges>
#include <set>
#include <span>
#include <stdexcept>

namespace brimlet {
namespace {

using server::test::ServerProcess;
using testing::Contains;
using testing::IsEmpty;

/// More turns than any match below has.
constexpr int kMostTurns = 120;

const std::string kConnectionLost = "The connection has been lost.";
const std::string kOwnWin = "You’ve won!";
const std::string kOthersWin = " wins!";
const QString kOwnRow = " (You)";

struct MatchOptions {
    int cardsPerYear = 5;
    int years = 2;
    int turnTimeoutSeconds = 20;
};

/// A player of an online Study match.
class Device : public OnlineDevice {
public:
    using OnlineDevice::OnlineDevice;

    QString CreateLobby(const MatchOptions& options)
    {
        return OnlineDevice::CreateLobby([&] {
            SetField("cardsPerYearInput", options.cardsPerYear);
            SetField("roundsCountInput", options.years);
            SetField("turnTimeoutInput", options.turnTimeoutSeconds);
        });
    }

    QJsonObject Study() { return game.Do("study").value("study").toObject(); }
    QString Client() { return OnlineDevice::Client("study"); }

    /// One look at the table: clicks the first move that has stood still for a moment, answering a choice at random,
    /// and gives it, or nothing.
    QString Step(std::mt19937& random)
    {
        const QJsonObject shown = game.Do("list");
        if (shown["scene"].toString() != "Study")
            return {};
        const QStringList still = _hand.Take(shown).still;
        if (still.isEmpty())
            return {};
        QString move = still.front();
        if ((move == "yesChoiceButton" || move == "noChoiceButton") && still.contains("yesChoiceButton") &&
            still.contains("noChoiceButton"))
            move = std::bernoulli_distribution(0.5)(random) ? "yesChoiceButton" : "noChoiceButton";
        // It may have gone since the look, as a popup closes by itself.
        if (!game.Try("click " + move)["ok"].toBool())
            return {};
        _hand.Forget();
        return move;
    }

private:
    StillMoves _hand;
};

/// The amount of a money text: "32,000 €" is 32000, "(1,500) €" is −1500.
int AmountOf(const QString& money)
{
    QString digits = money;
    digits.remove(QRegularExpression("[^0-9]"));
    return (money.contains('(') ? -1 : 1) * digits.toInt();
}

/// What one device's table shows of the match: whose turn, the counters, the card on it, the walk-through, and the
/// moves that a click would make.
struct Screen {
    QString name;
    QString counters;
    QString card;
    QString walkthrough;
    QStringList live;
    /// The ranking beside the table: each player's name and amount, one line each, richest first.
    QStringList leaderboard;

    static Screen Of(Device& device)
    {
        Screen screen;
        std::map<QString, QJsonObject> items;
        for (const QJsonValue item : device.game.Do("list")["items"].toArray())
            items.try_emplace(item["name"].toString(), item.toObject());
        const auto text = [&](const QString& name) {
            const auto found = items.find(name);
            return found == items.end() ? QString() : found->second["text"].toString();
        };
        screen.name = text("playerNameValue");
        screen.counters = text("currentYearText") + " · " + text("numberOfAvailableCardsText");
        if (items.contains("popupDescriptionText"))
            screen.card = QStringList{text("popupDescriptionText"), text("popupTopTransactionText"),
                                      text("popupBottomTransactionText")}
                              .join(" | ");
        if (items.contains("walkthroughPanel"))
            screen.walkthrough = text("walkthroughText");
        for (const QString& move : kMoves) {
            if (items.contains(move) && items[move]["clickable"].toBool())
                screen.live.append(move);
        }
        for (const auto& [name, item] : items) {
            if (!name.startsWith("leaderboardRow"))
                continue;
            // A row reads its rank, the name and the amount, a line each.
            const QStringList row = item["text"].toString().split('\n');
            if (row.size() == 3)
                screen.leaderboard.append(row[1] + ' ' + row[2]);
        }
        return screen;
    }
};

/// A match's devices, the host's first.
class Table {
public:
    explicit Table(std::vector<Device*> devices) : devices(std::move(devices)) {}

    Device& Host() { return *devices.front(); }
    QJsonObject HostState() { return Host().Study(); }
    QString Current() { return HostState().value("current").toString(); }
    bool HasEnded() { return HostState().value("ended").toBool(); }

    Device* Find(const QString& client)
    {
        const auto found = std::ranges::find_if(devices, [&](Device* device) { return device->Client() == client; });
        return found == devices.end() ? nullptr : *found;
    }

    /// The host's entry for the player of that client, or nothing.
    static QJsonObject Seat(const QJsonObject& state, const QString& client)
    {
        for (const QJsonValue player : state["players"].toArray()) {
            if (player["client"].toString() == client)
                return player.toObject();
        }
        return {};
    }

    /// The host's entry for the player of that name, or nothing.
    static QJsonObject Entry(const QJsonObject& state, const QString& name)
    {
        for (const QJsonValue player : state["players"].toArray()) {
            if (player["name"].toString() == name)
                return player.toObject();
        }
        return {};
    }

    /// Creates the lobby, lets the guests join, get ready and start, and waits for every device at the table.
    QString Start(const MatchOptions& options)
    {
        Host().OpenMultiplayer();
        QString code = Host().CreateLobby(options);
        for (Device* guest : std::span(devices).subspan(1)) {
            guest->OpenMultiplayer();
            guest->JoinByCode(code);
            guest->game.WaitUntilClickable("readyButton");
        }
        const std::string seated = std::to_string(devices.size()) + "/4";
        Host().game.WaitUntil("every guest is in the lobby",
                              [&] { return Host().game.TextOf("playersText") == seated; });
        for (Device* guest : std::span(devices).subspan(1))
            guest->game.Click("readyButton");
        Host().game.Click("startButton");
        for (Device* device : devices) {
            device->game.WaitUntil(device->name + " is at the table", [&] {
                const QJsonObject state = device->Study();
                return device->game.Scene() == "Study" && state.contains("books");
            });
            // Their first game of Study, but online: no tutorial is offered.
            EXPECT_FALSE(device->game.IsShown("firstTimeWindow")) << device->name.toStdString();
        }
        Host().game.WaitUntil("the host has dealt every player a seat and knows their names", [&] {
            const QJsonObject state = HostState();
            const QJsonArray players = state["players"].toArray();
            return players.size() == static_cast<qsizetype>(devices.size()) &&
                   std::ranges::none_of(players, [](const QJsonValue& player) { return player["name"] == ""; }) &&
                   !state["current"].toString().isEmpty();
        });
        return code;
    }

    /// Lets every device click what it can until the host gives the turn to another player or ends the match, and
    /// gives what the device whose turn it was clicked.
    QStringList PlayTurn()
    {
        const QString turn = Current();
        Device* owner = Find(turn);
        QStringList moves;
        Host().game.WaitUntil("the turn of " + (owner ? owner->name : turn) + " is over", [&] {
            const QJsonObject state = HostState();
            if (watch)
                watch(state);
            if (state["ended"].toBool() || state["current"].toString() != turn)
                return true;
            for (Device* device : devices) {
                if (const QString move = device->Step(random); !move.isEmpty() && device == owner)
                    moves.append(move);
            }
            return false;
        });
        return moves;
    }

    /// Waits until every device's mirror of each other player holds that player's own books, and every device's own
    /// books balance. A device that has come back into a match sees the others' books only from then on, so its own
    /// mirrors may be left out.
    void Agree(const QString& when, const std::set<const Device*>& unmirrored = {})
    {
        Settle(Host().game, "the tables agree " + when, [&]() -> std::string {
            std::vector<QJsonObject> states;
            states.reserve(devices.size());
            for (Device* device : devices)
                states.push_back(device->Study());
            for (std::size_t i = 0; i < devices.size(); ++i) {
                const std::string name = devices[i]->name.toStdString();
                if (!states[i]["balanced"].toBool())
                    return name + "'s books do not balance: " + Json(states[i]["books"]);
                if (unmirrored.contains(devices[i]))
                    continue;
                for (std::size_t j = 0; j < devices.size(); ++j) {
                    if (i == j)
                        continue;
                    const QJsonValue mirror = states[i]["mirrors"][states[j]["client"].toString()];
                    if (mirror != states[j]["books"])
                        return name + "'s mirror of " + devices[j]->name.toStdString() + " is " + Json(mirror) +
                               ", but its own books are " + Json(states[j]["books"]);
                }
            }
            return {};
        });
    }

    /// Waits until every device shows the same match: the name of the player whose turn it is, that player's year
    /// and cards left, the same card or none, a walk-through only on that player's own device, and the same ranking,
    /// in which each player's amount is the total equity of its own books whenever no walk-through is closing them;
    /// and only the device whose turn it is has a move that a click would make.
    void SeeTheSameMatch(const QString& when)
    {
        Settle(Host().game, "every table shows the same match " + when, [&]() -> std::string {
            const QJsonObject state = HostState();
            const QString turn = state["current"].toString();
            const QString turnName = Table::Seat(state, turn)["name"].toString();
            std::vector<Screen> screens;
            std::vector<QJsonObject> own;
            screens.reserve(devices.size());
            own.reserve(devices.size());
            for (Device* device : devices) {
                screens.push_back(Screen::Of(*device));
                own.push_back(device->Study());
            }
            const Screen& hosts = screens.front();
            const QString& host = devices.front()->name;
            QStringList problems;
            for (std::size_t i = 0; i < devices.size(); ++i) {
                const Screen& screen = screens[i];
                const bool isTurns = devices[i]->Client() == turn;
                const QString who = devices[i]->name + (isTurns ? " (whose turn it is)" : "");
                if (!state["ended"].toBool() && screen.name != turnName)
                    problems << QString("%1 names %2 for %3's turn.").arg(who, screen.name, turnName);
                if (screen.counters != hosts.counters)
                    problems << QString("%1 counts %2, %3 %4.").arg(who, screen.counters, host, hosts.counters);
                if (screen.card != hosts.card)
                    problems << QString("%1 shows the card «%2», %3 «%4».").arg(who, screen.card, host, hosts.card);
                if (!isTurns && !screen.walkthrough.isEmpty())
                    problems << QString("%1 shows a walk-through: %2.").arg(who, screen.walkthrough);
                if (!isTurns && !screen.live.isEmpty())
                    problems << QString("%1 may click %2 in another's turn.").arg(who, screen.live.join(", "));
            }
            // A table hides its ranking while a card is open on it.
            const auto shown =
                std::ranges::find_if(screens, [](const Screen& screen) { return !screen.leaderboard.empty(); });
            if (shown == screens.end() || state["ended"].toBool())
                return problems.join(' ').toStdString();
            const QStringList& ranking = shown->leaderboard;
            for (std::size_t i = 0; i < devices.size(); ++i) {
                const Screen& screen = screens[i];
                if (!screen.leaderboard.empty() && screen.leaderboard != ranking)
                    problems << QString("%1 ranks %2, %3 %4.")
                                    .arg(devices[i]->name, screen.leaderboard.join(", "),
                                         devices[static_cast<std::size_t>(shown - screens.begin())]->name,
                                         ranking.join(", "));
                const QString seat = Table::Seat(state, devices[i]->Client())["name"].toString();
                const auto row =
                    std::ranges::find_if(ranking, [&](const QString& line) { return line.startsWith(seat + ' '); });
                const int equity = own[i]["equity"].toInt();
                if (screen.walkthrough.isEmpty() &&
                    (row == ranking.end() || AmountOf(row->mid(seat.size() + 1)) != equity))
                    problems << QString("%1's books hold a total equity of %2, but the ranking reads %3.")
                                    .arg(devices[i]->name, QString::number(equity), ranking.join(", "));
            }
            return problems.join(' ').toStdString();
        });
    }

    /// The device whose turn it is makes one move, once its table shows the same match as the others, and gives it.
    QString PlayOneMove(const QString& when)
    {
        SeeTheSameMatch(when);
        const QString turn = Current();
        Device* owner = Find(turn);
        if (!owner)
            return {};
        QString move;
        owner->game.WaitUntil(owner->name + " has a move", [&] {
            move = owner->Step(random);
            return !move.isEmpty() || HasEnded() || Current() != turn;
        });
        return move;
    }

    std::vector<Device*> devices;
    /// Sees every look at the host's state while a turn is played.
    std::function<void(const QJsonObject&)> watch;
    /// Answers the choices; with the devices' seeds it makes a match play the same way every time.
    std::mt19937 random{7};
};

/// What the host holds of each player, as the rules see it.
struct Standing {
    QString name;
    int equity = 0;
    int year = 0;
    int cards = 0;
    bool eliminated = false;
    bool finished = false;
    bool disconnected = false;

    explicit Standing(const QJsonObject& entry)
        : name(entry["name"].toString()), equity(entry["equity"].toInt()), year(entry["year"].toInt()),
          cards(entry["cards"].toInt()), eliminated(entry["eliminated"].toBool()), finished(entry["finished"].toBool()),
          disconnected(entry["disconnected"].toBool())
    {}
    bool operator==(const Standing&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Standing& standing)
    {
        return out << standing.name.toStdString() << " equity " << standing.equity << " year " << standing.year
                   << " cards " << standing.cards << (standing.eliminated ? " eliminated" : "")
                   << (standing.finished ? " finished" : "") << (standing.disconnected ? " disconnected" : "");
    }
};

std::vector<Standing> Standings(const QJsonObject& state)
{
    std::vector<Standing> standings;
    for (const QJsonValue player : state["players"].toArray())
        standings.emplace_back(player.toObject());
    return standings;
}

/// The end screen's ranking as one device shows it, one row a line, without the mark of the device's own row.
struct Ranking {
    std::vector<std::string> rows;
    std::string own;
};

Ranking RankingOf(Device& device)
{
    Ranking ranking;
    const QStringList texts = QString::fromStdString(device.game.TextOf("endGameLeaderboard")).split('\n');
    for (qsizetype i = 0; i + 2 < texts.size(); i += 3) {
        QString name = texts[i + 1];
        if (name.endsWith(kOwnRow)) {
            name.chop(kOwnRow.size());
            ranking.own = name.toStdString();
        }
        ranking.rows.push_back((texts[i] + ' ' + name + ' ' + texts[i + 2]).toStdString());
    }
    return ranking;
}

TEST(OnlineStudyJourney, FourPlayersPlayAWholeMatchAndEveryTableMirrorsTheOthersAfterEachTurn)
{
    // Seeded so that the match has stories for the guests, an overdraft and both year ends.
    const auto seeded = [](int seed) { return QStringList{"--seed", QString::number(seed)}; };
    ServerProcess server;
    Device ana(server, "Ana", seeded(71));
    Device ben(server, "Ben", seeded(72));
    Device cyd(server, "Cyd", seeded(73));
    Device dan(server, "Dan", seeded(74));
    Table table({&ana, &ben, &cyd, &dan});
    table.Start({.cardsPerYear = 7, .years = 2, .turnTimeoutSeconds = 60});
    table.Agree("at the start");

    // Each story card that a player is dealt, as the host deals it: a story moves on from its card, whoever plays
    // it, and never deals it to the same player twice.
    std::map<std::string, std::vector<std::string>> storyCards;
    std::set<std::pair<QString, QString>> dealtThisTurn;
    table.watch = [&](const QJsonObject& state) {
        for (const QJsonValue seat : state["players"].toArray()) {
            const QString drew = seat["drew"].toString();
            if (!drew.isEmpty() && drew == seat["story"].toString() &&
                dealtThisTurn.emplace(seat["client"].toString(), drew).second)
                storyCards[seat["name"].toString().toStdString()].push_back(drew.toStdString());
        }
    };

    int turns = 0;
    int lowestCash = 0;
    while (!table.HasEnded() && turns < kMostTurns) {
        dealtThisTurn.clear();
        table.PlayTurn();
        table.Agree("after turn " + QString::number(++turns));
        for (Device* device : table.devices)
            lowestCash = std::min(lowestCash, device->Study()["books"].toObject()["Cash"].toInt());
    }
    std::size_t guestStoryCards = 0;
    for (const auto& [name, cards] : storyCards) {
        EXPECT_EQ(std::set(cards.begin(), cards.end()).size(), cards.size())
            << name << " was dealt the same story card twice: " << testing::PrintToString(cards);
        if (name != table.Host().name.toStdString())
            guestStoryCards += cards.size();
    }
    ASSERT_TRUE(table.HasEnded()) << "the match goes on after " << turns << " turns";
    std::cout << "The match took " << turns << " turns, the guests played " << guestStoryCards
              << " story cards, the lowest cash was " << lowestCash << "\n";
    EXPECT_GT(guestStoryCards, 0U);
    EXPECT_LT(lowestCash, 0) << "nobody went into an overdraft";

    const std::vector<Standing> standings = Standings(table.HostState());
    for (const Standing& standing : standings)
        EXPECT_TRUE(standing.finished || standing.eliminated) << standing;

    // Every device shows the same ranking once its amounts have counted up, each marking its own row.
    for (Device* device : table.devices)
        device->game.WaitUntilShown("endGameLeaderboard");
    Settle(ana.game, "every device shows the same ranking", [&]() -> std::string {
        const Ranking hosts = RankingOf(ana);
        for (Device* device : table.devices) {
            if (const Ranking ranking = RankingOf(*device); ranking.rows != hosts.rows)
                return device->name.toStdString() + " shows " + testing::PrintToString(ranking.rows) + ", the host " +
                       testing::PrintToString(hosts.rows);
        }
        return {};
    });
    for (Device* device : table.devices) {
        const Ranking ranking = RankingOf(*device);
        EXPECT_EQ(ranking.own, device->name.toStdString())
            << "the row marked as " << device->name.toStdString() << "'s";
        EXPECT_EQ(ranking.rows.size(), table.devices.size());
    }

    // The winner is the best of those still in the game; its device says so, and every other names it.
    int best = std::numeric_limits<int>::min();
    for (const Standing& standing : standings) {
        if (!standing.eliminated)
            best = std::max(best, standing.equity);
    }
    std::set<std::string> winners;
    for (Device* device : table.devices) {
        const std::string title = device->game.TextOf("endScreenTitle");
        if (title == kOwnWin) {
            winners.insert(device->name.toStdString());
        } else {
            EXPECT_TRUE(title.ends_with(kOthersWin)) << device->name.toStdString() << " shows " << title;
            winners.insert(title.substr(0, title.size() - std::min(title.size(), kOthersWin.size())));
        }
    }
    EXPECT_EQ(winners.size(), 1U) << "the devices name different winners: " << testing::PrintToString(winners);
    for (const std::string& name : winners) {
        const auto winner = std::ranges::find(standings, QString::fromStdString(name), &Standing::name);
        ASSERT_NE(winner, standings.end()) << name << " is no player";
        EXPECT_TRUE(winner->equity == best && !winner->eliminated) << "the winner " << *winner << " is not the best";
    }

    // Nothing went wrong on any device, up to its end.
    for (Device* device : std::views::reverse(table.devices))
        EXPECT_EQ(device->game.Quit(), 0) << device->name.toStdString();
    for (Device* device : table.devices)
        EXPECT_THAT(device->game.Complaints(), IsEmpty()) << device->name.toStdString();
}

TEST(OnlineStudyJourney, TwoPlayersSeeTheSameMatchAfterEveryMoveAndOnlyTheOneWhoseTurnItIsCanMove)
{
    ServerProcess server;
    Device ana(server, "Ana", {"--seed", "21"});
    Device ben(server, "Ben", {"--seed", "22"});
    Table table({&ana, &ben});
    table.Start({.cardsPerYear = 5, .years = 2, .turnTimeoutSeconds = 120});

    // Two years of five cards each, their funding cards and the closings take fewer moves than this.
    std::map<QString, int> moves;
    for (int move = 0; move < 4 * kMostTurns && !table.HasEnded(); ++move)
        ++moves[table.PlayOneMove("before move " + QString::number(move + 1))];
    ASSERT_TRUE(table.HasEnded()) << "the match goes on after " << testing::PrintToString(moves);
    EXPECT_GT(moves["drawCardButton"], 0);
    EXPECT_GT(moves["closePopupButton"], 0);
    EXPECT_GT(moves["nextRoundButton"], 0);
    EXPECT_GT(moves["NotifyCurrentStep"], 0) << "no year-end walk-through";
    table.SeeTheSameMatch("once the match is over");
    // Behind the results each table shows its own player's books, whoever played last.
    for (Device* device : table.devices) {
        device->game.WaitUntilShown("endGameLeaderboard");
        EXPECT_EQ(Screen::Of(*device).name, device->name) << device->name.toStdString() << "'s table at the end";
    }
    for (Device* device : std::views::reverse(table.devices))
        EXPECT_EQ(device->game.Quit(), 0) << device->name.toStdString();
    for (Device* device : table.devices)
        EXPECT_THAT(device->game.Complaints(), IsEmpty()) << device->name.toStdString();
}

TEST(OnlineStudyJourney, AMatchThatNobodyPlaysEndsByTimeOutsWithTheBooksInAgreement)
{
    ServerProcess server;
    // Turns time out at the least the host allows, a tenth as long in real time.
    const QStringList fast{"--speed", "10"};
    Device ana(server, "Ana", fast);
    Device ben(server, "Ben", fast);
    Table table({&ana, &ben});
    table.Start({.cardsPerYear = 5, .years = 1, .turnTimeoutSeconds = 20});

    int turns = 0;
    for (QString turn = table.Current(); !table.HasEnded() && turns < kMostTurns; ++turns) {
        ana.game.WaitUntil("the turn times out", [&] { return table.HasEnded() || table.Current() != turn; });
        turn = table.Current();
    }
    ASSERT_TRUE(table.HasEnded()) << "the match goes on after " << turns << " turns";
    table.Agree("once the match is over");
    for (const Standing& standing : Standings(table.HostState()))
        EXPECT_TRUE(standing.finished && !standing.eliminated && !standing.disconnected) << standing;
}

// A player who draws and then leaves the card to the turn's time-out has it booked and put away as the turn passes:
// no card of the turn that has ended stays on its table through the next player's turn, the host's no more than a
// guest's.
TEST(OnlineStudyJourney, ACardLeftToTheTimeOutGoesFromItsTableWithTheTurn)
{
    ServerProcess server;
    Device ana(server, "Ana");
    Device ben(server, "Ben");
    Table table({&ana, &ben});
    table.Start({.cardsPerYear = 5, .years = 2, .turnTimeoutSeconds = 20});
    for (int turn = 0; turn < 2; ++turn) {
        Device* owner = table.Find(table.Current());
        ASSERT_TRUE(owner) << "the turn is nobody's";
        owner->game.WaitUntilClickable("drawCardButton");
        owner->game.Click("drawCardButton");
        owner->game.WaitUntilClickable("closePopupButton");
        const QString turnOfOwner = owner->Client();
        owner->game.WaitUntil("the turn of " + owner->name + " times out",
                              [&] { return table.Current() != turnOfOwner; });
        const QString next = table.Current();
        // The next player's own card, once it has one, would take the place of this one on every table.
        const auto nextHasDrawn = [&] { return !Table::Seat(table.HostState(), next)["drew"].toString().isEmpty(); };
        owner->game.WaitUntil(owner->name + "'s card goes, or the next player draws", [&] {
            return table.Current() != next || nextHasDrawn() || !owner->game.IsShown("closePopupButton");
        });
        EXPECT_TRUE(table.Current() == next && !nextHasDrawn())
            << owner->name.toStdString() << "'s card stayed on its table until the next player had a card of its own";
        EXPECT_TRUE(owner->Study()["balanced"].toBool()) << owner->name.toStdString();
        if (table.Current() != next || nextHasDrawn())
            return;
    }
    table.Agree("once each has left a card to the time-out");
}

TEST(OnlineStudyJourney, PlayersCrashComeBackToTheirSeatsLeaveRestartAndLoseTheirHost)
{
    ServerProcess server;
    Device ana(server, "Ana");
    Device ben(server, "Ben");
    Device cyd(server, "Cyd");
    Device dan(server, "Dan");
    Table table({&ana, &ben, &cyd, &dan});
    // Turns that time out late, so that only the players move them on.
    const QString code = table.Start({.cardsPerYear = 5, .years = 3, .turnTimeoutSeconds = 60});
    const QJsonObject freshBooks = ana.Study()["books"].toObject();
    const QJsonArray seats = table.HostState()["players"].toArray();
    const auto seatOf = [&](const QString& name) {
        qsizetype seat = 0;
        while (seat < seats.size() && seats[seat]["name"].toString() != name)
            ++seat;
        return seat;
    };

    // A round of turns, so that everybody has books, and Cyd's device dies while another plays.
    for (std::size_t turn = 0; turn < table.devices.size(); ++turn)
        table.PlayTurn();
    table.Agree("after a round");
    const QString cydsOldClient = cyd.Client();
    ASSERT_NE(table.Current(), cydsOldClient);
    const std::string cydsBooks = Json(ana.Study()["mirrors"][cydsOldClient]);
    const QString home = cyd.Home();
    cyd.game.Kill();
    table.devices = {&ana, &ben, &dan};
    ana.game.WaitUntil("the host marks Cyd disconnected",
                       [&] { return Table::Entry(table.HostState(), "Cyd")["disconnected"].toBool(); });

    // The turns go round the others.
    std::set<QString> played;
    for (std::size_t turn = 0; turn < table.devices.size(); ++turn) {
        const QString current = table.Current();
        EXPECT_NE(current, cydsOldClient) << "Cyd has the turn while away";
        played.insert(current);
        table.PlayTurn();
    }
    EXPECT_EQ(played.size(), table.devices.size()) << "every player still here has had a turn";

    // Cyd's game starts again in the same home, joins by the same code, and sits where it sat, with its books.
    Device cydAgain(server, "Cyd", {}, home);
    cydAgain.OpenMultiplayer();
    cydAgain.JoinByCode(code);
    cydAgain.game.WaitUntil("Cyd is back at the table",
                            [&] { return cydAgain.game.Scene() == "Study" && cydAgain.Study().contains("books"); });
    Settle(ana.game, "the host has Cyd back in its seat", [&]() -> std::string {
        const QJsonArray players = table.HostState()["players"].toArray();
        const QJsonValue seat = players[seatOf("Cyd")];
        const bool isBack = players.size() == seats.size() && seat["name"].toString() == "Cyd" &&
                            seat["client"].toString() == cydAgain.Client() && !seat["disconnected"].toBool();
        return isBack ? std::string()
                      : "the host has " + Json(players) + " for Cyd's " + cydAgain.Client().toStdString();
    });
    table.devices = {&ana, &ben, &cydAgain, &dan};
    table.Agree("once Cyd is back", {&cydAgain});
    EXPECT_EQ(Json(cydAgain.Study()["books"]), cydsBooks) << "Cyd's books before it went";

    // And Cyd plays its next turn.
    for (int turn = 0; turn < kMostTurns && table.Current() != cydAgain.Client(); ++turn)
        table.PlayTurn();
    ASSERT_EQ(table.Current(), cydAgain.Client());
    // Its table shows a row for each of the accounts that it came back with.
    const QJsonObject cydsAccounts = cydAgain.Study()["books"].toObject();
    qsizetype accounts = 0;
    for (const QJsonValue amount : cydsAccounts)
        accounts += amount.toInt() != 0 ? 1 : 0;
    Settle(cydAgain.game, "Cyd's table shows its accounts", [&]() -> std::string {
        qsizetype rows = 0;
        for (const QJsonValue item : cydAgain.game.Do("list")["items"].toArray())
            rows += item["name"].toString() == "accountRowValue" ? 1 : 0;
        return rows >= accounts ? std::string() : std::to_string(rows) + " rows for the accounts " + Json(cydsAccounts);
    });
    EXPECT_THAT(table.PlayTurn(), Contains("drawCardButton")) << "Cyd's own moves in its turn";
    table.Agree("after Cyd's turn", {&cydAgain});

    // Ben leaves by the pause screen, quietly, and is no longer in the match; he is watched for a toast until the
    // restart below has come to every table.
    std::set<std::string> bensToasts;
    const auto watchBen = [&] {
        if (const std::string toast = ben.Toast(); !toast.empty())
            bensToasts.insert(toast);
    };
    ben.game.Click("TogglePause");
    ben.game.Click("GoToMainMenu");
    ben.game.WaitUntil("Ben is in the main menu", [&] {
        watchBen();
        return ben.game.Scene() == "MainMenu";
    });
    ana.game.WaitUntil("the host no longer has Ben", [&] {
        watchBen();
        const QJsonObject entry = Table::Entry(table.HostState(), "Ben");
        return entry.isEmpty() || entry["eliminated"].toBool();
    });
    table.devices = {&ana, &cydAgain, &dan};

    // The host restarts: every table is fresh.
    ana.game.Click("TogglePause");
    ana.game.Click("Restart");
    Settle(ana.game, "every table is fresh", [&]() -> std::string {
        watchBen();
        const QJsonObject state = table.HostState();
        const QJsonArray everyone = state["players"].toArray();
        if (everyone.size() != static_cast<qsizetype>(table.devices.size()) || state["current"].toString().isEmpty())
            return "the host has " + Json(everyone);
        for (const QJsonValue player : everyone) {
            if (player["year"].toInt() != 0 || player["cards"].toInt() != 0 || player["eliminated"].toBool() ||
                player["finished"].toBool() || player["disconnected"].toBool())
                return "the host has " + Json(everyone);
        }
        for (Device* device : table.devices) {
            if (device->game.Scene() != "Study" || device->Study()["books"] != QJsonValue(freshBooks))
                return device->name.toStdString() + " has " + Json(device->Study());
        }
        return {};
    });
    table.Agree("after the restart");
    EXPECT_THAT(bensToasts, IsEmpty()) << "Ben left by choice";

    // The host's device dies: every guest is told and is back in the main menu.
    ana.game.Kill();
    std::map<const Device*, std::set<std::string>> toasts;
    Settle(dan.game, "every guest is told and back in the main menu", [&]() -> std::string {
        std::string problem;
        for (Device* guest : {&cydAgain, &dan}) {
            if (const std::string toast = guest->Toast(); !toast.empty())
                toasts[guest].insert(toast);
            if (guest->game.Scene() != "MainMenu" || !toasts[guest].contains(kConnectionLost))
                problem += guest->name.toStdString() + " is in " + guest->game.Scene() + " and was told " +
                           testing::PrintToString(toasts[guest]) + ". ";
        }
        return problem;
    });
}

TEST(OnlineStudyJourney, CallsThatNoTableSendsChangeNothingAndPlayGoesOn)
{
    ServerProcess server;
    Device ana(server, "Ana");
    Device ben(server, "Ben");
    Table table({&ana, &ben});
    table.Start({.cardsPerYear = 5, .years = 2, .turnTimeoutSeconds = 60});
    const QString bensClient = ben.Client();
    // Ben's calls for his own turn are out of turn only while another plays.
    if (table.Current() == bensClient)
        table.PlayTurn();
    ASSERT_EQ(table.Current(), ana.Client());

    const std::vector<Standing> before = Standings(table.HostState());
    const int sent = ben.game.Do("hostile")["sent"].toInt();
    EXPECT_GT(sent, 0);
    ben.Study();
    EXPECT_EQ(Standings(table.HostState()), before);
    EXPECT_EQ(table.Current(), ana.Client());

    // Ana plays her turn, which takes seconds, long after Ben's calls have come in; Ben's standing has not moved,
    // and his turn follows.
    EXPECT_THAT(table.PlayTurn(), Contains("drawCardButton")) << "Ana's moves";
    ASSERT_EQ(table.Current(), bensClient);
    table.Agree("after Ana's turn");
    const std::vector<Standing> afterAna = Standings(table.HostState());
    ASSERT_EQ(afterAna.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].name == "Ben") {
            EXPECT_EQ(afterAna[i], before[i]) << "Ben's standing while Ana played";
        }
    }

    // Once Ben's draw is dealt, the host has surely taken every call that Ben sent before it: none has touched Ana,
    // and none has ended, finished or dealt more than this one card.
    ben.game.Click("drawCardButton");
    ben.game.WaitUntil("Ben's card is dealt",
                       [&] { return ben.game.IsShown("closePopupButton") || ben.game.IsShown("yesChoiceButton"); });
    const std::vector<Standing> dealt = Standings(table.HostState());
    ASSERT_EQ(dealt.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (dealt[i].name != "Ben") {
            EXPECT_EQ(dealt[i], afterAna[i]);
        }
        EXPECT_TRUE(dealt[i].eliminated == before[i].eliminated && dealt[i].finished == before[i].finished &&
                    dealt[i].disconnected == before[i].disconnected && dealt[i].cards <= afterAna[i].cards + 1)
            << dealt[i] << ", before " << before[i];
    }
    EXPECT_EQ(table.Current(), bensClient);

    // Play goes on: Ben ends his turn, the books agree, and the turn is Ana's again.
    table.PlayTurn();
    EXPECT_EQ(table.Current(), ana.Client());
    table.Agree("after Ben's turn");
    Settle(ana.game, "the host has Ben's own equity", [&]() -> std::string {
        const int own = ben.Study()["equity"].toInt();
        const int hosts = Table::Entry(table.HostState(), "Ben")["equity"].toInt();
        return own == hosts ? std::string() : "Ben has " + std::to_string(own) + ", the host " + std::to_string(hosts);
    });
    EXPECT_THAT(table.PlayTurn(), Contains("drawCardButton")) << "Ana's moves";
    table.Agree("after Ana's next turn");
}

} // namespace
} // namespace brimlet
