#include "foundation/config/GameStrings.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Waits.h"
#include "platform/online/ServiceError.h"
#include "sessions/LobbyScript.h"
#include "sessions/LobbyText.h"

#include <algorithm>

namespace brimlet {

namespace {

constexpr Seconds kSettle = 0.5s;
constexpr Seconds kRetryPause = 1s;
constexpr Seconds kConnectionCheck = 0.1s;

Seconds Now()
{
    return Clock::Instance().Now();
}

bool IsGone(const online::ServiceError& error)
{
    return error.Reason() == protocol::Reason::LobbyNotFound || error.Reason() == protocol::Reason::PlayerNotFound;
}

} // namespace

bool LobbyScript::ShutDownForRebuild()
{
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager || !manager->IsListening())
        return false;
    disconnect(_clientStopped);
    NetworkDisconnectHandler::MarkStopHandled();
    manager->Shutdown();
    return true;
}

void LobbyScript::OnHostChanged()
{
    // A migration under way takes this device where the lobby's host now is: another would rebuild the same session.
    if (!_migrationRoutine.IsRunning())
        _migrationRoutine = StartRoutine(HandleHostMigration());
}

Routine LobbyScript::HandleHostMigration()
{
    const bool wasHost = _isLobbyHost;
    _isLobbyHost = _hostLobby && QString::fromStdString(_hostLobby->hostId) == OwnId();
    if (wasHost && !_isLobbyHost) {
        StopHeartbeat();
        co_return;
    }
    if (wasHost || !_isLobbyHost)
        co_return;

    _recoveryRoutine.Stop();
    ToastManager::Show(Ui(GameStrings::ToastHostMigrated));
    StopReadyPulse();
    if (readyButton)
        readyButton->setVisible(false);
    if (startButton) {
        startButton->setVisible(true);
        startButton->setProperty("interactable", false);
    }
    // The new host shows the lobby as it truly is, locked or open.
    _isLobbyLocked = _hostLobby->isPrivate;
    if (lockButton)
        lockButton->setVisible(true);
    RefreshLockButtonUI();

    std::optional<QString> failure;
    try {
        ShutDownForRebuild();
        co_await Wait(kSettle);
        if (!_hostLobby)
            throw std::runtime_error("the lobby was left meanwhile");
        // As many guests as the lobby has seats besides the host's.
        online::RelayService& relay = Services::Online().Relay();
        const online::RelayAllocation allocation = co_await relay.Allocate(std::max(1, _hostLobby->maxPlayers - 1));
        _allocationId = allocation.allocationId;
        const std::string joinCode = co_await relay.GetJoinCode(allocation.allocationId);
        net::RelayTransport* transport = FindTransport();
        transport->SetRelayServerData(allocation.serverData.url, allocation.serverData.token);
        // The join code goes out only once the relay has taken this device as host: guests sent to an allocation
        // without one would wait for nobody.
        bool isWelcomed = false;
        const QObject welcome;
        connect(transport, &net::Transport::Started, &welcome, [&isWelcomed] { isWelcomed = true; });
        net::NetworkManager* manager = NetworkManagerSingleton::Manager();
        if (!manager || !manager->StartHost())
            throw std::runtime_error("the network session did not start as host");
        for (const Seconds deadline = Now() + kConnectPatience; !isWelcomed && manager->IsListening();) {
            if (Now() >= deadline)
                break;
            co_await Wait(kConnectionCheck);
        }
        if (!isWelcomed || !manager->IsListening())
            throw std::runtime_error("the relay did not take this device as host");
        RegisterAuthIdHandler();
        StartPingBroadcast();
        if (!_hostLobby)
            throw std::runtime_error("the lobby was left meanwhile");
        protocol::LobbyUpdate update{.isPrivate = std::nullopt,
                                     .data = {{JoinCodeKey, {joinCode, protocol::Visibility::Public}}}};
        co_await Services::Online().Lobbies().UpdateLobby(_hostLobby->id, std::move(update));
        StartHeartbeat();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure)
        co_return;
    Log::Error(QStringLiteral("[Lobby] Host migration failed: %1").arg(*failure));
    ToastManager::ShowError(Ui(GameStrings::ToastMigrationFailed));
    // A device that cannot host gives its seat up rather than ending the lobby: the service names the next member, and
    // the players go on with it.
    const std::optional<std::string> lobbyId = _hostLobby ? std::optional(_hostLobby->id) : std::nullopt;
    _migrationRoutine = {};
    EndListeningSession();
    ForgetLobby();
    _clientIdToAuthId.clear();
    ReturnToStartScreen();
    if (lobbyId)
        co_await LeaveSeat(*lobbyId);
}

