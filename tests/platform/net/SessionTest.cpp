// A host and its guests over a relay in memory: spawning, replication, calls, named messages, scenes, late joining
// and the ends of a session.

#include "platform/net/MemoryRelay.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Waits.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkVariable.h"
#include "platform/net/Rpc.h"
#include "support/LogRecorder.h"

#include <gtest/gtest.h>

#include <deque>

namespace brimlet::net::test {
namespace {

using namespace std::chrono_literals;

// What a behaviour heard, in order, on one peer.
using Journal = std::vector<std::string>;

// The object that the tests spawn and replicate. Spawns, score changes, adds and says go to the
// journal of the peer that holds the copy, so a single list shows how variables and calls were
// ordered. Pokes are kept apart in pokedBy, and a change of name leaves no line.
class Token : public NetworkBehaviour {
public:
    explicit Token(Journal* journal = nullptr) : _journal(journal)
    {
        // Subscribed before the object is spawned, so a late guest's journal that begins with
        // "spawn" shows that the values delivered with the object did not count as changes before
        // it.
        score.Subscribe([this](std::int32_t, std::int32_t now) { Note("score " + std::to_string(now)); });
    }

    NetworkVariable<std::int32_t> score{this, "score", 0};
    NetworkVariable<FixedString128> name{this, "name"};

    ServerRpc<std::int32_t> AddServerRpc{this, 612185651, &Token::OnAdd};
    ServerRpc<> PokeServerRpc{this, 1820751745, &Token::OnPoke, RpcSenders::Anyone};
    ClientRpc<QString, std::vector<std::int32_t>> SayClientRpc{this, 1613191789, &Token::OnSay};

    std::vector<ClientId> pokedBy;
    int spawns = 0;
    int despawns = 0;

protected:
    void OnNetworkSpawn() override
    {
        ++spawns;
        Note("spawn");
    }
    void OnNetworkDespawn() override { ++despawns; }

private:
    void OnAdd(std::int32_t amount)
    {
        // Noted before the assignment, which adds a "score" line of its own, so an accepted add of
        // 5 ends the journal with "score 5".
        Note("add " + std::to_string(amount) + " from " + std::to_string(RpcSender()));
        score = score + amount;
    }
    void OnPoke() { pokedBy.push_back(RpcSender()); }
    void OnSay(const QString& text, const std::vector<std::int32_t>& numbers)
    {
        Note("say " + text.toStdString() + " " + std::to_string(numbers.size()));
    }

    void Note(const std::string& line)
    {
        if (_journal)
            _journal->push_back(line);
    }

    Journal* _journal;
};

/// One peer: a manager, what its tokens heard, and a scene loader that takes a while when asked to.
struct Peer {
    explicit Peer(Transport& transport)
    {
        manager.SetTransport(&transport);
        manager.RegisterPrefab("Token", [this] { return MakeToken(); });
        manager.SceneManager().SetLoader([this](const QString& scene, std::function<void()> loaded) {
            scenes.push_back(scene.toStdString());
            // With 0 frames the scene counts as loaded within this call; otherwise the callback
            // waits in pendingLoad until Frame has counted down.
            if (sceneLoadFrames == 0) {
                loaded();
                return;
            }
            pendingLoad = std::move(loaded);
            framesUntilLoaded = sceneLoadFrames;
        });
    }

    // Serves as the prefab for copies that a manager makes, and is called directly by SpawnToken
    // for the host's own object.
    QObject* MakeToken()
    {
        auto* root = new QObject(&roots);
        Component::Create<NetworkObject>(root)->SetPrefab("Token");
        Component::Create<Token>(root, &journal);
        return root;
    }

    Token* FindToken(std::uint64_t id) const
    {
        const NetworkObject* object = manager.FindObject(id);
        return object ? object->Root()->findChild<Token*>() : nullptr;
    }

