// Who gets into an online session, through a real server: a stranger who read the relay's code while the lobby was
// open, a member who comes during the match, a guest who has become host and what its guests may tell it, and the
// pings of members who have gone.

#include "journeys/OnlineDevice.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/RelayTransport.h"
#include "platform/online/OnlineServices.h"
#include "sessions/LobbyMessages.h"
#include "support/Awaiting.h"

#include <QRectF>

namespace brimlet {
namespace {

using server::test::ServerProcess;

/// A player in the test's own process, with no game around it: it signs in, may join a lobby, and reaches a host's
/// session through the relay with a session of its own that loads no scene.
struct BarePlayer {
    explicit BarePlayer(const ServerProcess& server)
    {
        services.SetServerAddress(QUrl(QString("http://127.0.0.1:%1").arg(DelayProxy::RouteTo(server.Port()))));
        Await(services.Initialize("bare"));
        Await(services.Auth().SignInAnonymously());
        manager.SetTransport(&transport);
        manager.SceneManager().SetLoader([this](const QString& scene, std::function<void()> loaded) {
            scenes.push_back(scene);
            loaded();
        });
        QObject::connect(&transport, &net::Transport::Started, &roots, [this] { wasWelcomed = true; });
    }

    QString Id() { return QString::fromStdString(services.Auth().PlayerId()); }

    /// Goes for the session of the relay's code until it is in or out, and tells whether the server let it try.
    bool Reach(const std::string& joinCode)
    {
        try {
            const online::RelayAllocation allocation = Await(services.Relay().Join(joinCode));
            transport.SetRelayServerData(allocation.serverData.url, allocation.serverData.token);
        } catch (const online::ServiceError&) {
            return false;
        }
        EXPECT_TRUE(manager.StartClient());
        EXPECT_TRUE(StepUntil([&] { return manager.IsConnectedClient() || !manager.IsListening(); }));
        return true;
    }

    void Send(const QString& message, const net::WireWriter& payload)
    {
        manager.CustomMessaging().SendNamedMessage(message, net::kServerClientId, payload);
    }

