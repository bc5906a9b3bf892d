#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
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

Routine LobbyScript::LeaveLobbyFlow()
{
    StopSequences();
    _joiningLobbyId.reset();
    _isAwaitingNewHost = false;
    NetworkDisconnectHandler::MarkIntentional();
    co_await UnsubscribeLobbyEventsAsync();
    co_await CleanupPresenceAsync();
    NetworkManagerSingleton::Reset();
    _hostLobby.reset();
    _isLobbyHost = false;
    _clientIdToAuthId.clear();
    _avatarCache.clear();
    ReturnToStartScreen();
}

void LobbyScript::ReturnToStartScreen()
{
    SetUIInLobby(false);
    HideLoading();
}

Routine LobbyScript::OnLobbyDeleted()
{
    StopSequences();
    _isAwaitingNewHost = false;
    NetworkManagerSingleton::Reset();
    co_await UnsubscribeLobbyEventsAsync();
    _hostLobby.reset();
    _isLobbyHost = false;
    _avatarCache.clear();
    ReturnToStartScreen();
}

void LobbyScript::OnClientStoppedHandler()
{
    if (IsDestroyed())
        return;
    // A guest who lost the host waits in the lobby for a new one (AwaitNewHost) and keeps polling for it.
    if (_isAwaitingNewHost)
        return;
    StopLobbyPolling();
    StopHeartbeat();
    StopPingBroadcast();
    _hostLobby.reset();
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

Routine LobbyScript::SafeLeaveLobby(std::string lobbyId)
{
    try {
        co_await Services::Online().Lobbies().RemovePlayer(lobbyId, OwnId().toStdString());
    } catch (const std::exception&) {
        co_return;
    }
    co_await ForceLeaveAllJoinedLobbies();
}

Routine LobbyScript::ForceLeaveAllJoinedLobbies()
{
    std::vector<std::string> joined;
    try {
        joined = co_await Services::Online().Lobbies().GetJoinedLobbies();
    } catch (const std::exception&) {
        co_return;
    }
    for (const std::string& lobbyId : joined) {
        try {
            co_await Services::Online().Lobbies().RemovePlayer(lobbyId, OwnId().toStdString());
        } catch (const std::exception&) {
        }
    }
}

} // namespace brimlet
