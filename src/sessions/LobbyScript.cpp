/*
 * Controls the lobby menu: it signs in, switches between the start screen and the lobby screen,
 * remembers the chosen mode and keeps the lobby on show up to date. ShowLobbyDetails enters a
 * lobby by filling _hostLobby, setting up the controls, subscribing to events and then starting
 * polling. Events arrive in OnLobbyChanged, which replaces _hostLobby and redraws from it. Since
 * routines wait and the lobby may be left meanwhile, _hostLobby is tested again after such steps.
 */
#include "sessions/LobbyScript.h"

#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/SceneNames.h"
#include "foundation/config/TutorialLaunchContext.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"
#include "platform/online/ServiceError.h"
#include "sessions/AvatarPickerLobbyUI.h"
#include "sessions/LobbyText.h"

#include <QUuid>

namespace brimlet {

namespace {

constexpr Seconds kErrorShown = 2s;

// The pointer is guarded, so it turns null by itself when the object is deleted.
QPointer<LobbyScript>& Current()
{
    static QPointer<LobbyScript> current;
    return current;
}

} // namespace

LobbyScript::LobbyScript() = default;

LobbyScript::~LobbyScript()
{
    // A newer menu may have registered itself before this one is deleted, and its entry must stay.
    if (Current() == this)
        Current() = nullptr;
}

MultiplayerMode LobbyScript::CurrentMode()
{
    // The stored value 1 means Competitive; anything else, a missing entry included, means Study.
    return Preferences::Instance().GetInt(PlayerPrefsKeys::GameMode, 0) == 1 ? MultiplayerMode::Competitive
                                                                             : MultiplayerMode::Study;
}

LobbyScript* LobbyScript::Find()
{
    // An object can be marked destroyed while it still exists, so a non-null pointer isn't enough.
    return Current() && !Current()->IsDestroyed() ? Current().data() : nullptr;
}

void LobbyScript::SetAvatarPicker(QObject* picker)
{
    _avatarPickerLobbyUI = qobject_cast<AvatarPickerLobbyUI*>(picker);
}

QObject* LobbyScript::AvatarPicker() const
{
    return _avatarPickerLobbyUI;
}

void LobbyScript::OnCreate()
{
    Current() = this;
    StartRoutine(SignIn());
}

Routine LobbyScript::SignIn()
{
    // A profile of its own for each visit of the menu, as the log shows it.
    const QString profile = QUuid::createUuid().toString(QUuid::Id128).left(30);
    // Stays set until the attempt ends, whichever way, so that IsAuthReady doesn't start a second
    // one beside it.
    _isSigningIn = true;
    std::optional<QString> failure;
    bool isUnreachable = false;
    try {
        online::OnlineServices& services = Services::Online();
        co_await services.Initialize(profile);
        if (!services.Auth().IsSignedIn())
            co_await services.Auth().SignInAnonymously();
    } catch (const online::ServiceError& error) {
        failure = QString::fromUtf8(error.what());
        // Separates a server that can't be reached, logged as a warning, from other failures,
        // logged as errors.
        isUnreachable = error.Reason() == protocol::Reason::Unreachable;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    _isSigningIn = false;
    // Without a server the game is played alone, as it may well be in a classroom; only a refusal is a fault.
    if (failure && isUnreachable)
        Log::Warning(QStringLiteral("[Lobby] Auth init failed: %1").arg(*failure));
    else if (failure)
        Log::Error(QStringLiteral("[Lobby] Auth init failed: %1").arg(*failure));
}

void LobbyScript::OnStart()
{
    LoadPlayerNameFromPrefs();
}

void LobbyScript::OnEnable()
{
    // The handle is kept because OnDisable needs it to remove this listener.
    _forcedReturnListener = NetworkDisconnectHandler::AddForcedReturnListener([this] { OnForcedReturn(); });
    NetworkDisconnectHandler::SetLobbyWatch([this] { return IsWatchingSession(); }, [this] { OnSessionLost(); });
}

void LobbyScript::OnDisable()
{
    NetworkDisconnectHandler::RemoveForcedReturnListener(_forcedReturnListener);
    // The watch callbacks capture this object, so they are replaced with empty ones when it is
    // disabled.
    NetworkDisconnectHandler::SetLobbyWatch({}, {});
}

void LobbyScript::OnDestroy()
{
    disconnect(_authAnnouncement);
    disconnect(_clientStopped);
    disconnect(_clientDisconnected);
}

// Returns false even when it starts a new sign-in, because that finishes later; the caller must
// give up and let the player press again.
bool LobbyScript::IsAuthReady()
{
    online::OnlineServices& services = Services::Online();
    if (services.State() == online::ServicesState::Initialized && services.Auth().IsSignedIn())
        return true;
    ToastManager::ShowError(Ui(GameStrings::ToastNotSignedIn));
    // The server may be back by the next press, without a restart of the game.
    if (!_isSigningIn)
        StartRoutine(SignIn());
    return false;
}

QString LobbyScript::OwnId() const
{
    return QString::fromStdString(Services::Online().Auth().PlayerId());
}

void LobbyScript::ShowLoading(const QString& text)
{
    // Without a text to show, the start screen stays, so the player isn't left with an empty view.
    if (!loadingText)
        return;
    if (startScreen)
        startScreen->setVisible(false);
    loadingText->setProperty("text", text);
    loadingText->setVisible(true);
    HideModePanel();
}

void LobbyScript::HideLoading()
{
    if (loadingText)
        loadingText->setVisible(false);
    if (startScreen)
        startScreen->setVisible(true);
}

// Shows the message in the loading text for two seconds, then brings the start screen back. The
// text is held by value because the routine outlives the call.
Routine LobbyScript::ShowError(QString text)
{
    if (loadingText)
        loadingText->setProperty("text", text);
    co_await WaitRealtime(kErrorShown);
    HideLoading();
}

void LobbyScript::SetUIInLobby(bool inLobby)
{
    if (startScreen)
        startScreen->setVisible(!inLobby);
    if (lobbyScreen)
        lobbyScreen->setVisible(inLobby);
    if (inLobby) {
        HideModePanel();
    } else {
        ShowModePanel();
        // Forgets the lobby just left. Otherwise entering one with three members after one with
        // two would sound like somebody joining.
        _prevAllReady = false;
        _prevPlayerCount = -1;
        _prevReadyStates.clear();
    }
}

QQuickItem* LobbyScript::ModePanel() const
{
    return CurrentMode() == MultiplayerMode::Competitive ? _competitiveModeOptionsPanel : _studyModeOptionsPanel;
}

void LobbyScript::ShowModePanel()
{
    QQuickItem* panel = ModePanel();
    if (!panel)
        return;
    if (_uiTransitionAnimator)
        _uiTransitionAnimator->ShowPanel(panel);
    else
        panel->setVisible(true);
}

void LobbyScript::HideModePanel()
{
    // Both panels are hidden, not just the current mode's, since the mode may have changed after
    // one was shown.
    for (QQuickItem* panel : {_studyModeOptionsPanel.data(), _competitiveModeOptionsPanel.data()}) {
        if (!panel)
            continue;
        if (_uiTransitionAnimator)
            _uiTransitionAnimator->HidePanel(panel);
        else
            panel->setVisible(false);
    }
}

void LobbyScript::LoadPlayerNameFromPrefs()
{
    _playerName = Preferences::Instance().GetString(PlayerPrefsKeys::PlayerName).trimmed();
    // A name that is missing or all spaces becomes one such as Player_1234; it is not written back
    // to the preferences.
    if (_playerName.isEmpty())
        _playerName = QStringLiteral("Player_%1").arg(Random::Shared().Between(1000, 9998));
}

QString LobbyScript::GetSceneNameFromMode(MultiplayerMode mode)
{
    switch (mode) {
    case MultiplayerMode::Competitive: return SceneNames::Competitive;
    case MultiplayerMode::Study: return SceneNames::Study;
    }
    // Reached by a value outside the enum, which falls back to the Study scene.
    Log::Error("[Lobby] Unknown game mode!");
    return SceneNames::Study;
}

void LobbyScript::StartModeTutorial(MultiplayerMode mode)
{
    NetworkManagerSingleton::EndPlannedSession();
    // The request is placed before the transition begins, so it is there when the scene opens.
    TutorialLaunchContext::RequestTutorial(mode);
    CoffeeBeanTransition::GoTo(GetSceneNameFromMode(mode));
}

void LobbyScript::SelectStudyMode()
{
    Preferences::Instance().SetInt(PlayerPrefsKeys::GameMode, 0);
    Preferences::Instance().Save();
    // Emitted after the preference is stored, so a listener calling CurrentMode gets the new mode.
    emit ModeChanged();
}

void LobbyScript::SelectCompetitiveMode()
{
    Preferences::Instance().SetInt(PlayerPrefsKeys::GameMode, 1);
    Preferences::Instance().Save();
    emit ModeChanged();
}

void LobbyScript::ShowModeOptions()
{
    QQuickItem* panel = ModePanel();
    // A mode without an options panel has nothing to ask, so the lobby is created right away.
    if (!panel) {
        CreateLobby();
        return;
    }
    if (_uiTransitionAnimator)
        _uiTransitionAnimator->SwitchPanel(panel);
    else
        panel->setVisible(true);
}

void LobbyScript::HideModeOptions()
{
    QQuickItem* panel = ModePanel();
    if (!panel)
        return;
    if (_uiTransitionAnimator)
        _uiTransitionAnimator->HidePanel(panel);
    else
        panel->setVisible(false);
}

void LobbyScript::ShowLobbyHeading(const protocol::Lobby& lobby)
{
    if (lobbyIdText)
        lobbyIdText->setProperty("text", QString::fromStdString(lobby.code));
    if (playersText)
        playersText->setProperty("text", QStringLiteral("%1/%2").arg(lobby.players.size()).arg(lobby.maxPlayers));
}

Routine LobbyScript::ShowLobbyDetails(protocol::Lobby lobby)
{
    if (loadingText)
        loadingText->setVisible(false);
    SetUIInLobby(true);
    // Must be set before the first wait: OnLobbyChanged ignores events while it is empty, and the
    // check after subscribing compares against it.
    _hostLobby = lobby;
    SyncCacheFromLobby(lobby);
    ShowLobbyHeading(lobby);
    if (startButton) {
        startButton->setVisible(_isLobbyHost);
        // Disabled for now; RefreshPlayerList enables it for the host once all guests are ready.
        startButton->setProperty("interactable", false);
    }
    if (readyButton) {
        readyButton->setVisible(!_isLobbyHost);
        readyButton->setProperty("interactable", true);
    }
    const protocol::LobbyPlayer* self = FindPlayer(lobby, OwnId());
    // Readiness comes from the lobby's own data, and a player not found in it counts as not ready.
    _localIsReady = self && IsReady(*self);
    if (_isLobbyHost)
        StopReadyPulse();
    else
        UpdateReadyButtonUI();
    if (lockButton)
        lockButton->setVisible(_isLobbyHost);
    RefreshLockButtonUI();

    // The former subscription ends before a new one is made, so that changes aren't handled twice.
    co_await UnsubscribeLobbyEventsAsync();
    online::LobbyEventCallbacks callbacks{
        .lobbyChanged = [this](const protocol::Lobby& changed) { OnLobbyChanged(changed); },
        .lobbyDeleted = [this] { StartRoutine(OnLobbyDeleted()); },
        .kickedFromLobby = {},
    };
    // Stays empty if subscribing fails, and the steps below go on all the same.
    online::LobbyEvents events;
    try {
        events = co_await Services::Online().Lobbies().SubscribeToLobbyEvents(lobby.id, std::move(callbacks));
    } catch (const std::exception&) {
        // Polling alone keeps the lobby current then.
    }
    // Left while the subscription was on its way, its events would belong to no lobby of this device: they end here.
    if (!_hostLobby || _hostLobby->id != lobby.id)
        co_return;
    _lobbyEvents = std::move(events);
    RefreshPlayerList();
    StartLobbyPolling();
}

void LobbyScript::OnLobbyChanged(const protocol::Lobby& lobby)
{
    if (!_hostLobby)
        return;
    // Copied as a string, because the next line overwrites the lobby it comes from.
    const std::string hostBefore = _hostLobby->hostId;
    _hostLobby = lobby;
    if (_hostLobby->hostId != hostBefore)
        OnHostChanged();
    // The migration's first steps may have left the lobby already.
    if (!_hostLobby)
        return;
    // From here on the stored lobby is used, as the host change may have altered it.
    SyncCacheFromLobby(*_hostLobby);
    RefreshPlayerList();
}

// Switches the holder to the relay before taking its address, and throws when there is no holder,
// so callers must be ready to catch.
net::RelayTransport* LobbyScript::FindTransport()
{
    NetworkManagerSingleton* holder = NetworkManagerSingleton::Instance();
    if (!holder)
        throw std::runtime_error("the relay transport component was not found in the scene");
    holder->UseRelay();
    _transport = &holder->Relay();
    return _transport;
}

void LobbyScript::EndListeningSession()
{
    NetworkManagerSingleton::EndPlannedSession();
}

} // namespace brimlet
