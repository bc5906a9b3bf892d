// Who sits where in a Study match online: a host and its guests through a relay in memory, on the test's clock. A guest
// that drops and comes back gets its own seat again, with its place in the turn order and its standing, whenever it
// comes back and however often; the match always has a current player; and an identifier that another client reports
// takes nobody's seat.

#include "app/Game.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Preferences.h"
#include "platform/net/MemoryRelay.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/Wire.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/RandomCard.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/table/OpponentMirror.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace brimlet {
namespace {

using net::test::MemoryRelay;

constexpr auto kBensGuid = "6f1c2a9e-0b7d-4e55-9a3c-1d2e3f405162";
constexpr auto kEvesGuid = "0a0b0c0d-1111-4222-8333-444455556666";

/// A device of a guest: its session, through its own connection to the relay. It builds no table: it reports the
/// objects that it cannot make, and says only what a test makes it say.
struct Device {
    MemoryRelay::Port* port = nullptr;
    std::unique_ptr<net::NetworkManager> session = std::make_unique<net::NetworkManager>();

    net::ClientId Client() const { return session->LocalClientId(); }
};

class Seats : public testing::Test {
public:
    Seats()
    {
        prefs.SetInt(PlayerPrefsKeys::MP_Study_EnableStoryCards, 0);
        // No turn ends by itself: the test passes them.
        prefs.SetFloat(PlayerPrefsKeys::MP_Study_TurnTimeout, 0);
        host.SetTransport(&relay.Host());
        EXPECT_TRUE(host.StartHost());
    }

    ~Seats() override
    {
        match = nullptr;
        NetworkManagerSingleton::Reset();
    }

    bool RunUntil(const std::function<bool()>& condition)
    {
        for (Seconds run{}; run < Seconds(10) && !condition(); run += Clock::kFrame)
            Clock::Instance().Advance(Clock::kFrame);
        return condition();
    }

    void RunFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            Clock::Instance().Advance(Clock::kFrame);
    }

    /// A device that signs in as signIn (empty: a relay that vouches for nobody) and connects.
    Device& Connect(const QString& signIn)
    {
        Device& device = *devices.emplace_back(std::make_unique<Device>());
        device.port = &relay.AddGuest(signIn);
        device.session->SetTransport(device.port);
        EXPECT_TRUE(device.session->StartClient());
        EXPECT_TRUE(RunUntil([&device] { return device.session->IsConnectedClient(); }));
        // The host has given it a player object, or its own seat back.
        if (match) {
            EXPECT_TRUE(RunUntil([&] { return ObjectOf(device) != nullptr; }));
        }
        return device;
    }

    void StartMatch()
    {
        GameManager::Setup setup;
        setup.preferences = &prefs;
        setup.saveGames = false;
        setup.makePlayerObject = [this] {
            const Component::Batch wakeTogether;
            auto* root = new QObject(&players);
            Component::Create<net::NetworkObject>(root)->SetPrefab("Player");
            Component::Create<Player>(root);
            return root;
        };
        match = Component::Create<GameManager>(&scene, setup);
    }

    /// The host's player object that the device owns now.
    Player* ObjectOf(const Device& device) const
    {
        const std::vector<Player*> seated = match->AllPlayers();
        const auto found = std::ranges::find_if(seated, [&device](const Player* player) {
            return player->GetNetworkObject() && player->OwnerClientId() == device.Client();
        });
        return found == seated.end() ? nullptr : *found;
    }

    /// The device reports an identifier for the player object that it owns, as a device does once it is spawned.
    void Report(Device& device, const QString& guid)
    {
        Player* object = ObjectOf(device);
        ASSERT_TRUE(object) << "the device owns no player object";
        net::WireWriter payload;
        net::Wire<QString>::Write(payload, guid);
        device.session->SendServerRpc(object->SetPlayerGuidServerRpc, payload);
        RunFrames(3);
    }

