/*
 * Opens and closes the pause menu and carries out its restart and leave commands, which depend on
 * the kind of match. Offline Study, Competitive and online Study are told apart by two helpers,
 * and within a session by whether this device is the server. A Study host passes its wish to
 * GameManager, a guest leaves by a short coroutine, and the other cases change the scene from
 * here.
 */
#include "menus/PauseScreen.h"

#include "competitive/rounds/CompetitiveGameManager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/SceneNames.h"
#include "foundation/config/TutorialLaunchContext.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "foundation/ui/ConfirmDialog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Items.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"
#include "platform/net/NetworkManager.h"
#include "sessions/LobbyScript.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"

namespace brimlet {

namespace {

constexpr Seconds kLeaveDelay = 0.25s;

// With no match controller the answer is true. A Competitive match has none, so it also counts as
// offline here, and callers that must tell the two apart ask IsCompetitiveMatch as well.
bool IsOfflineMatch()
{
    const GameManager* match = GameManager::Instance();
    return !match || match->IsOffline();
}

/// A competitive match is always a session, alone on a local host or online, and has no Study match controller.
bool IsCompetitiveMatch()
{
    return SceneManager::Instance().ActiveScene() == SceneNames::Competitive;
}

/// This device's own player of an online match.
Player* LocalPlayer(const net::NetworkManager& manager)
{
    for (net::NetworkObject* object : manager.SpawnedObjects()) {
        // Each client may own several objects, and other players' objects are in the list too, so
        // both the kind and the owner have to match.
        if (!object->IsPlayerObject() || object->OwnerClientId() != manager.LocalClientId())
            continue;
        for (const QPointer<net::NetworkBehaviour>& behaviour : object->Behaviours()) {
            if (auto* player = qobject_cast<Player*>(behaviour.data()))
                return player;
        }
    }
    return nullptr;
}

} // namespace

void PauseScreen::OnCreate()
{
    // Only the outer layout hides the menu. The pause panel inside it stays switched on, ready for
    // the first opening.
    SetVisible(_layout, false);
    SetVisible(_settingsPanel, false);
    SetVisible(_pausePanel, true);
}

void PauseScreen::OnEnable()
{
    _escapeKey.emplace(Qt::Key_Escape, [this] { OnEscape(); });
}

void PauseScreen::OnEscape()
{
    if (SceneManager::Instance().ActiveScene() == SceneNames::MainMenu)
        return;
    // While a question is open, Escape belongs to the dialog and must not also toggle the pause
    // behind it.
    if (const ConfirmDialog* dialog = ConfirmDialog::Instance(); dialog && dialog->IsVisible())
        return;
    // Escape goes back one level at a time, from the settings to the pause panel and from there to
    // the game.
    if (_settingsPanel && _settingsPanel->isVisible())
        CloseSettings();
    else
        TogglePause();
}

bool PauseScreen::CanRestart() const
{
    // The second test is needed because a Competitive match passes the first one, yet only its
    // host may restart.
    if (IsOfflineMatch() && !IsCompetitiveMatch())
        return true;
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    return manager && manager->IsServer();
}

void PauseScreen::TogglePause()
{
    // This halts nothing but the music; whatever else depends on the pause has to follow
    // PausedChanged.
    _isPaused = !_isPaused;
    if (AudioManager* audio = AudioManager::Instance()) {
        if (_isPaused)
            audio->PauseMusic();
        else
            audio->ContinueMusic();
    }
    SetVisible(_layout, _isPaused);
    // Both panels are reset at each toggle, so a pause begins at its first panel even if the last
    // one ended in the settings.
    SetVisible(_pausePanel, true);
    SetVisible(_settingsPanel, false);
    if (_isPaused && _pausePanel)
        _pausePanel->forceActiveFocus();
    emit PausedChanged();
}

void PauseScreen::Resume()
{
    // Without this test, a call while the game runs would pause it.
    if (_isPaused)
        TogglePause();
}

void PauseScreen::OpenSettings()
{
    SetVisible(_pausePanel, false);
    SetVisible(_settingsPanel, true);
}

void PauseScreen::CloseSettings()
{
    SetVisible(_settingsPanel, false);
    SetVisible(_pausePanel, true);
}

void PauseScreen::QuitGame()
{
    Engine::Quit();
}

void PauseScreen::GoToMainMenu()
{
    // Leaving a game alone, or a competitive match, is a planned stop of whatever session runs.
    if (IsOfflineMatch() || IsCompetitiveMatch()) {
        // The lobby is left before the session ends and the scene changes.
        if (LobbyScript* lobby = LobbyScript::Find())
            lobby->LeaveLobby();
        NetworkManagerSingleton::EndPlannedSession();
        CoffeeBeanTransition::GoTo(SceneNames::MainMenu);
        return;
    }
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager)
        return;
    if (manager->IsServer()) {
        // The stop is marked before it is requested, so the mark is already there when the
        // connection goes.
        NetworkDisconnectHandler::MarkIntentional();
        // The match exists here: without one, IsOfflineMatch would have taken the branch above.
        GameManager::Instance()->RequestReturnToMenu();
    } else if (manager->IsClient() && !_isLeaving) {
        StartRoutine(LeaveAsClient());
    }
}

