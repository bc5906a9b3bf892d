// Whole competitive matches between peers in one process, through a relay in memory, with each peer's screen
// recorded. The clock moves only when the test moves it, so every answer time and score is exact.

#include "competitive/rounds/CompetitiveGameManager.h"
#include "competitive/rounds/CompetitiveNetworkPlayer.h"
#include "competitive/rounds/RoundRules.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Preferences.h"
#include "platform/net/MemoryRelay.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "study/cards/RandomCard.h"
#include "study/match/StudyContent.h"
#include "support/LogRecorder.h"

#include <QScopeGuard>

#include <gmock/gmock.h>

#include <deque>

namespace brimlet {

// googletest finds this printer by argument-dependent lookup, which searches the namespace of
// RoundPlayer but not an unnamed namespace inside it. Moved into the unnamed namespace below, it
// would no longer be found and a failed comparison would lose these readable values.
void PrintTo(const RoundPlayer& player, std::ostream* out)
{
    *out << player.id << " " << player.name.toStdString() << " avatar " << player.avatarIndex << " score "
         << player.score << (player.isCorrect ? " right" : " wrong");
}

namespace {

using net::test::MemoryRelay;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Gives a pick that is certain to be wrong for the card. The groups are tried in a fixed order and
// the first that no line bears is returned: for lines of Revenue and Assets the answer is
// Expenses.
AccountGroup NotOnTheCard(std::span<const RoundLine> lines)
{
    for (const AccountGroup group : {AccountGroup::Revenue, AccountGroup::Assets, AccountGroup::Expenses,
                                     AccountGroup::Liabilities, AccountGroup::Equity}) {
        if (std::ranges::none_of(lines, [group](const RoundLine& line) { return line.group == group; }))
            return group;
    }
    // Reached only if the lines cover all five groups. A card of two lines leaves at least three
    // groups free, so for such a card the loop has already returned.
    return AccountGroup::Revenue;
}

/// What a device was told of another player's coming and going.
struct Presence {
    net::ClientId player = 0;
    QString name;
    bool isConnected = false;

    // Compares all three fields, so that the tests can match whole lists of presences with
    // ElementsAre, id, name and state at once.
    bool operator==(const Presence&) const = default;
    friend void PrintTo(const Presence& each, std::ostream* out)
    {
        *out << each.player << " " << each.name.toStdString() << (each.isConnected ? " back" : " gone");
    }
};

/// What one peer's screen was asked to show.
struct RecordedView : RoundView {
    // Tests read this count as the number of the round on a device that has been there from the
    // start. A device that joins later counts from its own arrival, so its count lags behind the
    // host's.
    void ShowBlankCard() override { ++blankCards; }
    void ShowDescriptionOnly(const RandomCard& card, std::span<const RoundLine> shown) override
    {
        cardId = card.cardId();
        // The span does not own its lines, so they are copied. Each card replaces the last one,
        // and the lines stay readable after the round has closed.
        lines.assign(shown.begin(), shown.end());
    }
    void ShowReveal(std::optional<AccountGroup> top, std::optional<AccountGroup> bottom) override
    {
        reveals.emplace_back(top, bottom);
    }
    void SetGridInteractable(bool interactable) override { isGridOpen = interactable; }
    void InitLeaderboard(std::span<const RoundPlayer> players) override
    {
        // Replaced as a whole at each call, while the boards below are appended. A test can
        // therefore count leaderboards by the size of `boards`, and tell by an empty `firstList`
        // that no match was set up.
        firstList.assign(players.begin(), players.end());
    }
    void UpdateLeaderboard(std::span<const RoundPlayer> players, int current, int total) override
    {
        boards.emplace_back(players.begin(), players.end());
        rounds.emplace_back(current, total);
    }
    // Stays empty until the results are shown, which is why the tests wait for a podium that is
    // not empty as the sign that the match is over.
    void ShowResults(std::span<const RoundPlayer> players) override { podium.assign(players.begin(), players.end()); }
    void PlayResult(bool isCorrect) override { results.push_back(isCorrect); }
    void ShowPresence(net::ClientId player, const QString& name, bool isConnected) override
    {
        presence.push_back({player, name, isConnected});
    }

    /// The two picks that answer the card on screen.
    std::pair<GroupPick, GroupPick> RightAnswer() const
    {
        // Each pick pairs a line's group with whether its amount is positive: amounts of 50 and
        // -50 give true and false. at() throws if fewer than two lines have been shown, so call
        // this only once a card is on screen.
        return {{lines.at(0).group, lines.at(0).amount > 0}, {lines.at(1).group, lines.at(1).amount > 0}};
    }