    /// The device tells the host its player's name and avatar, as a device does once it is spawned, before its
    /// identifier.
    void Introduce(Device& device, const QString& name, std::int32_t avatar)
    {
        Player* object = ObjectOf(device);
        ASSERT_TRUE(object) << "the device owns no player object";
        net::WireWriter named;
        net::Wire<QString>::Write(named, name);
        device.session->SendServerRpc(object->SetPlayerNameServerRpc, named);
        net::WireWriter avatarPayload;
        net::Wire<std::int32_t>::Write(avatarPayload, avatar);
        device.session->SendServerRpc(object->SetAvatarIndexServerRpc, avatarPayload);
        RunFrames(3);
    }

    /// The device's connection breaks, and the host sees it go.
    void Drop(Device& device)
    {
        const QPointer<Player> object = ObjectOf(device);
        relay.Cut(*device.port);
        ASSERT_TRUE(object);
        ASSERT_TRUE(RunUntil([&] {
            const std::vector<Player*> seated = match->AllPlayers();
            return !object || std::ranges::find(seated, object.data()) == seated.end() || object->IsDisconnectedValue();
        }));
        RunFrames(2);
    }

    /// The current player's turn ends as if its card had been played.
    void PassTurn()
    {
        ASSERT_TRUE(match->CurrentPlayer()) << "the match has no current player";
        match->CurrentPhase = TurnPhase::CardDrawn;
        match->EndTurn();
        RunFrames(2);
    }

    Player* Host() const { return match->AllPlayers().front(); }

    /// The session of the host, once the start-up scene has brought its holder.
    static net::NetworkManager& HostSession()
    {
        Clock::Instance().Advance(2s);
        return *NetworkManagerSingleton::Manager();
    }

    Game game;
    QTemporaryDir home;
    Preferences prefs{home.filePath("preferences.json")};
    MemoryRelay relay;
    net::NetworkManager& host = HostSession();
    std::vector<std::unique_ptr<Device>> devices;
    QObject scene;
    QObject players;
    QPointer<GameManager> match;
};

/// The match as it must stand once Ben is back on `device`: his own seat, owned by it and connected, in its place
/// after the host's, no other player object than those of the others at the table, and a current player.
void ExpectBenBack(Seats& test, const QPointer<Player>& bensSeat, const Device& device, const std::string& when,
                   std::size_t seats = 2)
{
    SCOPED_TRACE(when);
    ASSERT_TRUE(bensSeat) << "Ben's seat is gone";
    EXPECT_EQ(bensSeat->OwnerClientId(), device.Client()) << "Ben's seat is not his device's";
    EXPECT_FALSE(bensSeat->IsDisconnectedValue());
    const std::vector<Player*> seated = test.match->AllPlayers();
    ASSERT_EQ(seated.size(), seats) << "another player object sits at the table";
    EXPECT_EQ(seated[1], bensSeat.data());
    EXPECT_TRUE(test.match->CurrentPlayer()) << "the match has no current player";
}

struct Return {
    const char* name;
    /// What happens between the match's start and the last check, with Ben seated on `ben` and reported.
    std::function<void(Seats&, Device*& ben)> play;
    /// The seats at the table at the end: the host's, Ben's and those of others who came.
    std::size_t seats = 2;
};

void PrintTo(const Return& what, std::ostream* out)
{
    *out << what.name;
}

class ReturnTable : public Seats, public testing::WithParamInterface<Return> {};

TEST_P(ReturnTable, BenGetsHisOwnSeatBackAndTheTurnGoesRound)
{
    Device* ben = &Connect("ben");
    StartMatch();
    ASSERT_EQ(match->AllPlayers().size(), 2U);
    const QPointer<Player> bensSeat = ObjectOf(*ben);
    ASSERT_TRUE(bensSeat);
    Report(*ben, kBensGuid);
    bensSeat->TotalEquityNet = 4200;
    ASSERT_EQ(match->CurrentPlayer(), Host());

    GetParam().play(*this, ben);
    if (HasFatalFailure())
        return;

    ExpectBenBack(*this, bensSeat, *ben, "once Ben is back", GetParam().seats);
    EXPECT_EQ(bensSeat->TotalEquityNetValue(), 4200) << "Ben's standing before he went";
    // The turn goes round the two of them, and reaches Ben.
    for (int turn = 0; turn < 2 && match->CurrentPlayer() != bensSeat; ++turn)
        PassTurn();
    EXPECT_EQ(match->CurrentPlayer(), bensSeat.data()) << "Ben never gets the turn";
    PassTurn();
    EXPECT_EQ(match->CurrentPlayer(), Host());
}