Routine PauseScreen::LeaveAsClient()
{
    // Set before the first wait, so a second press during the delay does not start another
    // departure.
    _isLeaving = true;
    if (net::NetworkManager* manager = NetworkManagerSingleton::Manager()) {
        if (Player* player = LocalPlayer(*manager))
            player->RequestDisconnectServerRpc();
    }
    NetworkDisconnectHandler::MarkIntentional();
    // Shutting down at once could cut the connection before the disconnect request has gone out,
    // so a quarter of a second passes first.
    co_await WaitRealtime(kLeaveDelay);
    if (LobbyScript* lobby = LobbyScript::Find())
        lobby->LeaveLobby();
    // The manager is looked up again, as it may have gone or stopped during the wait.
    if (net::NetworkManager* manager = NetworkManagerSingleton::Manager(); manager && manager->IsListening())
        manager->Shutdown();
    NetworkManagerSingleton::Reset();
    CoffeeBeanTransition::GoTo(SceneNames::MainMenu);
}

void PauseScreen::Restart()
{
    if (IsCompetitiveMatch()) {
        // The host loads the scene anew for everyone behind its bean, where a new match starts; a guest cannot
        // restart. The tutorial's match begins with the tutorial again.
        net::NetworkManager* manager = NetworkManagerSingleton::Manager();
        if (!manager || !manager->IsServer())
            return;
        if (CompetitiveGameManager::IsTutorialMatch)
            TutorialLaunchContext::RequestTutorial(MultiplayerMode::Competitive);
        // The transition may run this later, so the manager and its role are checked again at that
        // moment.
        const auto load = [session = QPointer<net::NetworkManager>(manager)] {
            if (session && session->IsServer())
                session->SceneManager().LoadScene(SceneNames::Competitive);
        };
        if (CoffeeBeanTransition* transition = CoffeeBeanTransition::Instance())
            transition->TransitionToSceneWithAction(load);
        else
            load();
        return;
    }
    if (IsOfflineMatch()) {
        // Alone a restart is a new game, also after a resumed one; a tutorial starts again.
        if (GameManager* match = GameManager::Instance())
            match->PrepareTutorialRestart();
        // The 0 replaces the 1 that resuming a save has stored; otherwise the reloaded scene would
        // find the request to resume again.
        Preferences::Instance().SetInt(PlayerPrefsKeys::LoadSavedGame, 0);
        Preferences::Instance().Save();
        // The destination is the scene that is already active, so the change loads it anew.
        CoffeeBeanTransition::GoTo(SceneManager::Instance().ActiveScene());
        return;
    }
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    // A guest's call ends here without effect. For the host the match is present, as
    // IsOfflineMatch was false above.
    if (manager && manager->IsServer())
        GameManager::Instance()->RequestRestart();
}

} // namespace brimlet
