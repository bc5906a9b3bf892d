#include "foundation/config/GameStrings.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Waits.h"
#include "sessions/LobbyScript.h"
#include "sessions/LobbyText.h"

namespace brimlet {

namespace {

constexpr Seconds kSettle = 0.5s;
constexpr int kMigratedGuests = 4;

/// Ends the session that a new one replaces, without telling the player that a connection was lost; false when none
/// was listening.
bool ShutDownForRebuild()
{
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager || !manager->IsListening())
        return false;
    NetworkDisconnectHandler::MarkStopHandled();
    manager->Shutdown();
    return true;
}

} // namespace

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

    _isAwaitingNewHost = false;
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
        online::RelayService& relay = Services::Online().Relay();
        const online::RelayAllocation allocation = co_await relay.Allocate(kMigratedGuests);
        _allocationId = allocation.allocationId;
        const std::string joinCode = co_await relay.GetJoinCode(allocation.allocationId);
        FindTransport()->SetRelayServerData(allocation.serverData.url, allocation.serverData.token);
        net::NetworkManager* manager = NetworkManagerSingleton::Manager();
        if (!manager || !manager->StartHost())
            throw std::runtime_error("the network session did not start as host");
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
    LeaveLobby();
}

Routine LobbyScript::ReconnectAsClientAsync()
{
    if (!_hostLobby)
        co_return;
    _isAwaitingNewHost = false;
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

Routine LobbyScript::AwaitNewHost()
{
    // The host's connection is gone. The lobby service names a new host once it misses the old one, and the poll or
    // the change event brings this guest to it; without one in time, the lobby is over for this guest.
    _isAwaitingNewHost = true;
    StopPingBroadcast();
    StartLobbyPolling();
    co_await WaitRealtime(kNewHostPatience);
    if (!_isAwaitingNewHost)
        co_return;
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (manager && manager->IsConnectedClient())
        co_return;
    _isAwaitingNewHost = false;
    ToastManager::ShowWarning(Ui(GameStrings::ToastConnectionLost));
    co_await OnLobbyDeleted();
}

} // namespace brimlet
