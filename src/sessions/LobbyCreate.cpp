/*
 * Creates a lobby with this device as host, in steps that build on each other: a relay allocation,
 * its join code, the network session and then the lobby, whose data carries the code to others.
 * CreateLobby starts the flow unless one is already running. An exception in one of the steps is
 * kept as text, and the code after the try block then takes down whatever had been set up.
 * _allocationId tells that code whether there is an allocation to release.
 */
#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "sessions/LobbyAdmission.h"
#include "sessions/LobbyScript.h"
#include "sessions/LobbyText.h"

#include <QCoreApplication>

namespace brimlet {

namespace {

/// The most players of a lobby of the current mode, as the option panels keep it.
int MaxPlayers()
{
    const char* key = LobbyScript::CurrentMode() == MultiplayerMode::Competitive ? PlayerPrefsKeys::Comp_MaxPlayers
                                                                                 : PlayerPrefsKeys::MP_Study_MaxPlayers;
    // Without a stored value the result is 4. A stored one is brought into the range, so 7 gives 4
    // and 0 gives 2.
    return std::clamp(Preferences::Instance().GetInt(key, 4), 2, 4);
}

} // namespace

void LobbyScript::CreateLobby()
{
    if (!IsAuthReady() || _isCreatingLobby)
        return;
    StartRoutine(CreateLobbyFlow());
}

protocol::Data LobbyScript::CreateLobbyPlayer() const
{
    const int avatar = Preferences::Instance().GetInt(PlayerPrefsKeys::SelectedCharacter, 0);
    return {{PlayerNameKey, {_playerName.toStdString(), protocol::Visibility::Member}},
            {AvatarIndexKey, {std::to_string(avatar), protocol::Visibility::Member}},
            {IsReadyKey, {"false", protocol::Visibility::Member}}};
}

Routine LobbyScript::CreateLobbyFlow()
{
    ++_joinsBegun;
    // Set before the first wait, so that another CreateLobby during the flow returns at once.
    _isCreatingLobby = true;
    ShowLoading(Ui(GameStrings::LoadingCreatingLobby));
    LoadPlayerNameFromPrefs();
    EndListeningSession();
    // Cleared so that a failure before the new allocation does not release an id left from an
    // earlier one.
    _allocationId.clear();

    std::optional<QString> failure;
    try {
        net::RelayTransport* transport = FindTransport();
        const int maxPlayers = MaxPlayers();
        online::RelayService& relay = Services::Online().Relay();
        // The host holds one of the lobby's seats itself.
        const online::RelayAllocation allocation = co_await relay.Allocate(maxPlayers - 1);
        // Stored at once, because a failure in any later step has to release it.
        _allocationId = allocation.allocationId;
        const std::string joinCode = co_await relay.GetJoinCode(allocation.allocationId);
        // Done before StartHost, so that the session starts with this allocation's address and
        // token.
        transport->SetRelayServerData(allocation.serverData.url, allocation.serverData.token);

        Preferences::Instance().SetInt(PlayerPrefsKeys::SessionMode, 1);
        Preferences::Instance().Save();
        net::NetworkManager* manager = NetworkManagerSingleton::Manager();
        // StartHost reports failure by its result. Throwing here sends that down the same path as
        // the failures of the services.
        if (!manager || !manager->StartHost())
            throw std::runtime_error("the network session did not start as host");
        RegisterAuthIdHandler();
        StartPingBroadcast();

        _isLobbyLocked = true;
        protocol::LobbyOptions options{
            .name = "MyLobby",
            .maxPlayers = maxPlayers,
            .isPrivate = _isLobbyLocked,
            .data = {{JoinCodeKey, {joinCode, protocol::Visibility::Public}},
                     {GameModeKey, {std::to_string(static_cast<int>(CurrentMode())), protocol::Visibility::Public}},
                     {VersionKey,
                      {QCoreApplication::applicationVersion().toStdString(), protocol::Visibility::Public}}},
        };
        _hostLobby = co_await Services::Online().Lobbies().CreateLobby(std::move(options), CreateLobbyPlayer());
        _isLobbyHost = true;
        // Guard reads the lobby's id and members, so it has to wait until the lobby has been
        // created. ForSession gives null when there is no manager.
        if (LobbyAdmission* admission = LobbyAdmission::ForSession())
            admission->Guard(_hostLobby);
        StartHeartbeat();
    } catch (const std::exception& error) {
        // C++ allows no co_await inside a catch block, and the cleanup waits for the release, so
        // the handler just keeps the text.
        failure = QString::fromUtf8(error.what());
    }
    _isCreatingLobby = false;
    if (!failure) {
        StartRoutine(ShowLobbyDetails(*_hostLobby));
        co_return;
    }

    // Nothing of a lobby that failed stays behind: neither its session nor its allocation. The player is told first,
    // since the server that refused the lobby may be slow to answer the release as well.
    Log::Error(QStringLiteral("[Lobby] Create failed: %1").arg(*failure));
    // The failure may have come at any step, so the calls from here on also run when what they end
    // was not started.
    _hostLobby.reset();
    _isLobbyHost = false;
    StopHeartbeat();
    StopPingBroadcast();
    EndListeningSession();
    HideLoading();
    ToastManager::ShowError(Ui(GameStrings::ToastCreateLobbyFailed));
    if (!_allocationId.empty()) {
        try {
            // The member is emptied before the wait. _isCreatingLobby is already false, so a new
            // flow may store its own allocation there in the meantime, and that one must not be
            // lost or released.
            std::string allocationId = std::exchange(_allocationId, {});
            co_await Services::Online().Relay().Release(std::move(allocationId));
        } catch (const std::exception&) {
            // It runs out by itself on the server.
        }
    }
}

} // namespace brimlet
