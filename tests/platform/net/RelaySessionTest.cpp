// A session of three players through the real relay of brimlet-server: who is who, a guest that comes late, round
// trips, a kick and the end of the host.

#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkVariable.h"
#include "platform/net/RelayTransport.h"
#include "platform/net/Rpc.h"
#include "platform/online/OnlineServices.h"
#include "server/support/ServerProcess.h"
#include "support/Awaiting.h"

#include <gtest/gtest.h>

#include <deque>

namespace brimlet::net {
namespace {

// Takes one session from sign-in to its end against a ServerProcess. The host allocates a relay,
// gets its join code and opens a lobby before any guest can enter by the two codes; a Counter then
// shows that values and calls get through. The steps build on one another: client ids 1 and 2
// follow from the order of joining, and bob has to join after the total has become 20 to prove
// that a late guest receives it. Waiting goes through Await and StepUntil.
class Counter : public NetworkBehaviour {
public:
    NetworkVariable<std::int32_t> total{this, "total", 0};
    ServerRpc<std::int32_t> AddServerRpc{this, 3897542893, &Counter::OnAdd};

private:
    void OnAdd(std::int32_t amount) { total = total + amount; }
};

/// One player: signed in with its own services, and with a manager on its own relay transport.
struct Player {
    explicit Player(int port)
    {
        services.SetServerAddress(QUrl(QString("http://127.0.0.1:%1").arg(port)));
        Await(services.Initialize("test"));
        Await(services.Auth().SignInAnonymously());
        manager.SetTransport(&transport);
        // Each player registers the same name, so that a guest can build its own copy of what the
        // host spawns.
        manager.RegisterPrefab("Counter", [this] {
            auto* root = new QObject(&roots);
            Component::Create<NetworkObject>(root)->SetPrefab("Counter");
            Component::Create<Counter>(root);
            return root;
        });
        // There is no scene to load here, so loading is reported as finished at once.
        manager.SceneManager().SetLoader([](const QString&, std::function<void()> loaded) { loaded(); });
    }

    void Use(const online::RelayAllocation& allocation)
    {
        transport.SetRelayServerData(allocation.serverData.url, allocation.serverData.token);
    }

    // Gives null until the object has arrived, which lets StepUntil poll it.
    Counter* Find(std::uint64_t id) const
    {
        const NetworkObject* object = manager.FindObject(id);
        return object ? object->Root()->findChild<Counter*>() : nullptr;
    }

    online::OnlineServices services;
    QObject roots;
    // Declared above manager, which is given its address, so the manager is destroyed first.
    RelayTransport transport;
    NetworkManager manager;
};

TEST(RelaySession, PlayersMeetThroughTheRealRelayAndKnowWhoIsWho)
{
    const server::test::ServerProcess server;
    Player host(server.Port());
    const online::RelayAllocation allocation = Await(host.services.Relay().Allocate(3));
    const std::string joinCode = Await(host.services.Relay().GetJoinCode(allocation.allocationId));
    host.Use(allocation);
    const std::string code = Await(host.services.Lobbies().CreateLobby({.name = "Trio", .maxPlayers = 3}, {})).code;
    ASSERT_TRUE(host.manager.StartHost());
    ASSERT_TRUE(host.manager.SceneManager().LoadScene("Study"));

    // A deque leaves its elements in place when it grows, so the reference to ada still holds
    // after bob has joined.
    std::deque<Player> guests;
    const auto join = [&] {
        Player& guest = guests.emplace_back(server.Port());
        Await(guest.services.Lobbies().JoinLobbyByCode(code, {}));
        guest.Use(Await(guest.services.Relay().Join(joinCode)));
        EXPECT_TRUE(guest.manager.StartClient());
        EXPECT_TRUE(StepUntil([&] { return guest.manager.IsConnectedClient(); }));
        // A plain return would deduce a Player by value, which cannot be copied.
        return std::ref(guest);
    };

    Player& ada = join();
    EXPECT_EQ(ada.manager.LocalClientId(), 1U);
    EXPECT_EQ(host.manager.PlayerIdOf(1).toStdString(), ada.services.Auth().PlayerId())
        << "the relay, not the guest, says who it is";

    auto* root = new QObject(&host.roots);
    Component::Create<NetworkObject>(root)->SetPrefab("Counter");
    Counter& counter = *Component::Create<Counter>(root);
    // Client 1 is ada, so her AddServerRpc below is a call by the owner.
    host.manager.Spawn(*root->findChild<NetworkObject*>(), 1, true);
    ASSERT_TRUE(StepUntil([&] { return ada.Find(counter.NetworkObjectId()) != nullptr; }));
    ada.Find(counter.NetworkObjectId())->AddServerRpc(20);
    ASSERT_TRUE(StepUntil([&] { return counter.total == 20; }));

    Player& bob = join();
    ASSERT_TRUE(StepUntil([&] {
        const Counter* copy = bob.Find(counter.NetworkObjectId());
        return copy && copy->total == 20;
    })) << "a late guest gets the object and its value";
    EXPECT_FALSE(bob.Find(counter.NetworkObjectId())->IsOwner());

    // Polled, because a round trip has no length until an answer has come back.
    EXPECT_TRUE(StepUntil([&] { return host.transport.GetCurrentRtt(1) > 0 && ada.transport.GetCurrentRtt(0) > 0; }));

    // Client 2 is bob, the second to join; ada's connection has to survive this.
    host.manager.DisconnectClient(2);
    ASSERT_TRUE(StepUntil([&] { return !bob.manager.IsListening(); }));
    EXPECT_EQ(bob.manager.LastEnd(), TransportEnd::DisconnectedByHost);

    // This call may still be under way when the host shuts down; the test asks only that ada hears
    // why the session ended.
    ada.Find(counter.NetworkObjectId())->AddServerRpc(1);
    host.manager.Shutdown();
    ASSERT_TRUE(StepUntil([&] { return !ada.manager.IsListening(); }));
    EXPECT_EQ(ada.manager.LastEnd(), TransportEnd::HostLeft);
}

} // namespace
} // namespace brimlet::net
