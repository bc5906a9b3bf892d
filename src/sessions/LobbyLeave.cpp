#include "foundation/config/GameStrings.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "foundation/ui/ToastManager.h"
#include "sessions/LobbyScript.h"
#include "sessions/LobbyText.h"

namespace brimlet {

void LobbyScript::LeaveLobby()
{
    StartRoutine(LeaveLobbyFlow());
}

void LobbyScript::StopSequences()
{
    StopHeartbeat();
    StopLobbyPolling();
    StopReadyPulse();
}

bool LobbyScript::IsInLobby() const
{
    return _hostLobby || _joiningLobbyId || _recoveryRoutine.IsRunning();
}

void LobbyScript::ForgetLobby()
{
    StopSequences();
    StopPingBroadcast();
    _recoveryRoutine.Stop();
    _migrationRoutine.Stop();
    _joiningLobbyId.reset();
    disconnect(_authAnnouncement);
    disconnect(_clientStopped);
    _lobbyEvents.Unsubscribe();
    _hostLobby.reset();
    _isLobbyHost = false;
    _avatarCache.clear();
}

Routine LobbyScript::LeaveLobbyFlow()
{
    StopSequences();
    _recoveryRoutine.Stop();
    _migrationRoutine.Stop();
    _joiningLobbyId.reset();
    NetworkDisconnectHandler::MarkIntentional();
    co_await UnsubscribeLobbyEventsAsync();
    co_await CleanupPresenceAsync();
    NetworkManagerSingleton::Reset();
    ForgetLobby();
    _clientIdToAuthId.clear();
    ReturnToStartScreen();
}

void LobbyScript::ReturnToStartScreen()
{
    SetUIInLobby(false);
    HideLoading();
}

Routine LobbyScript::OnLobbyDeleted()
{
    // Once out of a lobby, nothing of it may bring the start screen back: the player may be in the next lobby by now,
    // or back in the start menu.
    if (!IsInLobby())
        co_return;
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    const bool hasSession = manager && manager->IsListening();
    ForgetLobby();
    ReturnToStartScreen();
    // The lobby is forgotten first, so that the stop is not taken for a host to wait for; the disconnect handler then
    // names it once. A session that had already dropped was the lobby's to tell.
    if (hasSession)
        NetworkManagerSingleton::Reset();
    else
        ToastManager::ShowWarning(Ui(GameStrings::ToastConnectionLost));
}

void LobbyScript::OnForcedReturn()
{
    if (!IsInLobby())
        return;
    // The session broke under this device, and the handler has said why. Its seat is given up, so that nobody waits for
    // a member that is not there, and a host's role passes on instead of the lobby ending for everyone.
    if (_hostLobby)
        StartRoutine(LeaveSeat(_hostLobby->id));
    ForgetLobby();
    ReturnToStartScreen();
}

void LobbyScript::OnClientStoppedHandler()
{
    if (IsDestroyed())
        return;
    // A guest that is on its way into the lobby, or back to its host, goes on by itself.
    if (_joiningLobbyId || _recoveryRoutine.IsRunning())
        return;
    StopLobbyPolling();
    StopHeartbeat();
    StopPingBroadcast();
}

Task<void> LobbyScript::LeaveSeat(std::string lobbyId)
{
    try {
        co_await Services::Online().Lobbies().RemovePlayer(lobbyId, OwnId().toStdString());
    } catch (const std::exception&) {
        // Gone already, or unreachable: the service then removes the absent member by itself.
    }
}

Routine LobbyScript::UnsubscribeLobbyEventsAsync()
{
    _lobbyEvents.Unsubscribe();
    co_return;
}

Routine LobbyScript::CleanupPresenceAsync()
{
    if (!_hostLobby)
        co_return;
    try {
        online::LobbyService& lobbies = Services::Online().Lobbies();
        if (_isLobbyHost)
            co_await lobbies.DeleteLobby(_hostLobby->id);
        else
            co_await lobbies.RemovePlayer(_hostLobby->id, OwnId().toStdString());
    } catch (const std::exception&) {
        // Leaving ends on the start screen whatever the service says.
    }
}

// A leave over a slow link can still be on its way when the player joins a lobby again, maybe the same one: from then
// on, the leave would undo the newer membership, so it stops.

Routine LobbyScript::SafeLeaveLobby(std::string lobbyId)
{
    const std::uint64_t joinsBefore = _joinsBegun;
    try {
        co_await Services::Online().Lobbies().RemovePlayer(lobbyId, OwnId().toStdString());
    } catch (const std::exception&) {
        co_return;
    }
    if (_joinsBegun == joinsBefore)
        co_await ForceLeaveAllJoinedLobbies();
}

Routine LobbyScript::ForceLeaveAllJoinedLobbies()
{
    const std::uint64_t joinsBefore = _joinsBegun;
    std::vector<std::string> joined;
    try {
        joined = co_await Services::Online().Lobbies().GetJoinedLobbies();
    } catch (const std::exception&) {
        co_return;
    }
    for (const std::string& lobbyId : joined) {
        if (_joinsBegun != joinsBefore)
            co_return;
        try {
            co_await Services::Online().Lobbies().RemovePlayer(lobbyId, OwnId().toStdString());
        } catch (const std::exception&) {
        }
    }
}

} // namespace brimlet