INSTANTIATE_TEST_SUITE_P(
    Seats, ReturnTable,
    testing::Values(
        // The relay vouches that it is Ben: his seat is his at once, before his device says a word, and what it
        // reports then changes nothing.
        Return{"FirstReturnOnTheRelaysWord",
               [](Seats& test, Device*& ben) {
                   test.Drop(*ben);
                   ben = &test.Connect("ben");
                   ExpectBenBack(test, test.ObjectOf(*ben), *ben, "before Ben's device reports");
                   test.Report(*ben, kBensGuid);
               }},
        // Again and again: each return finds the seat of the one before.
        Return{"SecondAndThirdReturn",
               [](Seats& test, Device*& ben) {
                   for (int time = 0; time < 3; ++time) {
                       test.Drop(*ben);
                       ben = &test.Connect("ben");
                       test.Report(*ben, kBensGuid);
                       ExpectBenBack(test, test.ObjectOf(*ben), *ben, "return " + std::to_string(time + 1));
                       test.PassTurn();
                   }
               }},
        // Ben's game was killed and starts again: it signs in anew, and only its stored identifier says who it is.
        Return{"SecondAndThirdReturnAfterHisGameWasKilled",
               [](Seats& test, Device*& ben) {
                   for (int time = 0; time < 3; ++time) {
                       test.Drop(*ben);
                       ben = &test.Connect(QString("ben, signed in anew %1").arg(time));
                       test.Report(*ben, kBensGuid);
                       ExpectBenBack(test, test.ObjectOf(*ben), *ben, "return " + std::to_string(time + 1));
                       test.PassTurn();
                   }
               }},
        // The host's turn ends while the returning device has not yet said who it is.
        Return{"ReturnWhileTheTurnPassesBeforeTheDeviceReports",
               [](Seats& test, Device*& ben) {
                   test.Drop(*ben);
                   ben = &test.Connect("ben");
                   test.PassTurn();
                   EXPECT_TRUE(test.match->CurrentPlayer()) << "the turn went to nobody";
                   test.Report(*ben, kBensGuid);
               }},
        Return{"ReturnAfterAKillWhileTheTurnPassesBeforeTheDeviceReports",
               [](Seats& test, Device*& ben) {
                   test.Drop(*ben);
                   ben = &test.Connect("ben, signed in anew");
                   test.PassTurn();
                   EXPECT_TRUE(test.match->CurrentPlayer()) << "the turn went to nobody";
                   EXPECT_EQ(test.match->CurrentPlayer(), test.Host())
                       << "a player object that nobody has claimed takes the turn";
                   test.Report(*ben, kBensGuid);
               }},
        // The returning device drops again while it loads the table, before it has said who it is, and comes back
        // once more: what it left behind is no player.
        Return{"ReturnThatDropsAgainBeforeItReports",
               [](Seats& test, Device*& ben) {
                   test.Drop(*ben);
                   Device& loading = test.Connect("ben, signed in anew");
                   test.Drop(loading);
                   ben = &test.Connect("ben, signed in once more");
                   test.Report(*ben, kBensGuid);
               }},
        // Eve, who arrives late, reports Ben's identifier while he sits there: she takes nothing, and Ben's own
        // return after his game was killed still finds his seat. She left while she waited for his seat, so she
        // leaves nothing behind.
        Return{"AnotherClientReportsTheIdentifierOfASeatedPlayer",
               [](Seats& test, Device*& ben) {
                   Device& eve = test.Connect("eve");
                   test.Report(eve, kBensGuid);
                   EXPECT_EQ(test.ObjectOf(*ben)->OwnerClientId(), ben->Client());
                   test.Drop(eve);
                   test.Drop(*ben);
                   ben = &test.Connect("ben, signed in anew");
                   test.Report(*ben, kBensGuid);
               },
               2},
        // Eve reports, while Ben is away, what any peer can read of his seat: she takes nothing.
        Return{"AnotherClientReportsWhatItCanReadOfADisconnectedPlayer",
               [](Seats& test, Device*& ben) {
                   const QPointer<Player> seat = test.ObjectOf(*ben);
                   test.Drop(*ben);
                   Device& eve = test.Connect("eve");
                   test.Report(eve, seat->PlayerGuid.Value().ToQString());
                   test.Report(eve, kEvesGuid);
                   EXPECT_TRUE(seat->IsDisconnectedValue()) << "Eve took Ben's seat";
                   EXPECT_NE(seat->OwnerClientId(), eve.Client()) << "Eve took Ben's seat";
                   test.Drop(eve);
                   ben = &test.Connect("ben");
               },
               3}),
    [](const testing::TestParamInfo<Return>& info) { return std::string(info.param.name); });