    // Counts only while a load is pending: with sceneLoadFrames at 5, the fifth call finishes it.
    // The exchange empties pendingLoad before the callback runs, so a load that the callback
    // starts would not be wiped out afterwards.
    void Frame()
    {
        if (pendingLoad && --framesUntilLoaded <= 0)
            std::exchange(pendingLoad, {})();
    }

    // Declared above manager and so destroyed after it, which keeps the objects' parent alive
    // while the manager goes.
    QObject roots;
    NetworkManager manager;
    Journal journal;
    std::vector<std::string> scenes;
    int sceneLoadFrames = 0;
    int framesUntilLoaded = 0;
    std::function<void()> pendingLoad;
};

// Puts a host and its guests on one relay in memory and steps them together: each frame advances
// the shared clock and then gives every peer's scene loader its turn. The relay queues its
// signals, so what a test sends stays undelivered until Run or RunUntil is called, and several
// peers can act before any of them hears of it.
class Session : public testing::Test {
protected:
    Peer& AddGuest(const QString& playerId)
    {
        guests.emplace_back(relay.AddGuest(playerId));
        return guests.back();
    }

    // Tests the condition before each frame, so one that already holds costs none, and once more
    // at the end, so it should have no side effects. A timeout after 600 frames ends this function
    // but not the test that called it.
    template <class Condition>
    void RunUntil(Condition condition)
    {
        for (int frame = 0; frame < 600 && !condition(); ++frame) {
            Clock::Instance().Advance(Clock::kFrame);
            host.Frame();
            for (Peer& guest : guests)
                guest.Frame();
        }
        ASSERT_TRUE(condition());
    }

    // For checks that something does not happen, where there is no condition to wait for.
    void Run(int frames = 10)
    {
        for (int frame = 0; frame < frames; ++frame) {
            Clock::Instance().Advance(Clock::kFrame);
            host.Frame();
            for (Peer& guest : guests)
                guest.Frame();
        }
    }

    // Returns once the guest has been let in. Tests in which an approval is still pending use
    // AddGuest and StartClient instead.
    Peer& Connect(const QString& playerId)
    {
        Peer& guest = AddGuest(playerId);
        EXPECT_TRUE(guest.manager.StartClient());
        RunUntil([&] { return guest.manager.IsConnectedClient(); });
        return guest;
    }

    // Returns the host's own copy. Guests get theirs as frames run, and a test finds them by the
    // same NetworkObjectId.
    Token& SpawnToken(ClientId owner)
    {
        auto* root = host.MakeToken();
        auto* object = root->findChild<NetworkObject*>();
        host.manager.Spawn(*object, owner, true);
        return *root->findChild<Token*>();
    }

    // Declared first and so destroyed last, because the managers of the peers below hold pointers
    // to its ports.
    MemoryRelay relay;
    Peer host{relay.Host()};
    // A deque does not move its elements when it grows at the end, so references from AddGuest and
    // Connect stay valid as more guests come.
    std::deque<Peer> guests;
};

TEST_F(Session, GuestsAreLetInInTheOrderTheyCameAndLearnTheirIds)
{
    ASSERT_TRUE(host.manager.StartHost());
    EXPECT_TRUE(host.manager.IsHost());
    Peer& ada = Connect("ada");
    Peer& bob = Connect("bob");

    EXPECT_EQ(host.manager.ConnectedClientsIds(), (std::vector<ClientId>{0, 1, 2}));
    EXPECT_EQ(ada.manager.LocalClientId(), 1U);
    EXPECT_EQ(bob.manager.LocalClientId(), 2U);
    EXPECT_FALSE(bob.manager.IsServer());
    EXPECT_EQ(host.manager.PlayerIdOf(2), "bob");
    EXPECT_FALSE(host.manager.StartHost()) << "a second start while one runs";
}

TEST_F(Session, SpawnsVariablesAndCallsArriveInTheOrderTheHostMadeThem)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& ada = Connect("ada");