    online::OnlineServices services;
    QObject roots;
    net::RelayTransport transport;
    net::NetworkManager manager;
    std::vector<QString> scenes;
    bool wasWelcomed = false;
};

std::string JoinCodeOf(const protocol::Lobby& lobby)
{
    const auto found = lobby.data.find("joinCode");
    return found == lobby.data.end() ? std::string() : found->second.value;
}

/// Waits on a game while the players of this process keep their sockets alive.
void WaitStepping(DrivenGame& game, const QString& what, const std::function<bool()>& condition)
{
    game.WaitUntil(what, [&] {
        Step();
        return condition();
    });
}

/// The ping that the row of a lobby member shows, or nothing.
std::string PingShown(DrivenGame& game, const QString& playerId)
{
    const QJsonArray items = game.Do("list").value("items").toArray();
    const auto rectOf = [](const QJsonValue& item) {
        const QJsonArray rect = item["rect"].toArray();
        return QRectF(rect[0].toDouble(), rect[1].toDouble(), rect[2].toDouble(), rect[3].toDouble());
    };
    QRectF row;
    for (const QJsonValue item : items) {
        if (item["name"].toString() == "playerRow_" + playerId)
            row = rectOf(item);
    }
    for (const QJsonValue item : items) {
        if (item["name"].toString() == "pingText" && row.contains(rectOf(item).center()))
            return item["text"].toString().toStdString();
    }
    return {};
}

TEST(AdmissionJourney, AStrangerWhoReadTheRelayCodeIsNeverSeatedWhileTheGuestAndALateMemberAre)
{
    ServerProcess server;
    OnlineDevice ana(server, "Ana");
    ana.OpenMultiplayer();
    const QString code = ana.CreateLobby([&] { ana.SetField("maxPlayersInput", 3); });

    // While the lobby is open, anyone signed in reads its relay code, as quick join must.
    ana.game.Click("ToggleLobbyLock");
    ana.game.WaitUntil("the lobby is open", [&] { return ana.Toast() == "The lobby is open: anyone can join."; });
    BarePlayer stranger(server);
    const std::vector<protocol::Lobby> listed = Await(stranger.services.Lobbies().QueryLobbies(
        {.count = 10, .minAvailableSlots = 1, .dataEquals = {{"gameMode", "0"}}}));
    ASSERT_EQ(listed.size(), 1U);
    const std::string joinCode = JoinCodeOf(listed.front());
    ASSERT_FALSE(joinCode.empty());
    ana.game.Click("ToggleLobbyLock");
    ana.game.WaitUntil("the lobby is locked again",
                       [&] { return ana.Toast() == "The lobby is private: only players with the code can join."; });

    OnlineDevice ben(server, "Ben");
    ben.OpenMultiplayer();
    ben.JoinByCode(code);
    ben.game.WaitUntilClickable("readyButton");
    ben.game.Click("readyButton");
    ana.game.WaitUntilClickable("startButton");
    ana.game.Click("startButton");
    for (OnlineDevice* device : {&ana, &ben})
        device->game.WaitUntil("the match runs", [&] { return device->game.Scene() == "Study"; });

    const auto seats = [&] {
        QStringList names;
        for (const QJsonValue player : ana.game.Do("study").value("study")["players"].toArray())
            names.append(player["name"].toString());
        return names;
    };
    // Far from the server, Ben's name comes to the host a while after his seat.
    ana.game.WaitUntil("the host knows who sits at the table", [&] { return seats() == QStringList{"Ana", "Ben"}; });
    if (stranger.Reach(joinCode)) {
        EXPECT_FALSE(stranger.manager.IsConnectedClient());
        EXPECT_EQ(stranger.manager.LastEnd(), net::TransportEnd::DisconnectedByHost);
        EXPECT_TRUE(stranger.scenes.empty()) << "a stranger gets no scene, no object and no id";
    }
    EXPECT_EQ(seats(), (QStringList{"Ana", "Ben"}));

    // A member who joins during the match is let in, though the menu that made the lobby is gone.
    BarePlayer member(server);
    const protocol::Lobby joined = Await(member.services.Lobbies().JoinLobbyByCode(code.toStdString(), {}));
    ASSERT_TRUE(member.Reach(JoinCodeOf(joined)));
    EXPECT_TRUE(member.manager.IsConnectedClient());
    // The scene follows the approval, and may come a moment later.
    EXPECT_TRUE(StepUntil([&] { return !member.scenes.empty(); }));
    EXPECT_EQ(member.scenes, (std::vector<QString>{"Study"}));
    WaitStepping(ana.game, "the member has a seat", [&] { return seats().size() == 3; });

    // Every seat is taken: the relay has no place for another guest at all.
    BarePlayer latecomer(server);
    if (latecomer.Reach(joinCode)) {
        EXPECT_FALSE(latecomer.wasWelcomed) << "a lobby of three seats has room for two guests";
    }
    EXPECT_EQ(seats().size(), 3);
}

TEST(AdmissionJourney, AGuestWhoBecomesHostTakesNoLobbyMessagesFromGuestsAndGoneMembersLoseTheirPings)
{
    ServerProcess server;
    OnlineDevice ben(server, "Ben");
    ben.OpenMultiplayer();
    BarePlayer first(server);
    const online::RelayAllocation allocation = Await(first.services.Relay().Allocate(3));
    const std::string firstCode = Await(first.services.Relay().GetJoinCode(allocation.allocationId));
    first.transport.SetRelayServerData(allocation.serverData.url, allocation.serverData.token);
    ASSERT_TRUE(first.manager.StartHost());
    using protocol::Visibility;
    const protocol::Lobby lobby = Await(first.services.Lobbies().CreateLobby(
        {.name = "MyLobby",
         .maxPlayers = 4,
         .isPrivate = true,
         .data = {{"joinCode", {firstCode, Visibility::Public}}, {"gameMode", {"0", Visibility::Public}}}},
        {}));

    ben.JoinByCode(QString::fromStdString(lobby.code));
    WaitStepping(ben.game, "Ben is a guest", [&] { return ben.game.IsClickable("readyButton"); });
    BarePlayer forger(server);
    BarePlayer absent(server); // a member who never comes to the session
    for (BarePlayer* member : {&forger, &absent})
        Await(member->services.Lobbies().JoinLobbyByCode(lobby.code, {}));

    // The first host goes; Ben, the longest in the lobby, hosts a session of its own.
    first.manager.Shutdown();
    WaitStepping(ben.game, "Ben has lost the host",
                 [&] { return ben.game.Log().contains("[Network] The connection to the host ended."); });
    Await(first.services.Lobbies().RemovePlayer(lobby.id, first.services.Auth().PlayerId()));
    WaitStepping(ben.game, "Ben hosts", [&] { return ben.game.IsShown("startButton"); });
    std::string newCode;
    int steps = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (steps++ % 25 == 0) // within the server's patience with questions
            newCode = JoinCodeOf(Await(forger.services.Lobbies().GetLobby(lobby.id)));
        return !newCode.empty() && newCode != firstCode;
    }));
    ASSERT_TRUE(forger.Reach(newCode));
    ASSERT_TRUE(forger.manager.IsConnectedClient());

    // A member tells the host what only a host tells: pings, and that the host is being kicked.
    forger.Send(LobbyMessages::PingUpdateMsg, LobbyMessages::WritePingUpdate({{absent.Id(), 4242}}));
    forger.Send(LobbyMessages::KickMsgName, net::WireWriter(0));
    forger.Send(LobbyMessages::AuthIdMsgName, LobbyMessages::WriteAuthId(forger.Id()));
    OnlineDevice cleo(server, "Cleo");
    cleo.OpenMultiplayer();
    cleo.JoinByCode(QString::fromStdString(lobby.code));
    WaitStepping(cleo.game, "Cleo is a guest", [&] { return cleo.game.IsClickable("readyButton"); });
    for (OnlineDevice* device : {&ben, &cleo}) {
        WaitStepping(device->game, "the forger's own ping is shown",
                     [&] { return !PingShown(device->game, forger.Id()).empty(); });
        EXPECT_EQ(PingShown(device->game, absent.Id()), "") << device->name.toStdString();
    }
    EXPECT_TRUE(ben.game.IsShown("startButton"));
    EXPECT_TRUE(forger.manager.IsConnectedClient());

    // The forger leaves the session but stays in the lobby: its ping goes from every row.
    forger.manager.Shutdown();
    for (OnlineDevice* device : {&ben, &cleo})
        WaitStepping(device->game, "the gone member's ping has gone",
                     [&] { return PingShown(device->game, forger.Id()).empty(); });
}

} // namespace
} // namespace brimlet
