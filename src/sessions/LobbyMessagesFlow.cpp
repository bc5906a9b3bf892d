/*
 * Keeps the members of a session informed of each other's identity, ping and avatar. A device
 * holds either the host's handlers or the guest's, and each registration function clears away what
 * the other role left behind. Guests announce their player id and avatar changes to the host; the
 * host records them in _clientIdToAuthId, passes the avatar changes on and sends out a ping table
 * at intervals. What arrives ends up in _playerPings and _avatarCache, and the player list is
 * refreshed from there.
 */
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "platform/engine/Waits.h"
#include "sessions/LobbyAdmission.h"
#include "sessions/LobbyMessages.h"
#include "sessions/LobbyScript.h"

namespace brimlet {

namespace {

bool IsServing()
{
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    return manager && manager->IsListening() && manager->IsServer();
}

/// Every connected client but the host's own and `except`.
std::vector<net::ClientId> GuestsBut(const net::NetworkManager& manager, std::optional<net::ClientId> except)
{
    std::vector<net::ClientId> guests;
    for (const net::ClientId client : manager.ConnectedClientsIds()) {
        // An empty `except` equals no id, so it leaves nobody out. With clients 0, 1 and 2
        // connected and 0 the local one, an `except` of 1 gives {2} and an empty one gives {1, 2}.
        if (client != manager.LocalClientId() && client != except)
            guests.push_back(client);
    }
    return guests;
}

} // namespace

// Sets up the whole host role, not just the handler it is named for. A migration calls it before
// it publishes the new join code, so that the handlers stand when the first guest arrives.
void LobbyScript::RegisterAuthIdHandler()
{
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager)
        return;
    // A device that was a guest keeps nothing of that role: its announcement to a host would register the guest's
    // handlers again with every guest that arrives.
    disconnect(_authAnnouncement);
    // Before the lobby of a creation exists, nobody is let in; a new host by migration guards the lobby it has.
    if (LobbyAdmission* admission = LobbyAdmission::ForSession())
        admission->Guard(_isLobbyHost ? _hostLobby : std::nullopt);
    net::CustomMessagingManager& messages = manager->CustomMessaging();
    // The session outlives the menu that made these handlers: a message that comes in a game finds no lobby.
    const QPointer<LobbyScript> self = this;
    messages.RegisterNamedMessageHandler(LobbyMessages::AuthIdMsgName,
                                         [self](net::ClientId sender, net::WireReader& payload) {
                                             if (self)
                                                 self->OnAuthId(sender, payload);
                                         });
    // On a host, a kick or a ping table counts only when it comes from the host itself; guests
    // have no say in either.
    messages.RegisterNamedMessageHandler(LobbyMessages::KickMsgName, [manager](net::ClientId sender, net::WireReader&) {
        if (sender == manager->LocalClientId())
            NetworkDisconnectHandler::MarkKicked();
    });
    messages.RegisterNamedMessageHandler(LobbyMessages::PingUpdateMsg,
                                         [self, manager](net::ClientId sender, net::WireReader& payload) {
                                             if (self && sender == manager->LocalClientId())
                                                 self->OnPingUpdate(payload);
                                         });
    messages.RegisterNamedMessageHandler(LobbyMessages::AvatarChangedMsg,
                                         [self](net::ClientId sender, net::WireReader& payload) {
                                             if (self)
                                                 self->OnAvatarChanged(sender, payload);
                                         });
    // Registering again replaces the connection instead of adding a second one.
    disconnect(_clientDisconnected);
    _clientDisconnected =
        connect(manager, &net::NetworkManager::ClientDisconnected, this, [this](net::ClientId client) {
            const auto gone = _clientIdToAuthId.find(client);
            if (gone == _clientIdToAuthId.end())
                return;
            // Copied before the erase, which ends the life of the entry that it comes from.
            const QString playerId = gone->second;
            _clientIdToAuthId.erase(gone);
            // A player who reconnects can briefly hold two connections. If clients 3 and 5 both
            // stand for one player, losing 3 keeps the ping, and losing 5 as well removes it.
            if (std::ranges::none_of(_clientIdToAuthId, [&](const auto& entry) { return entry.second == playerId; }))
                _playerPings.erase(playerId);
        });
}