Routine LobbyScript::ReconnectAsClientAsync()
{
    if (!_hostLobby)
        co_return;
    std::optional<QString> failure;
    try {
        if (ShutDownForRebuild())
            co_await Wait(kSettle);
        const std::optional<QString> joinCode = _hostLobby ? DataValue(_hostLobby->data, JoinCodeKey) : std::nullopt;
        if (!joinCode || joinCode->isEmpty()) {
            Log::Error("[Lobby] ReconnectAsClientAsync: no valid join code in lobby.");
            co_return;
        }
        co_await JoinRelay(joinCode->toStdString());
        StartClientSession(joinCode->toStdString());
        if (!co_await AwaitConnection())
            throw std::runtime_error("the new host did not let this client in");
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure) {
        ToastManager::Show(Ui(GameStrings::ToastHostMigrated));
        StartLobbyPolling();
        co_return;
    }
    Log::Error(QStringLiteral("[Lobby] ReconnectAsClientAsync failed: %1").arg(*failure));
    ToastManager::ShowError(Ui(GameStrings::ToastMigrationFailed));
    LeaveLobby();
}

bool LobbyScript::IsWatchingSession() const
{
    return _joiningLobbyId || (_hostLobby && (!_isLobbyHost || _migrationRoutine.IsRunning()));
}

void LobbyScript::OnSessionLost()
{
    // A join, a migration or a recovery under way sees the stop by itself.
    if (_joiningLobbyId || _migrationRoutine.IsRunning() || _recoveryRoutine.IsRunning() || !_hostLobby)
        return;
    _recoveryRoutine = StartRoutine(RecoverSession());
}

Routine LobbyScript::RecoverSession()
{
    // This guest's session dropped while it sat in the lobby. When its host left, the service soon names another, who
    // publishes a new join code; when its own link failed, the host is still there under the same code. Either way the
    // lobby says where to go, and the guest goes there again until it is let in or its patience runs out.
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    std::string abandonedCode =
        manager && manager->LastEnd() == net::TransportEnd::HostLeft ? _lastKnownJoinCode : std::string();
    const std::string knownCode = _lastKnownJoinCode;
    const std::string lobbyId = _hostLobby->id;
    StopPingBroadcast();
    StopLobbyPolling();
    bool isGone = false;
    for (Seconds deadline = Now() + kReconnectPatience; !isGone && Now() < deadline;) {
        std::optional<protocol::Lobby> polled;
        try {
            polled = co_await Services::Online().Lobbies().GetLobby(lobbyId);
        } catch (const online::ServiceError& error) {
            isGone = IsGone(error);
        } catch (const std::exception&) {
        }
        if (polled && _hostLobby) {
            const std::string hostBefore = _hostLobby->hostId;
            _hostLobby = std::move(polled);
            SyncCacheFromLobby(*_hostLobby);
            RefreshPlayerList();
            if (_hostLobby->hostId != hostBefore)
                deadline = Now() + kReconnectPatience;
            if (QString::fromStdString(_hostLobby->hostId) == OwnId()) {
                _recoveryRoutine = {};
                OnHostChanged();
                co_return;
            }
            const std::optional<QString> joinCode = DataValue(_hostLobby->data, JoinCodeKey);
            if (joinCode && !joinCode->isEmpty() && joinCode->toStdString() != abandonedCode) {
                const std::string code = joinCode->toStdString();
                bool isIn = false;
                try {
                    ShutDownForRebuild();
                    co_await JoinRelay(code);
                    StartClientSession(code);
                    isIn = co_await AwaitConnection();
                } catch (const online::ServiceError& error) {
                    // The allocation has gone with its host: a new host will publish another.
                    if (error.Reason() == protocol::Reason::AllocationNotFound)
                        abandonedCode = code;
                } catch (const std::exception&) {
                }
                if (isIn && _hostLobby) {
                    _recoveryRoutine = {};
                    if (code != knownCode)
                        ToastManager::Show(Ui(GameStrings::ToastHostMigrated));
                    StartLobbyPolling();
                    co_return;
                }
                ShutDownForRebuild();
            }
        }
        if (!isGone)
            co_await Wait(kRetryPause);
    }
    // Not back in time, or no longer a member: the seat is given up, so that nobody waits for this device, and the
    // player is told once.
    _recoveryRoutine = {};
    ForgetLobby();
    _clientIdToAuthId.clear();
    ReturnToStartScreen();
    ToastManager::ShowWarning(Ui(GameStrings::ToastConnectionLost));
    if (!isGone)
        co_await LeaveSeat(lobbyId);
}

} // namespace brimlet