    Token& token = SpawnToken(1);
    token.score = 1;
    token.SayClientRpc("first", {1, 2, 3});
    token.score = 2;
    token.name = FixedString128(std::string_view("Ada"));
    token.SayClientRpc("second", {});
    // The name was set before the second call, so once the fifth line is there the name must have
    // arrived as well.
    RunUntil([&] { return ada.journal.size() >= 5; });

    EXPECT_EQ(ada.journal, (Journal{"spawn", "score 1", "say first 3", "score 2", "say second 0"}));
    const Token* copy = ada.FindToken(token.NetworkObjectId());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsOwner());
    EXPECT_FALSE(token.IsOwner());
    EXPECT_EQ(copy->name.Value().ToQString(), "Ada");
    EXPECT_EQ(host.journal, (Journal{"spawn", "score 1", "say first 3", "score 2", "say second 0"}))
        << "the host is a client too, and hears the calls to all at once";
}

TEST_F(Session, OnlyTheOwnerMakesOwnerCallsAndTheHostChecksWhoSentThem)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& ada = Connect("ada");
    Peer& bob = Connect("bob");
    Token& adas = SpawnToken(1);
    RunUntil([&] { return ada.FindToken(adas.NetworkObjectId()) && bob.FindToken(adas.NetworkObjectId()); });

    const LogRecorder log;
    ada.FindToken(adas.NetworkObjectId())->AddServerRpc(5);
    bob.FindToken(adas.NetworkObjectId())->AddServerRpc(100); // refused before it leaves bob
    RunUntil([&] { return adas.score == 5; });

    // Bob's relay port says what the session above it would never say.
    WireWriter forged;
    forged.WriteByte(8);
    forged.WritePackedClientId(adas.NetworkObjectId());
    forged.WriteByte(0);
    // The number with which Token declares AddServerRpc; the amount after it, 1000, would show in
    // the score if the host took the call.
    forged.WriteUInt32(612185651);
    forged.WritePackedInt(1000);
    relay.AddGuest("unused"); // ports are not reused
    // The manager was given a Port as its transport, so the cast holds. Inject goes round bob's
    // session, which has just refused the same call.
    static_cast<MemoryRelay::Port&>(*bob.manager.GetTransport())
        .Inject(QByteArray(forged.Bytes().data(), static_cast<qsizetype>(forged.Bytes().size())));
    Run();

    // Ada's 5 alone has counted. The relay marks the forged bytes with bob's id, 2, while the
    // token belongs to 1.
    EXPECT_EQ(adas.score, 5);
    EXPECT_EQ(host.journal.back(), "score 5");
    EXPECT_TRUE(
        std::ranges::any_of(log.Lines(), [](const auto& line) { return line.find("only its owner") != line.npos; }));

    // A call that any client may make is handled for whoever sent it.
    bob.FindToken(adas.NetworkObjectId())->PokeServerRpc();
    // Called on the host's copy, so it is handled at once, while bob's earlier call still waits in
    // the relay. That is why 0 comes before 2 below.
    adas.PokeServerRpc();
    RunUntil([&] { return adas.pokedBy.size() == 2; });
    EXPECT_EQ(adas.pokedBy, (std::vector<ClientId>{0, 2}));
}

TEST_F(Session, AGuestCannotWriteAVariableAndAClientCallGoesOnlyWhereItIsSent)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& ada = Connect("ada");
    Peer& bob = Connect("bob");
    Token& token = SpawnToken(1);
    RunUntil([&] { return ada.FindToken(token.NetworkObjectId()) && bob.FindToken(token.NetworkObjectId()); });

    Token& adas = *ada.FindToken(token.NetworkObjectId());
    // Even as the token's owner ada cannot write it: the value read back at once is still 0.
    adas.score = 99;
    EXPECT_EQ(adas.score, 0);

    // Removes the lines that spawning left, so what follows comes from the calls alone.
    host.journal.clear();
    ada.journal.clear();
    bob.journal.clear();
    token.SayClientRpc.SendTo({2}, "psst", {});
    token.SayClientRpc.SendTo({0}, "me", {});
    Run(20);
    EXPECT_EQ(bob.journal, (Journal{"say psst 0"}));
    EXPECT_TRUE(ada.journal.empty());
    EXPECT_EQ(host.journal, (Journal{"say me 0"}));

    adas.SayClientRpc("from a guest", {}); // does nothing
    Run(20);
    EXPECT_EQ(host.journal, (Journal{"say me 0"}));
}