    int blankCards = 0;
    QString cardId;
    std::vector<RoundLine> lines;
    std::vector<std::pair<std::optional<AccountGroup>, std::optional<AccountGroup>>> reveals;
    bool isGridOpen = false;
    std::vector<RoundPlayer> firstList;
    std::vector<std::vector<RoundPlayer>> boards;
    std::vector<std::pair<int, int>> rounds;
    std::vector<RoundPlayer> podium;
    std::vector<bool> results;
    std::vector<Presence> presence;
};

/// One device: its session, its round manager in the scene, and its screen.
struct Peer {
    // The factory below captures `this` and the manager is given the address of `view`, so a Peer
    // must stay where it was built. The port is held by reference and has to outlive the Peer.
    explicit Peer(MemoryRelay::Port& transport) : port(transport)
    {
        session.SetTransport(&transport);
        object = Component::Create<net::NetworkObject>(&scene);
        // Every peer uses the same key for its own copy of the round manager's object, host and
        // guests alike.
        object->SetSceneKey("rounds");
        rounds = Component::Create<CompetitiveGameManager>(&scene);
        // Builds the player objects without a real prefab: a root with a network object and a
        // player component. The root is a child of `players`, so Qt deletes it with the Peer at
        // the latest.
        rounds->SetPlayerFactory([this] {
            auto* root = new QObject(&players);
            Component::Create<net::NetworkObject>(root)->SetPrefab(CompetitiveGameManager::kPlayerPrefab);
            Component::Create<CompetitiveNetworkPlayer>(root);
            return root;
        });
        rounds->BindView(&view);
    }

    /// The scene has loaded: its round manager waits to be spawned.
    void EnterScene() { session.RegisterSceneObject(*object); }

    net::ClientId Id() const { return session.LocalClientId(); }

    MemoryRelay::Port& port;
    QObject scene;
    QObject players;
    // Members are destroyed in reverse order of declaration, so the session goes before `players`
    // and `scene`, which own the objects it works with.
    net::NetworkManager session;
    net::NetworkObject* object = nullptr;
    CompetitiveGameManager* rounds = nullptr;
    RecordedView view;
};

class CompetitiveMatch : public testing::Test {
protected:
    // Preferences are one store for the whole process, and some tests switch to mode 0, to a
    // single round or to another player name without putting the old value back. Setting all four
    // here keeps one test's choice out of the next.
    void SetUp() override
    {
        Preferences& preferences = Preferences::Instance();
        preferences.SetInt(PlayerPrefsKeys::SessionMode, 1);
        preferences.SetInt(PlayerPrefsKeys::Comp_RoundsCount, 3);
        preferences.SetFloat(PlayerPrefsKeys::Comp_TurnTimeout, 15);
        preferences.SetString(PlayerPrefsKeys::PlayerName, "Ana");
    }

    /// A host and its guests, all in the scene.
    void StartMatch(int guestCount)
    {
        // A failed ASSERT in a helper returns from the helper alone, and the test goes on. Tests
        // that could not continue sensibly wrap such calls in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(host.session.StartHost());
        for (int i = 0; i < guestCount; ++i) {
            // Tests hold references to peers while more devices arrive. A deque leaves its
            // elements in place when it grows at the end, where a vector would have to move them.
            Peer& guest = guests.emplace_back(relay.AddGuest(QString("guest%1").arg(i)));
            ASSERT_TRUE(guest.session.StartClient());
            RunUntil([&] { return guest.session.IsConnectedClient(); });
            guest.EnterScene();
        }
        // The host enters last, when every guest is connected and has its own scene, so no guest
        // has to catch up with a match that has already begun.
        host.EnterScene();
    }

    // Checks the condition before each frame, so a condition that already holds costs no time, and
    // one that comes true is noticed within a frame. That one frame is the slack the timing checks
    // allow. `most` is time on the test's clock, not real waiting.
    template <class Condition>
    void RunUntil(Condition condition, Seconds most = Seconds(30))
    {
        for (Seconds run{}; run < most && !condition(); run += Clock::kFrame)
            Clock::Instance().Advance(Clock::kFrame);
        ASSERT_TRUE(condition());
    }

    // Lets time pass whatever happens, mostly to give something unwanted the chance to occur
    // before a test checks that it did not. Time moves in whole frames, so the last one may run a
    // little past `length`, and a length of zero moves nothing.
    void Run(Seconds length)
    {
        for (Seconds run{}; run < length; run += Clock::kFrame)
            Clock::Instance().Advance(Clock::kFrame);
    }

    /// A device of the player signed in as `signIn` connects to the host of `online`, with its scene loaded.
    Peer& Arrive(MemoryRelay& online, std::deque<Peer>& devices, const QString& signIn)
    {
        // The sign-in is what ties a new link to an earlier one: arriving again with the same text
        // returns a player to its seat, another text brings a stranger. The result is a new Peer
        // with an empty screen, and the old device stays in `devices`.
        Peer& device = devices.emplace_back(online.AddGuest(signIn));
        device.EnterScene();
        // ASSERT macros return without a value and so do not compile in a function that returns a
        // reference. EXPECT records the failure and goes on.
        EXPECT_TRUE(device.session.StartClient());
        RunUntil([&] { return device.session.IsConnectedClient(); });
        return device;
    }

    /// The device's link drops, and its host sees it go.
    void Drop(MemoryRelay& online, Peer& device, const Peer& host)
    {
        // The id is taken while the link is still up, because the wait below needs it after the
        // cut.
        const net::ClientId client = device.Id();
        online.Cut(device.port);
        // Returning only once the host has dropped the client fixes the order of events: whatever
        // the test does next happens after the host knows of the loss.
        RunUntil([&] {
            return std::ranges::find(host.session.ConnectedClientsIds(), client) ==
                   host.session.ConnectedClientsIds().end();
        });
    }