TEST_F(Seats, WithoutSignInIdsAReportedIdentifierTakesNobodysSeat)
{
    Device& ben = Connect("");
    StartMatch();
    const QPointer<Player> bensSeat = ObjectOf(ben);
    ASSERT_TRUE(bensSeat);
    Report(ben, kBensGuid);

    // A late client reports the seated Ben's identifier: Ben is not moved, and keeps it.
    Device& eve = Connect("");
    const QPointer<Player> evesObject = ObjectOf(eve);
    Report(eve, kBensGuid);
    EXPECT_EQ(bensSeat->OwnerClientId(), ben.Client());
    EXPECT_FALSE(bensSeat->IsDisconnectedValue());
    EXPECT_EQ(ObjectOf(eve), evesObject.data());

    // Nor once Ben is away: his seat waits for him, and the match goes on round those who are here.
    Drop(ben);
    Device& mallory = Connect("");
    Report(mallory, kBensGuid);
    EXPECT_TRUE(bensSeat->IsDisconnectedValue());
    EXPECT_NE(bensSeat->OwnerClientId(), mallory.Client());
    for (int turn = 0; turn < 4; ++turn) {
        PassTurn();
        EXPECT_NE(match->CurrentPlayer(), bensSeat.data()) << "Ben's empty seat has the turn";
    }
}

TEST_F(Seats, ASeatWhoseGameWasKilledBeforeItSaidWhoItIsIsTakenBackAndNoEmptySeatIsLeft)
{
    Device* ben = &Connect("ben");
    Device& cyd = Connect("cyd");
    StartMatch();
    const QPointer<Player> bensSeat = ObjectOf(*ben);
    const QPointer<Player> cydsSeat = ObjectOf(cyd);
    Report(cyd, "c1c1c1c1-1111-4222-8333-444455556666");

    // Ben's game dies while it loads the table: his seat never heard who he is. It starts again, signs in anew, and
    // its player takes the seat that nobody has claimed, with the name and avatar it gives now; Cyd keeps hers.
    Drop(*ben);
    for (int time = 0; time < 2; ++time) {
        ben = &Connect(QString("ben, signed in anew %1").arg(time));
        Introduce(*ben, "Ben", 5);
        Report(*ben, kBensGuid);
        ExpectBenBack(*this, bensSeat, *ben, "return " + std::to_string(time + 1), 3);
        EXPECT_EQ(bensSeat->DisplayName(), "Ben");
        EXPECT_EQ(bensSeat->AvatarIndexValue(), 5);
        EXPECT_EQ(cydsSeat->OwnerClientId(), cyd.Client());
        // The next return finds the seat by the identifier that it has given now.
        Drop(*ben);
    }

    // Nor to the sign-in that had it before, should that device still be alive.
    ben = &Connect("ben, signed in anew 2");
    Report(*ben, kBensGuid);
    const Device& old = Connect("ben");
    EXPECT_EQ(bensSeat->OwnerClientId(), ben->Client()) << "the seat went to " << old.Client();
    EXPECT_FALSE(bensSeat->IsDisconnectedValue());
    Drop(*ben);

    // A seat that has said who it is goes to nobody else.
    Device& eve = Connect("eve");
    Report(eve, "9e9e9e9e-1111-4222-8333-444455556666");
    EXPECT_TRUE(bensSeat->IsDisconnectedValue()) << "Eve took Ben's seat";
    EXPECT_EQ(match->AllPlayers().size(), 5U);
}