TEST_F(Session, ALateGuestLoadsTheSceneFirstAndThenGetsEveryObjectWithItsValues)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& early = Connect("early");
    // The token, its value and the call are all sent while this load is pending, so they have to
    // be held back and then handled in their order.
    early.sceneLoadFrames = 5;
    ASSERT_TRUE(host.manager.SceneManager().LoadScene("Study"));
    Token& token = SpawnToken(1);
    token.score = 40;
    token.SayClientRpc("while you load", {});
    RunUntil([&] { return early.journal.size() >= 3; });
    EXPECT_EQ(early.scenes, (std::vector<std::string>{"Study"}));
    EXPECT_EQ(early.journal, (Journal{"spawn", "score 40", "say while you load 0"}));

    Peer& late = AddGuest("late");
    late.sceneLoadFrames = 8;
    ASSERT_TRUE(late.manager.StartClient());
    token.score = 41; // may reach the late guest before or after it connects
    RunUntil([&] { return late.FindToken(token.NetworkObjectId()) != nullptr; });
    const Token& copy = *late.FindToken(token.NetworkObjectId());
    EXPECT_EQ(late.scenes, (std::vector<std::string>{"Study"}));
    // The value is 41 whether the change came as a message of its own or was already in the object
    // when it was sent.
    EXPECT_EQ(copy.score, 41);
    EXPECT_EQ(copy.OwnerClientId(), 1U);
    EXPECT_EQ(late.journal.front(), "spawn") << "values came with the object, before the spawn hook";
    EXPECT_EQ(copy.spawns, 1);
}

TEST_F(Session, APlayerObjectOutlivesItsOwnersDisconnectionAndChangesOwner)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& ada = Connect("ada");
    std::vector<ClientId> gone;
    QObject::connect(&host.manager, &NetworkManager::ClientDisconnected, &host.roots,
                     [&](ClientId client) { gone.push_back(client); });
    Token& token = SpawnToken(1);
    RunUntil([&] { return ada.FindToken(token.NetworkObjectId()) != nullptr; });

    relay.Cut(static_cast<MemoryRelay::Port&>(*ada.manager.GetTransport()));
    RunUntil([&] { return !gone.empty(); });
    EXPECT_EQ(gone, (std::vector<ClientId>{1}));
    EXPECT_FALSE(ada.manager.IsListening());
    EXPECT_EQ(ada.manager.LastEnd(), TransportEnd::Failed);
    // The host keeps the very same object, and its owner is still 1, although no client with that
    // id is connected any more.
    ASSERT_EQ(host.FindToken(token.NetworkObjectId()), &token);
    EXPECT_EQ(token.OwnerClientId(), 1U);

    // The same player comes back on a new port as client 2, so the token, still owned by 1, is not
    // hers until its owner is changed.
    Peer& back = Connect("ada");
    token.GetNetworkObject()->ChangeOwnership(back.manager.LocalClientId());
    RunUntil([&] {
        const Token* copy = back.FindToken(token.NetworkObjectId());
        return copy && copy->IsOwner();
    });
}