    /// The host gives a player a name and an avatar, as its device would, told apart from the others' in one process.
    static void Name(const Peer& host, const Peer& device, const char* name, int avatar)
    {
        // All peers read the same name preference, so without this they would all be called Ana.
        // The values are set on the host's own copy of the player.
        CompetitiveNetworkPlayer* player = CompetitiveNetworkPlayer::Of(&host.session, device.Id());
        ASSERT_TRUE(player);
        player->PlayerName.SetValue(net::FixedString64(name));
        player->AvatarIndex.SetValue(avatar);
    }

    /// Ana hosts Ben and Cyd, each named, and the first round is open on every device.
    void StartMatchOfAnaBenAndCyd()
    {
        StartMatch(2);
        // Names are given after the match was set up, so the first lists on these three screens
        // still hold the old ones. The new names show on later boards and in what a returning
        // device is sent.
        RunUntil([&] { return host.view.isGridOpen && guests[0].view.isGridOpen && guests[1].view.isGridOpen; });
        Name(host, host, "Ana", 1);
        Name(host, guests[0], "Ben", 3);
        Name(host, guests[1], "Cyd", 5);
    }

    // The host comes first, then the guests in order of arrival. Devices that have dropped or left
    // are still in the list, so a condition over everyone also covers screens that no longer hear
    // anything.
    std::vector<Peer*> Everyone()
    {
        std::vector<Peer*> peers{&host};
        for (Peer& guest : guests)
            peers.push_back(&guest);
        return peers;
    }

