/*
 * Holds the ids of the guarded lobby's members and compares guests with them when they connect and
 * again whenever the lobby changes. Guard sets the lobby and starts Listen, whose events arrive in
 * TakeMembers, and that in turn cuts connected clients who are missing from the new list. Approve
 * asks the lobby service itself about an id it does not know. The lobby can change during a wait,
 * so Listen and Approve compare their lobby's id with _lobbyId afterwards.
 */
#include "sessions/LobbyAdmission.h"

#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "platform/engine/Log.h"
#include "platform/online/OnlineServices.h"

namespace brimlet {

LobbyAdmission::LobbyAdmission(net::NetworkManager& manager, online::OnlineServices& services)
    : _manager(&manager), _services(services)
{
    manager.SetConnectionApproval(
        [this](net::ClientId client, QString playerId) { return Approve(client, std::move(playerId)); });
    connect(&manager, &net::NetworkManager::ServerStopped, this, &LobbyAdmission::Forget);
}

LobbyAdmission::~LobbyAdmission()
{
    // The callback holds a pointer to this object, so it must not outlive it. When the manager
    // itself is being destroyed and deletes its children, the QPointer is already null.
    if (_manager)
        _manager->SetConnectionApproval({});
}

LobbyAdmission* LobbyAdmission::ForSession()
{
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager)
        return nullptr;
    if (auto* admission = manager->findChild<LobbyAdmission*>(QString(), Qt::FindDirectChildrenOnly))
        return admission;
    auto* admission = new LobbyAdmission(*manager, Services::Online());
    // As a child of the manager it is found by the next call and deleted along with the manager.
    admission->setParent(manager);
    return admission;
}

void LobbyAdmission::Guard(std::optional<protocol::Lobby> lobby)
{
    // The previous lobby's listener stops before the id changes, so that it has no part in the new
    // lobby.
    _routines.StopAll();
    _events.Unsubscribe();
    // Set before TakeMembers runs, since that ignores a lobby with any other id.
    _lobbyId = lobby ? lobby->id : std::string();
    _members.clear();
    if (!lobby) {
        // The set is empty by now, so on a server this disconnects every client but the local one.
        CutStrangers();
        return;
    }
    TakeMembers(*lobby);
    _routines.Start(Listen(_lobbyId));
}

Routine LobbyAdmission::Listen(std::string lobbyId)
{
    online::LobbyEventCallbacks callbacks{
        .lobbyChanged = [this](const protocol::Lobby& lobby) { TakeMembers(lobby); },
        .lobbyDeleted =
            [this] {
                _members.clear();
                CutStrangers();
            },
        .kickedFromLobby = {},
    };
    online::LobbyEvents events;
    try {
        events = co_await _services.Lobbies().SubscribeToLobbyEvents(lobbyId, std::move(callbacks));
    } catch (const std::exception& failure) {
        // Each guest that is not known yet still makes the lobby be asked for again.
        Log::Warning(QStringLiteral("[Lobby] The host hears no changes of its lobby: %1").arg(failure.what()));
        co_return;
    }
    // If another lobby was guarded during the wait, this subscription must not replace the one
    // that belongs to it.
    if (lobbyId == _lobbyId)
        _events = std::move(events);
}

Task<bool> LobbyAdmission::Approve(net::ClientId client, QString playerId)
{
    // The host's own id is in the member set, so without this check a guest that shows it would be
    // let in.
    if (playerId.isEmpty() || playerId == OwnId() || _lobbyId.empty())
        co_return false;
    if (_members.contains(playerId))
        co_return true;

    // A member who has just joined may reach the relay before its lobby's change reaches the host.
    const std::string lobbyId = _lobbyId;
    try {
        const protocol::Lobby lobby = co_await _services.Lobbies().GetLobby(lobbyId);
        if (lobbyId == _lobbyId)
            TakeMembers(lobby);
    } catch (const std::exception& failure) {
        Log::Warning(QStringLiteral("[Lobby] Could not ask who is in the lobby: %1").arg(failure.what()));
    }
    // The set is read again because the answer, or an event during the wait, may have added the
    // player. If the request failed and no event came, the guest is refused.
    const bool isMember = lobbyId == _lobbyId && _members.contains(playerId);
    if (!isMember)
        Log::Info(QStringLiteral("[Lobby] Client %1 is no member of the lobby and is sent away.").arg(client));
    co_return isMember;
}

void LobbyAdmission::TakeMembers(const protocol::Lobby& lobby)
{
    if (lobby.id != _lobbyId)
        return;
    _members.clear();
    for (const protocol::LobbyPlayer& player : lobby.players)
        _members.insert(QString::fromStdString(player.id));
    CutStrangers();
}

void LobbyAdmission::CutStrangers()
{
    if (!_manager || !_manager->IsServer())
        return;
    // A copy: each cut changes who is connected.
    const std::vector<net::ClientId> connected = _manager->ConnectedClientsIds();
    for (const net::ClientId client : connected) {
        // The host's own client is skipped, as it must stay connected even when the set is empty.
        if (client != _manager->LocalClientId() && !_members.contains(_manager->PlayerIdOf(client))) {
            Log::Info(QStringLiteral("[Lobby] Client %1 is no longer a member of the lobby.").arg(client));
            _manager->DisconnectClient(client);
        }
    }
}

void LobbyAdmission::Forget()
{
    _routines.StopAll();
    _events.Unsubscribe();
    _lobbyId.clear();
    // Nobody is cut here, since the server has already stopped.
    _members.clear();
}

QString LobbyAdmission::OwnId() const
{
    return QString::fromStdString(_services.Auth().PlayerId());
}

} // namespace brimlet