TEST_F(Session, NamedMessagesNameTheirSenderAndOneThatDoesNotReadHarmsNothing)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& ada = Connect("ada");
    std::vector<std::pair<ClientId, QString>> heard;
    host.manager.CustomMessaging().RegisterNamedMessageHandler(
        "LobbyAuthId", [&](ClientId from, WireReader& in) { heard.emplace_back(from, in.ReadText()); });
    int pings = 0;
    // The host needs the handler too, since ConnectedClientsIds includes it: one send makes two
    // pings, one of them at once.
    for (Peer* peer : {&host, &ada}) {
        peer->manager.CustomMessaging().RegisterNamedMessageHandler("LobbyPingUpdate", [&](ClientId, WireReader& in) {
            in.ReadInt32();
            ++pings;
        });
    }

    WireWriter id;
    id.WriteText("player-ada");
    ada.manager.CustomMessaging().SendNamedMessage("LobbyAuthId", 0, id);
    WireWriter empty;
    ada.manager.CustomMessaging().SendNamedMessage("LobbyAuthId", 0, empty); // too short to read
    // A good message after the bad one shows that the handler stays registered and the sender
    // connected.
    ada.manager.CustomMessaging().SendNamedMessage("LobbyAuthId", 0, id);

    WireWriter table;
    table.WriteInt32(0);
    host.manager.CustomMessaging().SendNamedMessage("LobbyPingUpdate", host.manager.ConnectedClientsIds(), table);
    EXPECT_EQ(pings, 1) << "the host hears its own message at once";

    // In time for the message that cannot be read, although that was sent above: it is still
    // queued, and the host reads it within RunUntil.
    const LogRecorder log;
    RunUntil([&] { return heard.size() == 2 && pings == 2; });
    EXPECT_EQ(heard[0], (std::pair<ClientId, QString>{1, "player-ada"}));
    EXPECT_EQ(heard[1], heard[0]);
    EXPECT_EQ(log.Lines().size(), 1U);
}

TEST_F(Session, MessagesThatDoNotReadAreDroppedAndTheSessionGoesOn)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& ada = Connect("ada");
    Token& token = SpawnToken(1);
    RunUntil([&] { return ada.FindToken(token.NetworkObjectId()) != nullptr; });
    auto& port = static_cast<MemoryRelay::Port&>(*ada.manager.GetTransport());

    const LogRecorder log;
    // The lengths are given because one of these holds a zero byte, at which a plain C string
    // would end.
    for (const QByteArray& junk :
         {QByteArray(), QByteArray("\x08", 1), QByteArray("\x08\x11\x00\xb3\x2c\x7d", 6),
          QByteArray("\x09\xff\xff\xff\xff", 5), QByteArray("\x01\x11", 2), QByteArray("\xee", 1)})
        port.Inject(junk);
    // Sent through the same port after the junk, so when the score reaches 3 the host has been
    // through all six pieces.
    ada.FindToken(token.NetworkObjectId())->AddServerRpc(3);
    RunUntil([&] { return token.score == 3; });
    EXPECT_GE(log.Lines().size(), 4U);
    EXPECT_EQ(host.manager.ConnectedClientsIds().size(), 2U);
}

TEST_F(Session, AHostThatShutsDownStopsAsServerThenAsClientAndItsGuestsHearTheHostLeft)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& ada = Connect("ada");
    Token& token = SpawnToken(1);
    RunUntil([&] { return ada.FindToken(token.NetworkObjectId()) != nullptr; });
    // A QPointer turns null when its object is deleted, which the check near the end relies on.
    const QPointer<Token> adas = ada.FindToken(token.NetworkObjectId());

    std::vector<std::string> events;
    QObject::connect(&host.manager, &NetworkManager::ServerStopped, &host.roots, [&](bool wasHost) {
        events.emplace_back(wasHost ? "server stopped, was host" : "server stopped");
    });
    QObject::connect(&host.manager, &NetworkManager::ClientStopped, &host.roots, [&](bool wasHost) {
        events.emplace_back(wasHost ? "client stopped, was host" : "client stopped");
    });
    QObject::connect(&ada.manager, &NetworkManager::ClientStopped, &ada.roots,
                     [&](bool wasHost) { events.emplace_back(wasHost ? "guest stopped, was host" : "guest stopped"); });

    token.SayClientRpc("goodbye", {});
    host.manager.Shutdown();
    // No frame has run since Shutdown, so both of the host's signals came from within that call;
    // the guest's needs the relay.
    EXPECT_EQ(events, (std::vector<std::string>{"server stopped, was host", "client stopped, was host"}));
    EXPECT_EQ(token.despawns, 1);
    RunUntil([&] { return events.size() == 3; });
    EXPECT_EQ(events.back(), "guest stopped");
    EXPECT_EQ(ada.manager.LastEnd(), TransportEnd::HostLeft);
    EXPECT_EQ(ada.journal.back(), "say goodbye 0") << "what was sent before the end is delivered";
    Run(2);
    EXPECT_TRUE(adas.isNull()) << "objects made from prefabs go with the session";
    host.manager.Shutdown(); // a second time does nothing
    EXPECT_EQ(events.size(), 3U);
}

