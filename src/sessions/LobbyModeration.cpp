/*
 * Carries out two of the host's powers over a lobby: removing a guest and locking the lobby. A
 * public method checks that this device is the host and holds a lobby, then starts a routine that
 * awaits the lobby service. The routines read _hostLobby, and log and toast a failure instead of
 * throwing it.
 */
#include "foundation/config/GameStrings.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Log.h"
#include "platform/online/ServiceError.h"
#include "sessions/LobbyMessages.h"
#include "sessions/LobbyScript.h"
#include "sessions/LobbyText.h"

namespace brimlet {

void LobbyScript::KickPlayer(const QString& lobbyPlayerId)
{
    if (_isLobbyHost && _hostLobby && !lobbyPlayerId.isEmpty())
        StartRoutine(KickFlow(lobbyPlayerId));
}

// The id is taken by value, since the routine may still need it after the caller's string is gone.
Routine LobbyScript::KickFlow(QString lobbyPlayerId)
{
    // The guest's connection is found by what it announced, or else by what the relay vouched for, so that a kick
    // always cuts it.
    if (net::NetworkManager* manager = NetworkManagerSingleton::Manager(); manager && manager->IsServer()) {
        std::optional<net::ClientId> client;
        for (const auto& [each, playerId] : _clientIdToAuthId) {
            if (playerId == lobbyPlayerId) {
                client = each;
                break;
            }
        }
        for (const net::ClientId each : manager->ConnectedClientsIds()) {
            // A client already found is kept, and the host's own connection is skipped, so this
            // search can't cut the host off.
            if (!client && each != manager->LocalClientId() && manager->PlayerIdOf(each) == lobbyPlayerId)
                client = each;
        }
        if (client) {
            // A failed send is swallowed so that the disconnect below still happens.
            try {
                manager->CustomMessaging().SendNamedMessage(LobbyMessages::KickMsgName, *client, net::WireWriter(0));
            } catch (const std::exception&) {
            }
            manager->DisconnectClient(*client);
        }
    }

    // Set by service errors alone; any other exception leaves it empty and is therefore reported.
    std::optional<protocol::Reason> refusal;
    std::optional<QString> failure;
    try {
        co_await Services::Online().Lobbies().RemovePlayer(_hostLobby->id, lobbyPlayerId.toStdString());
    } catch (const online::ServiceError& error) {
        refusal = error.Reason();
        failure = QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure) {
        ToastManager::Show(Ui(GameStrings::ToastPlayerRemoved));
        co_return;
    }
    // The player had already left the lobby, so the aim is met and no error is shown.
    if (refusal == protocol::Reason::PlayerNotFound)
        co_return;
    Log::Error(QStringLiteral("[Lobby] KickPlayer (RemovePlayerAsync) failed: %1").arg(*failure));
    ToastManager::ShowError(Ui(GameStrings::ToastRemovePlayerFailed));
}

void LobbyScript::ToggleLobbyLock()
{
    if (_isLobbyHost && _hostLobby)
        StartRoutine(ToggleLockFlow());
}

Routine LobbyScript::ToggleLockFlow()
{
    // Flipped before the request, which carries the new value: open becomes locked and sends
    // isPrivate = true. A failure flips it back, and the button is redrawn after success alone.
    _isLobbyLocked = !_isLobbyLocked;
    std::optional<QString> failure;
    try {
        protocol::LobbyUpdate update{.isPrivate = _isLobbyLocked, .data = {}};
        co_await Services::Online().Lobbies().UpdateLobby(_hostLobby->id, std::move(update));
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        _isLobbyLocked = !_isLobbyLocked;
        Log::Error(QStringLiteral("[Lobby] ToggleLobbyLock failed: %1").arg(*failure));
        ToastManager::ShowError(Ui(GameStrings::ToastUpdateLobbyFailed));
        co_return;
    }
    RefreshLockButtonUI();
    ToastManager::Show(Ui(_isLobbyLocked ? GameStrings::ToastLobbyLocked : GameStrings::ToastLobbyOpen));
}

void LobbyScript::RefreshLockButtonUI()
{
    if (!lockButton)
        return;
    const QString& sprite = _isLobbyLocked ? lockedSprite : unlockedSprite;
    // Without a sprite for this state the button keeps the picture it has.
    if (!sprite.isEmpty())
        lockButton->setProperty("asset", sprite);
}

} // namespace brimlet