// Runs each time the connection to the host comes up, just before this client announces its id.
// Registering a name again puts the guest's handler in place of the host's.
void LobbyScript::RegisterClientMessageHandlers()
{
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager)
        return;
    // Nothing of a host's role stays with a device that is a guest now.
    disconnect(_clientDisconnected);
    net::CustomMessagingManager& messages = manager->CustomMessaging();
    // Only a host records ids, so a device that used to host stops doing so here.
    messages.UnregisterNamedMessageHandler(LobbyMessages::AuthIdMsgName);
    // A guest takes lobby messages from its host alone, should these handlers ever run on a host.
    messages.RegisterNamedMessageHandler(LobbyMessages::KickMsgName, [](net::ClientId sender, net::WireReader&) {
        if (sender == net::kServerClientId)
            NetworkDisconnectHandler::MarkKicked();
    });
    const QPointer<LobbyScript> self = this;
    messages.RegisterNamedMessageHandler(LobbyMessages::PingUpdateMsg,
                                         [self](net::ClientId sender, net::WireReader& payload) {
                                             if (self && sender == net::kServerClientId)
                                                 self->OnPingUpdate(payload);
                                         });
    messages.RegisterNamedMessageHandler(LobbyMessages::AvatarChangedMsg,
                                         [self](net::ClientId sender, net::WireReader& payload) {
                                             if (self && sender == net::kServerClientId)
                                                 self->OnAvatarChanged(sender, payload);
                                         });
}

void LobbyScript::OnAuthId(net::ClientId sender, net::WireReader& payload)
{
    const QString claimed = payload.ReadText();
    // The relay vouches for who holds each connection; a claim to be someone else is not taken.
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    const QString vouched = manager ? manager->PlayerIdOf(sender) : QString();
    if (!vouched.isEmpty() && vouched != claimed)
        return;
    // Keyed by connection, so a repeated announcement overwrites its entry, while one player may
    // stand under several connections.
    _clientIdToAuthId[sender] = claimed;
}

void LobbyScript::OnPingUpdate(net::WireReader& payload)
{
    // The table is the whole of it: a member that it leaves out has gone from the session.
    _playerPings.clear();
    LobbyMessages::ReadPingUpdate(
        payload, [this](const QString& playerId, int milliseconds) { _playerPings[playerId] = milliseconds; });
    RefreshPlayerList();
}

void LobbyScript::OnAvatarChanged(net::ClientId sender, net::WireReader& payload)
{
    const LobbyMessages::AvatarChange change = LobbyMessages::ReadAvatarChanged(payload);
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager)
        return;
    // A host takes a change only from the connection registered for that very player, so one that
    // arrives before the sender's id is dropped. A guest skips this, since its handler has already
    // checked that the host is the sender.
    if (manager->IsServer()) {
        const auto registered = _clientIdToAuthId.find(sender);
        if (registered == _clientIdToAuthId.end() || registered->second != change.playerId)
            return;
    }
    _avatarCache[change.playerId] = change.avatarIndex;
    RefreshPlayerList();
    // The sender has its own change already. With guests 1, 2 and 3, a change from 2 goes on to 1
    // and 3.
    if (manager->IsServer())
        manager->CustomMessaging().SendNamedMessage(
            LobbyMessages::AvatarChangedMsg, GuestsBut(*manager, sender),
            LobbyMessages::WriteAvatarChanged(change.playerId, change.avatarIndex));
}