    // The relay must be declared before the peers: `host` is initialised from it, and the peers,
    // which refer to its ports, are destroyed before it.
    MemoryRelay relay;
    Peer host{relay.Host()};
    std::deque<Peer> guests;
};

TEST_F(CompetitiveMatch, ARightAWrongAndASilentPlayerScoreTheSameOnEveryDeviceToThePodium)
{
    StartMatch(2);
    Peer& right = guests[0];
    Peer& wrong = guests[1];

    for (int round = 1; round <= 3; ++round) {
        // Both halves are needed. The blank card comes before the grid opens, so its count alone
        // would be too early, and the count ties the open grid to this round rather than an
        // earlier one.
        RunUntil([&] {
            return std::ranges::all_of(
                Everyone(), [&](Peer* peer) { return peer->view.isGridOpen && peer->view.blankCards == round; });
        });
        ASSERT_EQ(right.view.lines.size(), 2U);
        EXPECT_EQ(wrong.view.cardId, host.view.cardId) << "every device shows the host's card";
        EXPECT_EQ(wrong.view.lines, host.view.lines);

        // Two seconds after the grid opens, that is 3.3 s into the round.
        Run(Seconds(2));
        // Structured bindings take the picks in card order. They are copies, so they stay valid
        // when the next card replaces the lines.
        const auto [first, second] = right.view.RightAnswer();
        right.rounds->SubmitAnswer(second, first); // either order is right
        right.rounds->SubmitAnswer(first, second); // a second answer is dropped
        // One pick is right and the other is not on the card. The expected score of 0 shows that
        // half an answer earns nothing.
        wrong.rounds->SubmitAnswer(first, {NotOnTheCard(right.view.lines), true});

        // The host says nothing: the round closes at its time-out, and the leaderboard or podium follows.
        RunUntil([&] { return right.view.reveals.size() == static_cast<std::size_t>(round); });
        EXPECT_FALSE(right.view.isGridOpen);
        EXPECT_EQ(right.view.results.back(), true);
        EXPECT_EQ(wrong.view.results.back(), false);
        EXPECT_EQ(host.view.results.back(), false);
        if (round < 3) {
            RunUntil([&] {
                return std::ranges::all_of(Everyone(), [&](Peer* peer) {
                    return peer->view.boards.size() == static_cast<std::size_t>(round);
                });
            });
            for (Peer* peer : Everyone()) {
                EXPECT_EQ(peer->view.boards.back(), host.view.boards.back());
                EXPECT_EQ(peer->view.rounds.back(), std::pair(round, 3));
            }
            // Only the host's continue starts the next round.
            host.rounds->RequestNextRound();
        }
    }
    RunUntil([&] { return std::ranges::all_of(Everyone(), [](Peer* peer) { return !peer->view.podium.empty(); }); });

    // 3.3 s of 15: 100 − 90 × 0.22 = 80.2, three times.
    const int points = PointsFor(3.3F, 15, 100, 10);
    EXPECT_EQ(points, 80);
    // Each round's 80.2 becomes 80 before it is added, which makes 240. Adding first would give
    // 240.6, and rounding that would give 241. A second answer that counted would show here as
    // well.
    EXPECT_EQ(host.rounds->Score(right.Id()), 3 * points);
    EXPECT_EQ(host.rounds->Score(wrong.Id()), 0);
    EXPECT_EQ(host.rounds->Score(host.Id()), 0);
    for (Peer* peer : Everyone()) {
        EXPECT_EQ(peer->view.podium, host.view.podium);
        // The podium arrives in player order with the host first, not sorted by score: 0, 240, 0.
        // A view that wants a ranking has to sort it itself.
        EXPECT_THAT(peer->view.podium,
                    ElementsAre(Field(&RoundPlayer::score, 0), Field(&RoundPlayer::score, 3 * points),
                                Field(&RoundPlayer::score, 0)));
        EXPECT_EQ(peer->view.boards.size(), 2U) << "no leaderboard after the last round";
    }
    // Every peer took its name from the one shared preference, and nobody was renamed in this
    // test.
    EXPECT_THAT(host.view.firstList, Each(Field(&RoundPlayer::name, QString("Ana"))));
}

TEST_F(CompetitiveMatch, AnAnswerOfAPlayerWhoLeftNoLongerClosesTheRoundOnThoseStillThere)
{
    // Three players: one answers and leaves, the host answers, and the third answers two seconds later or not at all.
    for (const bool thirdAnswers : {true, false}) {
        // Each pass builds its own relay and peers, and this `host` hides the fixture's. The clock
        // is shared and runs on from pass to pass, so times are measured as differences.
        MemoryRelay online;
        Peer host(online.Host());
        std::deque<Peer> guests;
        ASSERT_TRUE(host.session.StartHost());
        for (const char* name : {"leaver", "third"}) {
            Peer& guest = guests.emplace_back(online.AddGuest(name));
            ASSERT_TRUE(guest.session.StartClient());
            RunUntil([&] { return guest.session.IsConnectedClient(); });
            guest.EnterScene();
        }
        host.EnterScene();
        Peer& leaver = guests[0];
        Peer& third = guests[1];
        RunUntil([&] { return host.view.isGridOpen && leaver.view.isGridOpen && third.view.isGridOpen; });
        // The grid opens 1.3 s into a round, so this is the start of the round and not the moment
        // the grid opened. Scores and the time-out count from there.
        const Seconds opened = Clock::Instance().Now() - Seconds(1.3);
        const net::ClientId leaversId = leaver.Id();
        const net::ClientId thirdsId = third.Id();

        const auto [first, second] = host.view.RightAnswer();
        leaver.rounds->SubmitAnswer(first, second);
        // The score on the host proves that the answer has arrived. Shutting down at once could
        // take the answer away with the session, and the test would then cover another case.
        RunUntil([&] { return host.rounds->Score(leaversId) > 0; });
        leaver.session.Shutdown();
        RunUntil([&] { return host.session.ConnectedClientsIds().size() == 2; });
        // This is the critical moment: two answers have been given, by the leaver and the host,
        // and two players are connected. Comparing just these two numbers would close the round,
        // although the third player has yet to answer.
        host.rounds->SubmitAnswer(first, second);
        Run(Seconds(2));
        EXPECT_TRUE(host.rounds->IsRoundActiveValue()) << "the round waits for the third player";
        EXPECT_THAT(third.view.reveals, IsEmpty());

        Seconds answered{};
        if (thirdAnswers) {
            answered = Clock::Instance().Now() - opened;
            third.rounds->SubmitAnswer(second, first);
        }
        RunUntil([&] { return third.view.reveals.size() == 1; });
        const double closed = (Clock::Instance().Now() - opened).count();
        if (thirdAnswers) {
            // The tenth of a second leaves room for the frames in which the answer reaches the
            // host and the reveal reaches the third player.
            EXPECT_LT(closed, answered.count() + 0.1) << "the round closes on the last answer";
            EXPECT_EQ(host.rounds->Score(thirdsId), PointsFor(static_cast<float>(answered.count()), 15, 100, 10));
            // A right answer falls from 100 points to 10 at the time-out, so more than 10 means
            // that it was right and came in time.
            EXPECT_GT(host.rounds->Score(thirdsId), 10);
        } else {
            // RunUntil sees time in frames, so the bound is one frame below the full 15 s.
            EXPECT_GT(closed, 15 - Clock::kFrame.count()) << "the round lasts to its time-out";
            EXPECT_EQ(host.rounds->Score(thirdsId), 0);
        }
        EXPECT_EQ(third.view.results, std::vector<bool>{thirdAnswers});
        EXPECT_EQ(host.view.results, std::vector<bool>{true});
        // What the player who left scored stays with the host, and the lists go on without the player.
        EXPECT_GT(host.rounds->Score(leaversId), 10);
        // The leaver is gone from the board though its score is still kept: only the two connected
        // players are listed, under their own ids.
        RunUntil([&] { return third.view.boards.size() == 1; });
        EXPECT_THAT(third.view.boards.back(),
                    ElementsAre(Field(&RoundPlayer::id, host.Id()), Field(&RoundPlayer::id, thirdsId)));
    }
}

TEST_F(CompetitiveMatch, APlayerWhoLeavesBeforeAnsweringClosesTheRoundWhenTheOthersHaveAnswered)
{
    StartMatch(2);
    Peer& stayer = guests[0];
    Peer& leaver = guests[1];
    RunUntil([&] { return host.view.isGridOpen && stayer.view.isGridOpen && leaver.view.isGridOpen; });
    const auto [first, second] = host.view.RightAnswer();
    host.rounds->SubmitAnswer(first, second);
    // A wrong answer still counts as an answer, so the round now waits for the leaver alone.
    stayer.rounds->SubmitAnswer(first, {NotOnTheCard(stayer.view.lines), true});
    Run(Seconds(1));
    EXPECT_THAT(stayer.view.reveals, IsEmpty()) << "the third player may still answer";

    const Seconds left = Clock::Instance().Now();
    // No answer arrives after this, so the departure itself must make the host check again whether
    // the round is complete. Otherwise the round would run to its time-out.
    leaver.session.Shutdown();
    RunUntil([&] { return stayer.view.reveals.size() == 1; });
    EXPECT_LT((Clock::Instance().Now() - left).count(), 0.1) << "nobody is left to wait for";
    EXPECT_EQ(host.view.results, std::vector<bool>{true});
    EXPECT_EQ(stayer.view.results, std::vector<bool>{false});
}

TEST_F(CompetitiveMatch, APlayerWhoDropsAndComesBackIsTheSamePlayerWithItsNameAvatarAndScoreOnEveryBoard)
{
    StartMatchOfAnaBenAndCyd();
    Peer& ben = guests[0];
    Peer& cyd = guests[1];
    // Scores and lists go on using this first id after Ben has returned as another client, so it
    // must be kept before the link drops.
    const net::ClientId bensSeat = ben.Id();

    // Round 1: Ben and Ana are right, Cyd wrong.
    const auto [first, second] = host.view.RightAnswer();
    ben.rounds->SubmitAnswer(first, second);
    host.rounds->SubmitAnswer(first, second);
    cyd.rounds->SubmitAnswer(first, {NotOnTheCard(cyd.view.lines), true});
    // The lines below call back() on the boards, which is undefined on an empty vector. The test
    // therefore has to stop here if no board came.
    ASSERT_NO_FATAL_FAILURE(RunUntil([&] { return ben.view.boards.size() == 1 && cyd.view.boards.size() == 1; }));
    const int bensFirst = host.rounds->Score(bensSeat);
    ASSERT_GT(bensFirst, 10);

    // Ben's link drops while the board shows, and his device comes back as a new client, signed in as before. It is
    // shown the match as it stands: the players, and the board of the round just played.
    Drop(relay, ben, host);
    // "guest0" is the sign-in that StartMatch gave to the first guest. `guests` now holds the
    // cut-off device at index 0 and the new one at index 2, and `ben` still means the old one.
    Peer& back = Arrive(relay, guests, "guest0");
    ASSERT_NE(back.Id(), bensSeat);
    ASSERT_NO_FATAL_FAILURE(RunUntil([&] { return back.view.boards.size() == 1; }));
    // The first list names Ben by his old seat and carries no score; the fields left out here take
    // their defaults. His score comes with the board checked next.
    EXPECT_THAT(back.view.firstList, ElementsAre(RoundPlayer{host.Id(), "Ana", 1}, RoundPlayer{bensSeat, "Ben", 3},
                                                 RoundPlayer{cyd.Id(), "Cyd", 5}));
    EXPECT_EQ(back.view.boards.back(), host.view.boards.back());
    EXPECT_EQ(host.rounds->Score(back.Id()), bensFirst);

    // Round 2: Ben is asked with the others, the round waits for his answer, and it scores.
    host.rounds->RequestNextRound();
    // The host's count rules out the first round. The returned device cannot be asked for a count
    // of 2, as it was not there for the first card.
    RunUntil([&] { return host.view.blankCards == 2 && back.view.isGridOpen && cyd.view.isGridOpen; });
    const auto [again1, again2] = host.view.RightAnswer();
    host.rounds->SubmitAnswer(again1, again2);
    cyd.rounds->SubmitAnswer(again1, {NotOnTheCard(cyd.view.lines), true});
    Run(Seconds(1));
    EXPECT_TRUE(host.rounds->IsRoundActiveValue()) << "the round waits for Ben";
    back.rounds->SubmitAnswer(again1, again2);
    ASSERT_NO_FATAL_FAILURE(RunUntil(
        [&] { return host.view.boards.size() == 2 && back.view.boards.size() == 2 && cyd.view.boards.size() == 2; }));
    EXPECT_EQ(back.view.results, std::vector<bool>{true});
    const int bens = host.rounds->Score(back.Id());
    EXPECT_GT(bens, bensFirst + 10);
    // The host resolves both the new client id and the old seat to the same player, so the two
    // lookups must agree.
    EXPECT_EQ(host.rounds->Score(bensSeat), bens) << "one player, whichever client it had";
    EXPECT_THAT(host.view.boards.back(),
                ElementsAre(RoundPlayer{host.Id(), "Ana", 1, host.rounds->Score(host.Id()), true},
                            RoundPlayer{bensSeat, "Ben", 3, bens, true}, RoundPlayer{cyd.Id(), "Cyd", 5, 0, false}));
    for (Peer* peer : {&back, &cyd})
        EXPECT_EQ(peer->view.boards.back(), host.view.boards.back());
}

TEST_F(CompetitiveMatch, APlayerWhoDropsInARoundComesBackToItWithTheAnswerItGaveOrToGiveOne)
{
    for (const bool hadAnswered : {true, false}) {
        SCOPED_TRACE(hadAnswered ? "Ben had answered" : "Ben had not answered");
        MemoryRelay online;
        Peer host(online.Host());
        std::deque<Peer> guests;
        ASSERT_TRUE(host.session.StartHost());
        Peer& ben = Arrive(online, guests, "ben");
        Peer& cyd = Arrive(online, guests, "cyd");
        host.EnterScene();
        RunUntil([&] { return host.view.isGridOpen && ben.view.isGridOpen && cyd.view.isGridOpen; });
        const net::ClientId bensSeat = ben.Id();
        const auto [first, second] = host.view.RightAnswer();
        if (hadAnswered) {
            ben.rounds->SubmitAnswer(first, second);
            RunUntil([&] { return host.rounds->Score(bensSeat) > 0; });
        }
        const int bensBefore = host.rounds->Score(bensSeat);
        // Cyd has not answered yet, and this keeps the round open in both passes. Had she answered
        // too, the round could close before Ben is back.
        host.rounds->SubmitAnswer(first, second);

        Drop(online, ben, host);
        Peer& back = Arrive(online, guests, "ben");
        // The grid opens for a returning player even if the answer was already given, so the wait
        // is the same in both passes.
        RunUntil([&] { return back.view.isGridOpen; });
        EXPECT_EQ(back.view.lines, host.view.lines) << "the returner sees the round that runs";
        EXPECT_TRUE(host.rounds->IsRoundActiveValue());

        cyd.rounds->SubmitAnswer(first, second);
        Run(Seconds(1));
        // With Ben's earlier answer kept, Cyd's was the last of three and the round is over.
        // Without it, two of three are in and the round still runs.
        EXPECT_EQ(host.rounds->IsRoundActiveValue(), !hadAnswered) << "only a player yet to answer holds the round";
        // Sent in both passes. If Ben had answered before, this one must change nothing, which the
        // unchanged score shows further down.
        back.rounds->SubmitAnswer(first, second);
        RunUntil([&] { return back.view.reveals.size() == 1 && cyd.view.reveals.size() == 1; });
        EXPECT_EQ(back.view.results, std::vector<bool>{true});
        if (hadAnswered)
            EXPECT_EQ(host.rounds->Score(back.Id()), bensBefore) << "his answer counts once";
        else
            EXPECT_GT(host.rounds->Score(back.Id()), 10);
    }
}

TEST_F(CompetitiveMatch, APlayerWhoComesBackAfterTheLastRevealOrThePodiumIsOnThePodiumWithItsScore)
{
    // With one round the first reveal is also the last, and the podium follows without a
    // leaderboard between.
    Preferences::Instance().SetInt(PlayerPrefsKeys::Comp_RoundsCount, 1);
    StartMatch(2);
    Peer& ben = guests[0];
    Peer& cyd = guests[1];
    RunUntil([&] { return host.view.isGridOpen && ben.view.isGridOpen && cyd.view.isGridOpen; });
    const net::ClientId bensSeat = ben.Id();
    const net::ClientId cydsSeat = cyd.Id();
    const auto [first, second] = host.view.RightAnswer();
    // With all three answers in, the round closes at once instead of at its time-out.
    for (Peer* peer : {&host, &ben, &cyd})
        peer->rounds->SubmitAnswer(first, second);
    ASSERT_NO_FATAL_FAILURE(RunUntil([&] { return ben.view.reveals.size() == 1; }));

    // Ben comes back while the reveal shows, Cyd once the podium does.
    Drop(relay, ben, host);
    Peer& bensReturn = Arrive(relay, guests, "guest0");
    ASSERT_NO_FATAL_FAILURE(RunUntil([&] { return !host.view.podium.empty(); }));
    Drop(relay, cyd, host);
    Peer& cydsReturn = Arrive(relay, guests, "guest1");
    ASSERT_NO_FATAL_FAILURE(RunUntil([&] { return !cydsReturn.view.podium.empty(); }));
    // Both have returned as new clients, yet the podium lists them under their first ids, in the
    // order of their seats.
    EXPECT_THAT(host.view.podium, ElementsAre(Field(&RoundPlayer::id, host.Id()), Field(&RoundPlayer::id, bensSeat),
                                              Field(&RoundPlayer::id, cydsSeat)));
    EXPECT_EQ(host.view.podium[1].score, host.rounds->Score(bensSeat));
    EXPECT_GT(host.view.podium[2].score, 10);
    EXPECT_EQ(bensReturn.view.podium, host.view.podium);
    EXPECT_EQ(cydsReturn.view.podium, host.view.podium);
}

TEST_F(CompetitiveMatch, ANewcomerInAMatchPlaysUnderItsOwnNameWithoutAScoreAndTakesNobodysSeat)
{
    // After a kill a player signs in anew: nothing tells it from a stranger.
    StartMatch(1);
    Peer& ben = guests[0];
    RunUntil([&] { return host.view.isGridOpen && ben.view.isGridOpen; });
    const net::ClientId bensSeat = ben.Id();
    const auto [first, second] = host.view.RightAnswer();
    ben.rounds->SubmitAnswer(first, second);
    RunUntil([&] { return host.rounds->Score(bensSeat) > 0; });
    const int bens = host.rounds->Score(bensSeat);
    Drop(relay, ben, host);

    // The host took its name when the match began, so the change reaches only the device that
    // arrives now: the board below still says Ana.
    Preferences::Instance().SetString(PlayerPrefsKeys::PlayerName, "Dee");
    Peer& dee = Arrive(relay, guests, "dee");
    RunUntil([&] { return dee.view.isGridOpen; });
    EXPECT_EQ(dee.view.lines, host.view.lines);
    host.rounds->SubmitAnswer(first, second);
    Run(Seconds(1));
    EXPECT_TRUE(host.rounds->IsRoundActiveValue()) << "the round waits for the newcomer";
    dee.rounds->SubmitAnswer(first, second);
    ASSERT_NO_FATAL_FAILURE(RunUntil([&] { return dee.view.boards.size() == 1; }));
    EXPECT_EQ(dee.view.results, std::vector<bool>{true});
    // Dee's answer is judged and shown as right, but there is no score entry to add it to. The
    // board therefore lists her with 0 points and still marks her right.
    EXPECT_FALSE(host.rounds->HasScore(dee.Id())) << "it came after the scores were set up";
    EXPECT_EQ(host.rounds->Score(bensSeat), bens);
    EXPECT_THAT(dee.view.boards.back(),
                ElementsAre(RoundPlayer{host.Id(), "Ana", 0, host.rounds->Score(host.Id()), true},
                            RoundPlayer{dee.Id(), "Dee", 0, 0, true}));
    EXPECT_EQ(host.view.boards.back(), dee.view.boards.back());
}

TEST_F(CompetitiveMatch, TheOthersAreToldWhenAPlayerGoesAndWhenItIsBackInItsSeatButNotOfANewcomer)
{
    StartMatchOfAnaBenAndCyd();
    Peer& ben = guests[0];
    Peer& cyd = guests[1];
    const net::ClientId bensSeat = ben.Id();
    const net::ClientId cydsSeat = cyd.Id();
    const Presence bensGone{bensSeat, "Ben", false};
    // The return is told under the old seat's id, not the new client's, since that is the id the
    // other screens have in their lists.
    const Presence bensBack{bensSeat, "Ben", true};

    // The host sees Ben's link drop, and tells Cyd; Ben's device, cut off, hears nothing.
    Drop(relay, ben, host);
    RunUntil([&] { return cyd.view.presence.size() == 1; });
    EXPECT_THAT(host.view.presence, ElementsAre(bensGone));
    EXPECT_THAT(cyd.view.presence, ElementsAre(bensGone));
    EXPECT_THAT(ben.view.presence, IsEmpty());

    // Back in his seat: the others are told, under the id that their lists know him by, and he is not.
    Peer& back = Arrive(relay, guests, "guest0");
    RunUntil([&] { return cyd.view.presence.size() == 2 && back.view.isGridOpen; });
    EXPECT_THAT(host.view.presence, ElementsAre(bensGone, bensBack));
    EXPECT_THAT(cyd.view.presence, ElementsAre(bensGone, bensBack));
    EXPECT_THAT(back.view.presence, IsEmpty());

    // A device signed in anew comes as a stranger, whom nobody had missed; one that leaves for good is gone.
    Peer& dee = Arrive(relay, guests, "dee");
    RunUntil([&] { return dee.view.isGridOpen; });
    // A message about Dee would need a moment to arrive. Checking the counts at once could pass
    // before it did.
    Run(Seconds(1));
    EXPECT_EQ(host.view.presence.size(), 2U);
    EXPECT_EQ(cyd.view.presence.size(), 2U);
    // Leaving by choice is reported in the same way as a dropped link. Cyd's own screen hears
    // nothing of it, so her count stays at 2.
    cyd.session.Shutdown();
    const Presence cydsGone{cydsSeat, "Cyd", false};
    RunUntil([&] { return dee.view.presence.size() == 1; });
    for (Peer* peer : {&host, &back})
        EXPECT_EQ(peer->view.presence.back(), cydsGone);
    EXPECT_THAT(dee.view.presence, ElementsAre(cydsGone));
    EXPECT_EQ(cyd.view.presence.size(), 2U);
}

TEST_F(CompetitiveMatch, APlayerWhoseNewLinkComesBeforeItsOldOneGoesOrWhoGoesAfterThePodiumIsNewsToNobody)
{
    Preferences::Instance().SetInt(PlayerPrefsKeys::Comp_RoundsCount, 1);
    StartMatch(2);
    Peer& ben = guests[0];
    Peer& cyd = guests[1];
    RunUntil([&] { return host.view.isGridOpen && ben.view.isGridOpen && cyd.view.isGridOpen; });

    // Ben's device joins again before the host has noticed that its first link is dead: he never was away.
    Peer& again = Arrive(relay, guests, "guest0");
    // For a while two links carry the same sign-in. When the old one goes, the player is still
    // present through the new one, so nobody is told of a loss.
    RunUntil([&] { return again.view.isGridOpen; });
    Drop(relay, ben, host);
    const auto [first, second] = host.view.RightAnswer();
    for (Peer* peer : {&host, &again, &cyd})
        peer->rounds->SubmitAnswer(first, second);
    RunUntil([&] { return !cyd.view.podium.empty() && !again.view.podium.empty(); });

    // After the podium the match is over, and whoever goes leaves nobody's game.
    Drop(relay, cyd, host);
    Run(Seconds(1));
    // This covers four screens: the host, Ben's old and new devices, and Cyd's.
    for (Peer* peer : Everyone())
        EXPECT_THAT(peer->view.presence, IsEmpty()) << "device " << peer->Id();
}

TEST_F(CompetitiveMatch, AloneTheFirstRoundWaitsUpToFiveSecondsForANameThatIsNotGivenYet)
{
    // Mode 0 is the match of a single player, which starts without waiting for a second one. SetUp
    // restores mode 1 for the next test.
    Preferences::Instance().SetInt(PlayerPrefsKeys::SessionMode, 0);
    const struct {
        const char* name;
        double seconds; ///< from the spawn to the first round
    } cases[] = {{"Ana", 1}, {"Playful Pete", 1}, {"Player", 6}, {"Player 2", 6}, {"   ", 6}};
    for (const auto& each : cases) {
        Preferences::Instance().SetString(PlayerPrefsKeys::PlayerName, each.name);
        MemoryRelay alone;
        Peer peer(alone.Host());
        ASSERT_TRUE(peer.session.StartHost());
        const Seconds spawned = Clock::Instance().Now();
        peer.EnterScene();
        RunUntil([&] { return peer.view.blankCards == 1; });
        const double waited = (Clock::Instance().Now() - spawned).count();
        EXPECT_GT(waited, each.seconds - Clock::kFrame.count()) << '"' << each.name << '"';
        EXPECT_LT(waited, each.seconds + 0.1) << '"' << each.name << '"';
    }
}

TEST_F(CompetitiveMatch, AMatchWhoseSessionEndsPlaysAndSendsNothingMore)
{
    // As a quiz alone left for the menu: the session ends at once, the scene only once the bean has covered it.
    Preferences::Instance().SetInt(PlayerPrefsKeys::SessionMode, 0);
    MemoryRelay alone;
    Peer peer(alone.Host());
    ASSERT_TRUE(peer.session.StartHost());
    peer.EnterScene();
    RunUntil([&] { return peer.view.blankCards == 1; });
    // Created after the match is running, so that it collects only what is logged from the
    // shutdown on.
    const LogRecorder log;
    peer.session.Shutdown();
    // Forty seconds outlast the 15 s round more than twice over, so a timer left running would
    // have shown its effect.
    Run(Seconds(40));
    EXPECT_THAT(log.Lines(), IsEmpty());
    EXPECT_EQ(peer.view.blankCards, 1) << "no round after the end";
}

TEST_F(CompetitiveMatch, OnlineASecondPlayerWithinTenSecondsStartsTheMatch)
{
    // The second pass comes 8 s in, still within the ten seconds. The 8 s that follow then carry
    // it past the point where a lone host would have given up.
    for (const double late : {0.0, 8.0}) {
        MemoryRelay online;
        Peer first(online.Host());
        ASSERT_TRUE(first.session.StartHost());
        first.EnterScene();
        Run(Seconds(late));
        // Its scene is loaded when it connects, so that the host finds the round manager there.
        Peer second(online.AddGuest("late"));
        second.EnterScene();
        ASSERT_TRUE(second.session.StartClient());
        RunUntil([&] { return second.session.IsConnectedClient(); });
        Run(Seconds(8));
        EXPECT_THAT(second.view.firstList, testing::SizeIs(2)) << "after " << late << " s";
        // Nobody answers, so the first round is still running after these 8 s and there is exactly
        // one blank card.
        EXPECT_EQ(first.view.blankCards, 1) << "after " << late << " s";
        EXPECT_TRUE(first.session.IsListening());
    }
}

TEST_F(CompetitiveMatch, OnlineAStartThatFindsOnePlayerAfterTenSecondsEndsTheSessionAndALaterPlayerFindsNoHost)
{
    ASSERT_TRUE(host.session.StartHost());
    host.EnterScene();
    Run(Seconds(9.9));
    EXPECT_TRUE(host.session.IsListening()) << "a second player may still come";
    // Together with the 9.9 s above, this places the end of the session between 9.9 and about 10.1
    // s after the start.
    RunUntil([&] { return !host.session.IsListening(); }, Seconds(0.2));
    EXPECT_EQ(host.view.blankCards, 0);
    EXPECT_THAT(host.view.firstList, IsEmpty());

    Peer late(relay.AddGuest("late"));
    late.EnterScene();
    // Starting a client succeeds even though no host listens. The failure shows only in that the
    // connection never comes about.
    ASSERT_TRUE(late.session.StartClient());
    Run(Seconds(5));
    EXPECT_FALSE(late.session.IsConnectedClient());
    EXPECT_EQ(late.view.blankCards, 0);
}

TEST_F(CompetitiveMatch, TheTutorialMatchPlaysItsOwnCardsOnceItsTutorialLetsItGo)
{
    Preferences::Instance().SetInt(PlayerPrefsKeys::SessionMode, 0);
    CompetitiveGameManager::IsTutorialMatch = true;
    // The flag is static and would carry over into later tests. The guard clears it on every way
    // out, also when an ASSERT returns early, and it needs a name because a temporary would run at
    // once.
    const auto leave = qScopeGuard([] { CompetitiveGameManager::IsTutorialMatch = false; });
    // Set before the match starts, so that there is no moment in which the first round could
    // begin.
    host.rounds->SetTutorialBlocking(true);
    StartMatch(0);
    // The player list is set up even while the tutorial blocks; only the rounds are held back.
    RunUntil([&] { return !host.view.firstList.empty(); });

    // Not even a request from the demonstration's leaderboard starts a round while the tutorial runs.
    host.rounds->RequestNextRound();
    Run(Seconds(3));
    EXPECT_EQ(host.view.blankCards, 0);
    EXPECT_EQ(host.rounds->RoundNumberValue(), 0);

    host.rounds->SetTutorialBlocking(false);
    // The blank card comes before the described one, so the card's id is awaited as well.
    RunUntil([&] { return host.view.blankCards == 1 && !host.view.cardId.isEmpty(); });
    EXPECT_EQ(host.rounds->AllCards(),
              StudyContent::Shared().Cards().InFolder<RandomCard>(CompetitiveGameManager::kTutorialFolder));
}

} // namespace
} // namespace brimlet