TEST_F(Seats, APlayerBackBeforeItsSilentDeviceIsSeenToGoWaitsForItsSeat)
{
    Device* ben = &Connect("ben");
    StartMatch();
    const QPointer<Player> bensSeat = ObjectOf(*ben);
    Report(*ben, kBensGuid);
    bensSeat->TotalEquityNet = 4200;

    // Ben's device hangs with its connection open; his game starts again elsewhere before the relay has noticed.
    Device& hung = *ben;
    ben = &Connect("ben, signed in anew");
    const QPointer<Player> waiting = ObjectOf(*ben);
    Report(*ben, kBensGuid);
    EXPECT_EQ(bensSeat->OwnerClientId(), hung.Client()) << "the seat was taken from a client that is there";
    PassTurn();
    EXPECT_EQ(match->CurrentPlayer(), bensSeat.data()) << "the waiting player object has the turn";

    // The relay tells of the silent device: the seat is Ben's again, with the turn, and nothing else sits there.
    relay.Cut(*hung.port);
    ASSERT_TRUE(RunUntil([&] { return bensSeat->OwnerClientId() == ben->Client(); }));
    RunFrames(2);
    ExpectBenBack(*this, bensSeat, *ben, "once the silent device is gone");
    EXPECT_FALSE(waiting) << "the object that waited for the seat is still there";
    EXPECT_EQ(match->CurrentPlayer(), bensSeat.data());
    EXPECT_EQ(bensSeat->TotalEquityNetValue(), 4200);

    // A device of Ben's home while Ben plays on: once the relay would have told of a silent one, it plays as a
    // new player.
    Device& other = Connect("ben, on another device");
    const QPointer<Player> another = ObjectOf(other);
    Report(other, kBensGuid);
    RunFrames(static_cast<int>(Seconds(12) / Clock::kFrame));
    EXPECT_EQ(bensSeat->OwnerClientId(), ben->Client());
    ASSERT_TRUE(another);
    for (int turn = 0; turn < 3 && match->CurrentPlayer() != another; ++turn)
        PassTurn();
    EXPECT_EQ(match->CurrentPlayer(), another.data()) << "the other device never plays";
}

/// The host's table, reduced to its mirror of the other players' books: what a returning player gets back.
struct MirrorTable : PlayerView {
    void ShowOpponentCardPopup(const BaseCard&, net::ClientId owner,
                               std::span<const ResolvedTransaction> lines) override
    {
        mirror.Accumulate(owner, lines);
    }
    void ShowOpponentChoiceOutcome(const QString&, bool, net::ClientId owner,
                                   std::span<const ResolvedTransaction> lines) override
    {
        mirror.Accumulate(owner, lines);
    }
    std::vector<ResolvedTransaction> OpponentAccounts(net::ClientId opponent) const override
    {
        return mirror.AsLines(opponent);
    }
    void FollowOpponent(net::ClientId previous, net::ClientId current) override { mirror.Follow(previous, current); }

    OpponentMirror mirror;
};

using Totals = std::map<AccountCategory, int>;

Totals TotalsOf(std::span<const ResolvedTransaction> lines)
{
    Totals totals;
    for (const ResolvedTransaction& line : lines)
        totals[line.category] += line.amount;
    std::erase_if(totals, [](const auto& each) { return each.second == 0; });
    return totals;
}

Totals TotalsOf(const ChoiceOutcome& outcome)
{
    std::vector<ResolvedTransaction> lines;
    lines.reserve(outcome.transactions.size());
    for (const CardTransaction& line : outcome.transactions)
        lines.push_back(line.Resolve(outcome.amount));
    return TotalsOf(lines);
}

/// A choice card of the catalogue each of whose answers books something.
const ChoiceCard* BookingChoice(const GameManager& match)
{
    for (const BaseCard* card : match.AllCards()) {
        const auto* choice = dynamic_cast<const ChoiceCard*>(card);
        const auto books = [](const std::vector<ChoiceOutcome>& outcomes) {
            return !outcomes.empty() &&
                   std::ranges::all_of(outcomes, [](const ChoiceOutcome& each) { return !TotalsOf(each).empty(); });
        };
        if (choice && books(choice->yesOutcomes) && books(choice->noOutcomes))
            return choice;
    }
    return nullptr;
}

