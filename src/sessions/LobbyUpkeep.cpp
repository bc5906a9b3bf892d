/*
 * Keeps the current lobby alive on the service and the local copy of it fresh, with two loops that
 * run while _hostLobby holds a record. Each poll replaces that record, reports a changed host,
 * then updates the avatar cache and redraws the player list. A poll can also end the loop by
 * handing over to OnLobbyDeleted or ReconnectAsClientAsync. Other flows may clear _hostLobby
 * during a wait, so it is tested again before its next use.
 */
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "platform/engine/Waits.h"
#include "platform/online/ServiceError.h"
#include "sessions/LobbyScript.h"
#include "sessions/LobbyText.h"

namespace brimlet {

void LobbyScript::StartHeartbeat()
{
    // Ends an earlier loop first, or its handle would be overwritten and two loops would send
    // heartbeats.
    StopHeartbeat();
    _heartbeatRoutine = StartRoutine(Heartbeat());
}

void LobbyScript::StopHeartbeat()
{
    if (!IsDestroyed())
        _heartbeatRoutine.Stop();
}

void LobbyScript::StartLobbyPolling()
{
    StopLobbyPolling();
    _pollRoutine = StartRoutine(PollLobby());
}

void LobbyScript::StopLobbyPolling()
{
    if (!IsDestroyed())
        _pollRoutine.Stop();
}

void LobbyScript::SetFastPolling(bool fast)
{
    // Takes effect from the next wait; one already running keeps its length.
    _pollInterval = fast ? kFastPollInterval : kNormalPollInterval;
}

Routine LobbyScript::Heartbeat()
{
    while (_hostLobby) {
        co_await Wait(kHeartbeatInterval);
        if (!_hostLobby)
            co_return;
        // Its answer does not matter: a lobby whose heartbeats do not arrive ends on the server.
        StartRoutine([](std::string lobbyId) -> Routine {
            // The id is a parameter, so this coroutine owns a copy that survives a cleared
            // _hostLobby, and a slow answer does not delay the next heartbeat.
            try {
                co_await Services::Online().Lobbies().SendHeartbeat(std::move(lobbyId));
            } catch (const std::exception&) {
            }
        }(_hostLobby->id));
    }
}

Routine LobbyScript::PollLobby()
{
    while (_hostLobby) {
        co_await Wait(_pollInterval);
        if (!_hostLobby || _hostLobby->id.empty())
            co_return;
        std::optional<protocol::Lobby> polled;
        bool isGone = false;
        try {
            polled = co_await Services::Online().Lobbies().GetLobby(_hostLobby->id);
        } catch (const online::ServiceError& error) {
            // Other failures leave `polled` empty, and the loop simply tries again after the next
            // interval.
            isGone =
                error.Reason() == protocol::Reason::LobbyNotFound || error.Reason() == protocol::Reason::PlayerNotFound;
        } catch (const std::exception&) {
        }
        if (isGone) {
            // The lobby or this player is gone; no event may ever say so, so the start screen comes back here.
            _pollRoutine = {};
            // With the handle emptied above, a StopLobbyPolling during this wait has no hold on
            // the coroutine that is waiting.
            co_await OnLobbyDeleted();
            co_return;
        }
        if (!polled || !_hostLobby)
            continue;
        const std::optional<QString> joinCode = DataValue(polled->data, JoinCodeKey);
        const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
        // A guest without a connection that sees a join code other than the last known one
        // reconnects with the new record, and this loop ends.
        if (!_isLobbyHost && joinCode && !joinCode->isEmpty() && joinCode->toStdString() != _lastKnownJoinCode &&
            (!manager || !manager->IsConnectedClient())) {
            _hostLobby = std::move(polled);
            StartRoutine(ReconnectAsClientAsync());
            co_return;
        }
        // Copied before the move below, or the new host would be compared with itself.
        const std::string hostBefore = _hostLobby->hostId;
        _hostLobby = std::move(polled);
        if (_hostLobby->hostId != hostBefore)
            OnHostChanged();
        SyncCacheFromLobby(*_hostLobby);
        RefreshPlayerList();
    }
}

void LobbyScript::RequestImmediateRefreshAsync()
{
    if (_hostLobby)
        StartRoutine(RefreshOnce());
}

Routine LobbyScript::RefreshOnce()
{
    std::optional<protocol::Lobby> fetched;
    try {
        fetched = co_await Services::Online().Lobbies().GetLobby(_hostLobby->id);
    } catch (const std::exception&) {
        co_return;
    }
    // The lobby may have been left during the request; storing the answer would bring it back.
    if (!_hostLobby)
        co_return;
    _hostLobby = std::move(fetched);
    SyncCacheFromLobby(*_hostLobby);
    RefreshPlayerList();
}

} // namespace brimlet