// A guest tells only the host, whose OnAvatarChanged passes it on; a host reaches the guests
// directly. Without a running session nothing is sent.
void LobbyScript::NotifyAvatarChanged(int avatarIndex)
{
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager || !manager->IsListening())
        return;
    try {
        const net::WireWriter payload = LobbyMessages::WriteAvatarChanged(OwnId(), avatarIndex);
        if (manager->IsServer())
            manager->CustomMessaging().SendNamedMessage(LobbyMessages::AvatarChangedMsg, GuestsBut(*manager, {}),
                                                        payload);
        else
            manager->CustomMessaging().SendNamedMessage(LobbyMessages::AvatarChangedMsg, net::kServerClientId, payload);
    } catch (const std::exception&) {
        // An id too long for the message: the lobby's own data still tells the others.
    }
}

void LobbyScript::StartPingBroadcast()
{
    // Stopping first keeps a repeated start from running two broadcasts. On a device that is not
    // serving, the stop is all that happens.
    StopPingBroadcast();
    if (IsServing())
        _pingRoutine = StartRoutine(PingBroadcast());
}

void LobbyScript::StopPingBroadcast()
{
    _pingRoutine.Stop();
}

Routine LobbyScript::PingBroadcast()
{
    while (IsServing()) {
        co_await Wait(kPingInterval);
        // The session may have ended during the pause. The code below uses the manager without a
        // null check and relies on this test, so no further wait may come between them.
        if (!IsServing())
            co_return;
        LobbyMessages::Pings pings;
        // Keeps one entry per player, the last value winning: 40 ms over one connection and then
        // 60 ms over another leave a single entry of 60.
        const auto add = [&pings](const QString& playerId, int milliseconds) {
            const auto same = std::ranges::find(pings, playerId, &std::pair<QString, int>::first);
            if (same != pings.end())
                same->second = milliseconds;
            else
                pings.emplace_back(playerId, milliseconds);
        };
        if (_hostLobby)
            add(QString::fromStdString(_hostLobby->hostId), 0);
        for (const auto& [client, playerId] : _clientIdToAuthId)
            add(playerId, _transport ? _transport->GetCurrentRtt(client) : 0);
        // The host takes over the same table that it sends, replacing the old one whole, so
        // members who have gone drop out here as they do on the guests.
        _playerPings = {pings.begin(), pings.end()};
        RefreshPlayerList();
        if (pings.empty())
            continue;
        try {
            NetworkManagerSingleton::Manager()->CustomMessaging().SendNamedMessage(
                LobbyMessages::PingUpdateMsg, NetworkManagerSingleton::Manager()->ConnectedClientsIds(),
                LobbyMessages::WritePingUpdate(pings));
        } catch (const std::exception&) {
            co_return; // a table too large for its message ends the broadcast
        }
    }
}

// Prefers a live measurement of this device's own link and falls back on the table for everyone
// else. On a guest with 40 ms to the host, its own row and the host's both show 40, while another
// guest's row shows what the host measured for that one. Zero stands both for the host's own row
// and for a ping that is not known.
int LobbyScript::GetPing(const QString& lobbyPlayerId) const
{
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager || !manager->IsListening())
        return 0;
    const QString own = OwnId();
    if (manager->IsServer() && lobbyPlayerId == own)
        return 0;
    // Comes before the table lookup because the table lists the host with 0, which is the host's
    // view and not this guest's.
    if (!manager->IsServer() &&
        (lobbyPlayerId == own || (_hostLobby && lobbyPlayerId.toStdString() == _hostLobby->hostId)))
        return _transport ? _transport->GetCurrentRtt(net::kServerClientId) : 0;
    if (const auto known = _playerPings.find(lobbyPlayerId); known != _playerPings.end())
        return known->second;
    if (!manager->IsServer())
        return 0;
    // A guest that has announced itself since the last broadcast is not in the table yet, so the
    // host measures its connection directly.
    for (const auto& [client, playerId] : _clientIdToAuthId) {
        if (playerId == lobbyPlayerId)
            return _transport ? _transport->GetCurrentRtt(client) : 0;
    }
    return 0;
}

} // namespace brimlet