/// Ben joins, and the match starts with the host's table keeping its mirror of his books; the turn is passed to him.
Device& SeatBenForHisTurn(Seats& test, MirrorTable& table)
{
    Device& ben = test.Connect("ben");
    test.StartMatch();
    test.Report(ben, kBensGuid);
    test.Host()->BindUI(&table);
    test.PassTurn();
    EXPECT_EQ(test.match->CurrentPlayer(), test.ObjectOf(ben));
    return ben;
}

/// The device sends the answer to its choice, as its table does once the player has picked one.
void SendAnswer(Device& device, Player& seat, const ChoiceOutcome& outcome, bool yes)
{
    std::vector<ResolvedTransaction> lines;
    lines.reserve(outcome.transactions.size());
    for (const CardTransaction& line : outcome.transactions)
        lines.push_back(line.Resolve(outcome.amount));
    const Player::WireLines wire = Player::ToWire(lines);
    net::WireWriter payload;
    net::Wire<QString>::Write(payload, outcome.outcomeDescription);
    net::Wire<bool>::Write(payload, yes);
    net::Wire<Player::Ints>::Write(payload, wire.categories);
    net::Wire<Player::Labels>::Write(payload, wire.labels);
    net::Wire<Player::Ints>::Write(payload, wire.values);
    net::Wire<Player::Ints>::Write(payload, wire.groups);
    device.session->SendServerRpc(seat.BroadcastChoiceOutcomeServerRpc, payload);
}

/// Where Ben's card stands when his link drops.
struct OpenCard {
    const char* name;
    bool isChoice = false;
    /// His answer (yes) has reached the host before the drop.
    bool isAnswered = false;
};

void PrintTo(const OpenCard& card, std::ostream* out)
{
    *out << card.name;
}

class DropWithTheCardOpen : public Seats, public testing::WithParamInterface<OpenCard> {};