TEST_F(Session, AKickedGuestHearsWhyAndTheHostForgetsIt)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& ada = Connect("ada");
    host.manager.DisconnectClient(1);
    // Checked before any frame runs: the host drops the guest at once, while the guest learns of
    // it through the relay.
    EXPECT_EQ(host.manager.ConnectedClientsIds(), (std::vector<ClientId>{0}));
    RunUntil([&] { return !ada.manager.IsListening(); });
    EXPECT_EQ(ada.manager.LastEnd(), TransportEnd::DisconnectedByHost);
}

TEST_F(Session, AGuestHearsNothingOfTheSessionUntilApprovedAndARefusedOneIsSentAway)
{
    std::vector<QString> asked;
    // The name is taken by value because the coroutine reads it again after the wait, when a
    // referenced argument could be gone.
    host.manager.SetConnectionApproval([&](ClientId, QString playerId) -> Task<bool> {
        asked.push_back(playerId);
        co_await Wait(0.5s); // as long as a question to the lobby's server takes
        co_return playerId == "ada";
    });
    ASSERT_TRUE(host.manager.StartHost());
    ASSERT_TRUE(host.manager.SceneManager().LoadScene("Study"));
    Token& token = SpawnToken(0);
    std::vector<ClientId> heard;
    std::vector<ClientId> connected;
    host.manager.CustomMessaging().RegisterNamedMessageHandler(
        "LobbyAuthId", [&](ClientId from, WireReader&) { heard.push_back(from); });
    QObject::connect(&host.manager, &NetworkManager::ClientConnected, &host.roots,
                     [&](ClientId client) { connected.push_back(client); });

    Peer& ada = AddGuest("ada");
    Peer& eve = AddGuest("eve");
    ASSERT_TRUE(ada.manager.StartClient());
    ASSERT_TRUE(eve.manager.StartClient());
    // Enough for both guests to reach the host, while their approvals are still waiting.
    Run(3);
    // Eve's port says who it claims to be, as if it had been let in.
    WireWriter claim;
    claim.WriteByte(9);
    claim.WriteText("LobbyAuthId");
    claim.WriteText("eve");
    static_cast<MemoryRelay::Port&>(*eve.manager.GetTransport())
        .Inject(QByteArray(claim.Bytes().data(), static_cast<qsizetype>(claim.Bytes().size())));
    Run(3);
    EXPECT_EQ(asked, (std::vector<QString>{"ada", "eve"}));
    EXPECT_FALSE(ada.manager.IsConnectedClient()) << "nothing before the answer";
    EXPECT_TRUE(ada.scenes.empty());
    EXPECT_EQ(host.manager.ConnectedClientsIds(), (std::vector<ClientId>{0}));
    EXPECT_TRUE(heard.empty()) << "what a guest sends before it is let in is dropped";

    // Waits for both outcomes, as the two approvals run side by side: ada gets the token and eve
    // is disconnected.
    RunUntil([&] { return ada.FindToken(token.NetworkObjectId()) && !eve.manager.IsListening(); });
    EXPECT_EQ(host.manager.ConnectedClientsIds(), (std::vector<ClientId>{0, 1}));
    EXPECT_EQ(connected, (std::vector<ClientId>{1}));
    EXPECT_EQ(eve.manager.LastEnd(), TransportEnd::DisconnectedByHost);
    EXPECT_FALSE(eve.manager.IsConnectedClient());
    EXPECT_TRUE(eve.scenes.empty()) << "a refused guest gets no scene";
    EXPECT_EQ(eve.manager.FindObject(token.NetworkObjectId()), nullptr) << "nor any object";
    // Eve was client 2, and the host keeps no name for a guest it refused.
    EXPECT_TRUE(host.manager.PlayerIdOf(2).isEmpty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(Session, AnApprovalThatComesTooLateLetsNobodyIn)
{
    // Counts the approvals that ran to their end; one that is stopped while it waits adds nothing.
    int answers = 0;
    host.manager.SetConnectionApproval([&](ClientId, QString) -> Task<bool> {
        co_await Wait(0.5s);
        ++answers;
        co_return true;
    });
    // Leaves the guest in the middle of its approval: three frames are enough to ask and too few
    // for an answer. The return type is spelled out because the lambda would otherwise return a
    // Peer by value.
    const auto waitingGuest = [&](const QString& playerId) -> Peer& {
        Peer& guest = AddGuest(playerId);
        EXPECT_TRUE(guest.manager.StartClient());
        Run(3);
        return guest;
    };
    ASSERT_TRUE(host.manager.StartHost());
    std::vector<ClientId> connected;
    QObject::connect(&host.manager, &NetworkManager::ClientConnected, &host.roots,
                     [&](ClientId client) { connected.push_back(client); });

    // One leaves, one is sent away by the host, while their approvals run.
    Peer& leaving = waitingGuest("ada");
    relay.Cut(static_cast<MemoryRelay::Port&>(*leaving.manager.GetTransport()));
    Peer& sentAway = waitingGuest("bob");
    host.manager.DisconnectClient(2);
    // Both approvals run on and say yes although their guests are gone, so the empty list below
    // shows that these answers were ignored.
    RunUntil([&] { return answers == 2 && !sentAway.manager.IsListening(); });
    Run(3);
    EXPECT_EQ(sentAway.manager.LastEnd(), TransportEnd::DisconnectedByHost);
    EXPECT_TRUE(connected.empty());

    // A new approval refuses those the old one had not answered; a stop forgets them.
    Peer& pending = waitingGuest("cleo");
    // Taking the approval away counts as a new one: cleo is refused, not let in because nobody
    // asks any more.
    host.manager.SetConnectionApproval({});
    RunUntil([&] { return !pending.manager.IsListening(); });
    EXPECT_EQ(pending.manager.LastEnd(), TransportEnd::DisconnectedByHost);
    host.manager.SetConnectionApproval([&](ClientId, QString) -> Task<bool> {
        co_await Wait(0.5s);
        ++answers;
        co_return true;
    });
    waitingGuest("dan");
    host.manager.Shutdown();
    // Gives dan's approval time to come back if it were still running. The two answers counted are
    // those for ada and bob.
    Run(60);
    EXPECT_EQ(answers, 2) << "the stop ended the approval where it waited";
    EXPECT_TRUE(connected.empty());
}

TEST_F(Session, AnObjectThatTheHostDestroysGoesOnEveryPeer)
{
    ASSERT_TRUE(host.manager.StartHost());
    Peer& ada = Connect("ada");
    Token& token = SpawnToken(1);
    // Kept now, since the host's token cannot be asked for its id once it has been destroyed.
    const std::uint64_t id = token.NetworkObjectId();
    RunUntil([&] { return ada.FindToken(id) != nullptr; });
    const QPointer<Token> copy = ada.FindToken(id);

    // The manager is not called here: the end of the object itself has to make the host forget it
    // and take the copies away from the guests.
    Component::Destroy(token.GetNetworkObject()->Root());
    RunUntil([&] { return copy.isNull(); });
    EXPECT_EQ(host.manager.FindObject(id), nullptr);
    EXPECT_EQ(copy, nullptr);
}

} // namespace
} // namespace brimlet::net::test
