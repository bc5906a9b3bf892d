// Who a host lets into its session: the members of its lobby on a real server, whoever the relay lets through. The
// relay here is one in memory, which vouches for any id it is given, as a server that checks nothing would.

#include "sessions/LobbyAdmission.h"

#include "platform/net/MemoryRelay.h"
#include "platform/online/OnlineServices.h"
#include "server/support/ServerProcess.h"
#include "support/Awaiting.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace brimlet {
namespace {

using net::test::MemoryRelay;

/// One peer of the session, with the scenes it was asked to load.
struct Peer {
    explicit Peer(net::Transport& transport)
    {
        manager.SetTransport(&transport);
        manager.SceneManager().SetLoader([this](const QString& scene, std::function<void()> loaded) {
            scenes.push_back(scene);
            loaded();
        });
    }

    net::NetworkManager manager;
    std::vector<QString> scenes;
};

class Admission : public testing::Test {
protected:
    Admission()
    {
        SignIn(hostServices);
        lobby = Await(hostServices.Lobbies().CreateLobby(
            {.name = "MyLobby", .maxPlayers = 4, .isPrivate = true, .data = {}}, {}));
        EXPECT_TRUE(host.manager.StartHost());
        EXPECT_TRUE(host.manager.SceneManager().LoadScene("Study"));
    }

    void SignIn(online::OnlineServices& services) const
    {
        services.SetServerAddress(QUrl(QString("http://127.0.0.1:%1").arg(server.Port())));
        Await(services.Initialize("test"));
        Await(services.Auth().SignInAnonymously());
    }

    /// A player of its own, signed in and, when asked, a member of the lobby.
    online::OnlineServices& Player(bool joins)
    {
        online::OnlineServices& services = players.emplace_back();
        SignIn(services);
        if (joins)
            Await(services.Lobbies().JoinLobbyByCode(lobby.code, {}));
        return services;
    }

    static QString IdOf(online::OnlineServices& services) { return QString::fromStdString(services.Auth().PlayerId()); }

    /// A guest that reaches the relay as `playerId`, and what the host makes of it.
    Peer& Arrive(const QString& playerId)
    {
        Peer& guest = guests.emplace_back(relay.AddGuest(playerId));
        EXPECT_TRUE(guest.manager.StartClient());
        EXPECT_TRUE(StepUntil([&] { return guest.manager.IsConnectedClient() || !guest.manager.IsListening(); }));
        return guest;
    }

    static bool IsLetIn(const Peer& guest)
    {
        return guest.manager.IsConnectedClient() && guest.scenes == std::vector<QString>{"Study"};
    }

    static bool IsSentAway(const Peer& guest)
    {
        return !guest.manager.IsListening() && guest.manager.LastEnd() == net::TransportEnd::DisconnectedByHost &&
               guest.scenes.empty();
    }

    const server::test::ServerProcess server;
    online::OnlineServices hostServices;
    std::deque<online::OnlineServices> players;
    protocol::Lobby lobby;
    MemoryRelay relay;
    Peer host{relay.Host()};
    std::deque<Peer> guests;
    LobbyAdmission admission{host.manager, hostServices};
};

TEST_F(Admission, LetsInOnlyTheMembersOfTheLobbyAndNobodyBeforeItIsKnown)
{
    online::OnlineServices& ada = Player(true);
    online::OnlineServices& stranger = Player(false);
    EXPECT_TRUE(IsSentAway(Arrive(IdOf(ada)))) << "the lobby is not guarded yet";

    admission.Guard(Await(hostServices.Lobbies().GetLobby(lobby.id)));
    const struct {
        const char* who;
        QString playerId;
        bool isLetIn;
    } cases[] = {
        {"a member", IdOf(ada), true},
        {"a stranger who has the relay's code", IdOf(stranger), false},
        {"the host itself", IdOf(hostServices), false},
        {"nobody the relay knows", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        const Peer& guest = Arrive(c.playerId);
        EXPECT_EQ(IsLetIn(guest), c.isLetIn);
        EXPECT_EQ(IsSentAway(guest), !c.isLetIn);
    }
    EXPECT_EQ(host.manager.ConnectedClientsIds().size(), 2U);
}

TEST_F(Admission, AMemberWhoseJoinTheHostHasNotHeardOfIsLetInAfterAsking)
{
    const protocol::Lobby before = lobby;
    online::OnlineServices& ben = Player(true);
    // The change of the join has reached the host before anyone listened for it.
    Await(hostServices.Lobbies().GetJoinedLobbies());
    admission.Guard(before);
    EXPECT_EQ(admission.Members().size(), 1U);

    EXPECT_TRUE(IsLetIn(Arrive(IdOf(ben))));
    EXPECT_TRUE(IsSentAway(Arrive(IdOf(Player(false)))));
}

TEST_F(Admission, AMemberWhoIsRemovedOrLeavesIsCutAndRefusedWhenItComesBack)
{
    online::OnlineServices& ada = Player(true);
    online::OnlineServices& ben = Player(true);
    online::OnlineServices& cleo = Player(true);
    admission.Guard(Await(hostServices.Lobbies().GetLobby(lobby.id)));
    Peer& adas = Arrive(IdOf(ada));
    Peer& bens = Arrive(IdOf(ben));
    Peer& cleos = Arrive(IdOf(cleo));
    ASSERT_TRUE(IsLetIn(adas) && IsLetIn(bens) && IsLetIn(cleos));

    Await(hostServices.Lobbies().RemovePlayer(lobby.id, ada.Auth().PlayerId())); // kicked
    Await(ben.Lobbies().RemovePlayer(lobby.id, ben.Auth().PlayerId()));          // gone by itself
    EXPECT_TRUE(StepUntil([&] { return !adas.manager.IsListening() && !bens.manager.IsListening(); }));
    EXPECT_EQ(adas.manager.LastEnd(), net::TransportEnd::DisconnectedByHost);
    EXPECT_EQ(bens.manager.LastEnd(), net::TransportEnd::DisconnectedByHost);
    EXPECT_TRUE(cleos.manager.IsConnectedClient());

    EXPECT_TRUE(IsSentAway(Arrive(IdOf(ada))));
    EXPECT_TRUE(IsSentAway(Arrive(IdOf(ben))));
    EXPECT_EQ(host.manager.ConnectedClientsIds().size(), 2U);

    // A new session of the host guards no lobby until it is told which.
    host.manager.Shutdown();
    ASSERT_TRUE(host.manager.StartHost());
    EXPECT_TRUE(IsSentAway(Arrive(IdOf(cleo))));
}

} // namespace
} // namespace brimlet