TEST_P(DropWithTheCardOpen, TheBooksBenGetsBackHoldHisCardOnceAndTheTurnGoesOn)
{
    MirrorTable table;
    Device* ben = &SeatBenForHisTurn(*this, table);
    const QPointer<Player> bensSeat = ObjectOf(*ben);
    ASSERT_EQ(match->CurrentPlayer(), bensSeat.data());

    // The host deals Ben his card, as a draw does.
    const ChoiceCard* choice = BookingChoice(*match);
    ASSERT_TRUE(choice) << "the catalogue has no choice that books something";
    const BaseCard* card = choice;
    if (!GetParam().isChoice) {
        const auto money = std::ranges::find_if(
            match->AllCards(), [](const BaseCard* each) { return dynamic_cast<const RandomCard*>(each); });
        ASSERT_NE(money, match->AllCards().end());
        card = *money;
    }
    match->CurrentPhase = TurnPhase::CardDrawn;
    bensSeat->HandleCard(card);
    const std::vector<ResolvedTransaction> dealt = bensSeat->PendingTransactions();
    RunFrames(3);
    Totals answered;
    if (GetParam().isAnswered) {
        SendAnswer(*ben, *bensSeat, choice->yesOutcomes.front(), true);
        answered = TotalsOf(choice->yesOutcomes.front());
    }

    Drop(*ben);
    ben = &Connect("ben");
    Report(*ben, kBensGuid);
    ExpectBenBack(*this, bensSeat, *ben, "once Ben is back");

    const Totals books = TotalsOf(table.mirror.AsLines(ben->Client()));
    if (!GetParam().isChoice) {
        EXPECT_EQ(books, TotalsOf(dealt)) << "the money card is not in Ben's books once";
    } else if (GetParam().isAnswered) {
        EXPECT_EQ(books, answered) << "Ben's answer is not in his books once";
    } else {
        EXPECT_TRUE(std::ranges::any_of(choice->noOutcomes, [&](const ChoiceOutcome& no) {
            return books == TotalsOf(no);
        })) << "the choice that Ben left open is not answered no in his books";
    }
    for (int turn = 0; turn < 2 && match->CurrentPlayer() != bensSeat; ++turn)
        PassTurn();
    EXPECT_EQ(match->CurrentPlayer(), bensSeat.data()) << "Ben never gets the turn again";
    PassTurn();
    EXPECT_EQ(match->CurrentPlayer(), Host());
    EXPECT_EQ(TotalsOf(table.mirror.AsLines(ben->Client())), books) << "a later turn booked the card again";
    Host()->BindUI(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Seats, DropWithTheCardOpen,
                         testing::Values(OpenCard{"MoneyCardShown"}, OpenCard{"ChoiceLeftOpen", true},
                                         OpenCard{"ChoiceAnsweredBeforeTheDrop", true, true}),
                         [](const testing::TestParamInfo<OpenCard>& info) { return std::string(info.param.name); });

// Each choice dealt has one answer in the others' mirrors: the one that its owner sends, also when it comes after the
// turn has passed, as a turn that runs out has its table answer no. An answer with no choice dealt, or a second one,
// reaches nobody.
TEST_F(Seats, TheHostPassesOnOneAnswerToEachChoiceDealtAndNoOther)
{
    MirrorTable table;
    Device& ben = SeatBenForHisTurn(*this, table);
    const QPointer<Player> bensSeat = ObjectOf(ben);
    ASSERT_EQ(match->CurrentPlayer(), bensSeat.data());
    const ChoiceCard* choice = BookingChoice(*match);
    ASSERT_TRUE(choice) << "the catalogue has no choice that books something";
    const ChoiceOutcome& yes = choice->yesOutcomes.front();
    const ChoiceOutcome& no = choice->noOutcomes.front();

    SendAnswer(ben, *bensSeat, yes, true);
    RunFrames(3);
    EXPECT_TRUE(table.mirror.AsLines(ben.Client()).empty()) << "an answer without a choice reached the mirror";

    match->CurrentPhase = TurnPhase::CardDrawn;
    bensSeat->HandleCard(choice);
    RunFrames(3);
    PassTurn();
    ASSERT_NE(match->CurrentPlayer(), bensSeat.data());
    SendAnswer(ben, *bensSeat, no, false);
    RunFrames(3);
    EXPECT_EQ(TotalsOf(table.mirror.AsLines(ben.Client())), TotalsOf(no)) << "the answer after the turn went astray";

    SendAnswer(ben, *bensSeat, yes, true);
    RunFrames(3);
    EXPECT_EQ(TotalsOf(table.mirror.AsLines(ben.Client())), TotalsOf(no)) << "a second answer reached the mirror";
    Host()->BindUI(nullptr);
}

/// Who is at the table when a player drops and the others play on to their last card.
struct Finish {
    const char* name;
    /// Players besides the host, each on a device of its own.
    int guests = 1;
    float turnTimeout = 0;
    bool hostFinishesFirst = false;
    bool benHasDrawn = false;
    /// Ben's game comes back and never says who it is.
    bool benComesBackSilent = false;
};

void PrintTo(const Finish& what, std::ostream* out)
{
    *out << what.name;
}

class FinishTable : public Seats, public testing::WithParamInterface<Finish> {};

// Ben drops early in the year and never comes back: once everyone at the table has played out the game, the match
// ends with the highest score, Ben ranked with what he had, rather than wait for him for ever.
TEST_P(FinishTable, TheMatchEndsOnceEveryoneConnectedHasFinished)
{
    prefs.SetFloat(PlayerPrefsKeys::MP_Study_TurnTimeout, GetParam().turnTimeout);
    std::vector<Device*> guests;
    guests.reserve(static_cast<std::size_t>(GetParam().guests));
    for (int guest = 0; guest < GetParam().guests; ++guest)
        guests.push_back(&Connect(guest == 0 ? QString("ben") : QString("guest %1").arg(guest)));
    StartMatch();
    const std::vector<Player*> seated = match->AllPlayers();
    ASSERT_EQ(seated.size(), guests.size() + 1);
    for (Player* player : seated) {
        player->MaxDeckRoundsNet = 1;
        player->MaxNormalCardsPerPlayerNet = 5;
    }
    const QPointer<Player> bensSeat = ObjectOf(*guests.front());
    Report(*guests.front(), kBensGuid);
    bensSeat->TotalEquityNet = 90000;
    Host()->TotalEquityNet = 1000;

    // Each player's turn: its card, then the end of its turn, as its device asks for it once the card is played.
    const auto playTurn = [this] {
        Player* current = match->CurrentPlayer();
        ASSERT_TRUE(current) << "the match has no current player";
        match->DrawCardFor(current);
        ASSERT_EQ(match->CurrentPhase, TurnPhase::CardDrawn);
        match->EndTurn();
        RunFrames(2);
    };
    ASSERT_EQ(match->CurrentPlayer(), Host());
    playTurn();
    ASSERT_EQ(match->CurrentPlayer(), bensSeat.data());
    playTurn();
    ASSERT_EQ(bensSeat->NormalCardsDrawnValue(), 1);
    if (GetParam().hostFinishesFirst) {
        // The host reaches the target on its next card: finished, and the turn is Ben's, who drops with it.
        for (int turn = 0; turn < 4 && match->CurrentPlayer() != Host(); ++turn)
            playTurn();
        Host()->TotalEquityNet = 100000;
        match->DrawCardFor(Host());
        ASSERT_TRUE(Host()->IsFinishedByCardLimitValue());
        for (int turn = 0; turn < 4 && match->CurrentPlayer() != bensSeat; ++turn)
            playTurn();
        ASSERT_EQ(match->CurrentPlayer(), bensSeat.data());
        if (GetParam().benHasDrawn)
            match->DrawCardFor(bensSeat);
    }
    Drop(*guests.front());
    if (GetParam().benComesBackSilent)
        Connect("ben, signed in anew");

    // A turn that Ben's empty seat has passes by itself when its time is up.
    const auto runFor = [](Seconds time, const std::function<bool()>& condition) {
        for (Seconds run{}; run < time && !condition(); run += Clock::kFrame)
            Clock::Instance().Advance(Clock::kFrame);
        return condition();
    };
    const Seconds patience = Seconds(GetParam().turnTimeout) + Seconds(5);
    for (int turn = 0; turn < 40 && !match->GameEnded && match->CurrentPlayer(); ++turn) {
        if (match->CurrentPlayer() == bensSeat) {
            ASSERT_GT(GetParam().turnTimeout, 0) << "Ben's empty seat has the turn";
            ASSERT_TRUE(runFor(patience, [&] { return match->GameEnded || match->CurrentPlayer() != bensSeat; }))
                << "Ben's empty seat keeps the turn";
            continue;
        }
        playTurn();
    }
    for (const Player* player : seated)
        EXPECT_TRUE(player == bensSeat || player->IsFinishedByCardLimitValue()) << player->DisplayName().toStdString();
    EXPECT_TRUE(runFor(patience, [this] { return match->GameEnded; })) << "the match stands still";
}

INSTANTIATE_TEST_SUITE_P(Seats, FinishTable,
                         testing::Values(Finish{"TwoPlayersNoTimeOut"}, Finish{"TwoPlayersWithATimeOut", 1, 20},
                                         Finish{"ThreePlayersNoTimeOut", 2}, Finish{"ThreePlayersWithATimeOut", 2, 20},
                                         Finish{"HostFirstNoTimeOut", 1, 0, true},
                                         Finish{"HostFirstTimeOut", 1, 20, true},
                                         Finish{"HostFirstDrawnNoTimeOut", 1, 0, true, true},
                                         Finish{"HostFirstDrawnTimeOut", 1, 20, true, true},
                                         Finish{"SilentReturnNoTimeOut", 1, 0, false, false, true},
                                         Finish{"SilentReturnTimeOut", 1, 20, false, false, true},
                                         Finish{"HostFirstSilentReturn", 1, 20, true, true, true}),
                         [](const testing::TestParamInfo<Finish>& info) { return std::string(info.param.name); });

} // namespace
} // namespace brimlet
