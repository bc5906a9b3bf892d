/*
 * Takes the player from the opening splash to a running scene. Open plays the splash and puts the
 * consent question, while OnCreate decides between the name panel and the start menu. StartGame
 * then branches on the selected mode and on whether a save exists, and its paths end in a scene
 * change. Choices reach the next scene through Preferences, so they are stored before the
 * transition begins. A session left from earlier play is ended first, except a local one, which a
 * Competitive game keeps.
 */
#include "menus/MainMenuManager.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/SceneNames.h"
#include "foundation/config/TutorialLaunchContext.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "foundation/ui/ConfirmDialog.h"
#include "foundation/ui/ToastManager.h"
#include "menus/OptionRules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/NetworkManager.h"
#include "study/save/SaveGameManager.h"

namespace brimlet {

namespace {

void ChangeMusic(const AudioClip& clip)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->ChangeMusic(clip);
}

QString Ui(const char* key)
{
    return LocalizationManager::GetString(key);
}

} // namespace

QString MainMenuManager::StoredPlayerName()
{
    return Preferences::Instance().GetString(PlayerPrefsKeys::PlayerName,
                                             LocalizationManager::GetString(GameStrings::DefaultPlayerName));
}

void MainMenuManager::OnCreate()
{
    // A second instance stops here, before it touches the panels.
    if (!BecomeInstanceOrDestroy())
        return;
    // The name is asked for once, on the first run.
    const bool hasName = Preferences::Instance().HasKey(PlayerPrefsKeys::PlayerName);
    if (_namePanel)
        _namePanel->setVisible(!hasName);
    // Without a name panel the start menu shows even to a nameless player, who would otherwise
    // face an empty screen.
    if (_startMenu)
        _startMenu->setVisible(hasName || !_namePanel);
}

Routine MainMenuManager::Open()
{
    // The exchange sets the flag and returns its old value in one step. The flag is static, so it
    // outlives this object: the first visit reads false and plays the splash, and a later visit in
    // the same run reads true and gets only the song.
    if (std::exchange(splashPlayed, true)) {
        ChangeMusic(_normalSong);
        co_return;
    }
    ChangeMusic(_splashSound);
    if (_splash)
        co_await _splash->Play();
    // The key exists after either answer, so its presence means "answered", not "allowed". A
    // player who refused is not asked again.
    if (!Preferences::Instance().HasKey(PlayerPrefsKeys::Contest))
        ShowContestDialog();
    ChangeMusic(_normalSong);
}

void MainMenuManager::ShowContestDialog()
{
    ConfirmDialog::Show({.header = Ui(GameStrings::AnalyticsHeader),
                         .message = Ui(GameStrings::AnalyticsMessage),
                         .onConfirm = [this] { ApplySavedConsent(true); },
                         .onCancel = [this] { ApplySavedConsent(false); },
                         .confirmLabel = Ui(GameStrings::AnalyticsAllow),
                         .cancelLabel = Ui(GameStrings::AnalyticsRefuse)});
}

void MainMenuManager::ApplySavedConsent(bool analyticsAllowed)
{
    Preferences& preferences = Preferences::Instance();
    // A refusal is stored as 0 rather than left out, because Open looks only for the key. The
    // choice is also handed to the running service at once, without waiting for the next start.
    preferences.SetInt(PlayerPrefsKeys::Contest, analyticsAllowed ? 1 : 0);
    preferences.Save();
    Services::Online().Usage().SetConsent(analyticsAllowed);
    // The question took the keyboard; the name comes next.
    if (_namePanel && _namePanel->isVisible() && _nameInput)
        _nameInput->forceActiveFocus();
}

void MainMenuManager::ConfirmName()
{
    if (!_nameInput)
        return;
    const PlayerName name =
        TidyPlayerName(_nameInput->property("text").toString(), PlayerPrefsKeys::MaxPlayerNameLength);
    // A name that was too long is still accepted in its shortened form; the warning only tells the
    // player about it.
    if (name.wasCut)
        ToastManager::ShowWarning(Ui(GameStrings::PlayerNameTooLong));
    // A name of nothing but spaces is empty after tidying. Nothing is stored then, the panel stays
    // open, and the next run asks again.
    if (name.text.isEmpty())
        return;
    Preferences& preferences = Preferences::Instance();
    preferences.SetString(PlayerPrefsKeys::PlayerName, name.text);
    preferences.Save();
    // The playerName property reads the preferences, so the signal must follow the store, or
    // bindings would fetch the old name.
    emit PlayerNameChanged();
    if (_namePanel)
        _namePanel->setVisible(false);
    if (_startMenu)
        _startMenu->setVisible(true);
}

void MainMenuManager::SelectStudyMode()
{
    _selectedGameMode = MultiplayerMode::Study;
    emit SelectedGameModeChanged();
}

void MainMenuManager::SelectCompetitiveSingleplayerMode()
{
    _selectedGameMode = MultiplayerMode::Competitive;
    emit SelectedGameModeChanged();
}

void MainMenuManager::StartGame()
{
    if (_selectedGameMode == MultiplayerMode::Competitive) {
        // The mode is Competitive from here on, so the saved Study game is neither offered nor
        // touched.
        if (_competitiveSingleplayerOptionsPanel)
            OpenPanel(_competitiveSingleplayerOptionsPanel->Item());
        else
            StartCompetitiveSingleplayer();
        return;
    }
    if (!SaveGameManager::SaveExists()) {
        OpenStudyOptionsOrStart();
        return;
    }
    // The three ways out differ in what happens to the save: confirming resumes it, cancelling
    // deletes it, and Escape returns to the start menu and leaves it as it was.
    const bool isAsked = ConfirmDialog::Show({.header = Ui(GameStrings::SavedGameHeader),
                                              .message = Ui(GameStrings::SavedGameMessage),
                                              .onConfirm = [this] { ResumeSavedGame(); },
                                              .onCancel = [this] { DiscardSaveAndOpenOptions(); },
                                              .confirmLabel = Ui(GameStrings::SavedGameYes),
                                              .cancelLabel = Ui(GameStrings::SavedGameNo),
                                              .onEscape = [this] { ShowStartMenu(); }});
    // When the question could not be put, the save is resumed, since the other answer would delete
    // it without the player's word.
    if (!isAsked)
        ResumeSavedGame();
}

void MainMenuManager::ResumeSavedGame()
{
    EndSessionLeftListening();
    Preferences& preferences = Preferences::Instance();
    // The flag carries the choice over the scene change: 1 here, 0 on the paths that begin a new
    // Study game.
    preferences.SetInt(PlayerPrefsKeys::LoadSavedGame, 1);
    preferences.Save();
    CoffeeBeanTransition::GoTo(SceneNames::Study);
}

void MainMenuManager::DiscardSaveAndOpenOptions()
{
    // The save is deleted before the options open, so going back from them does not bring it back.
    SaveGameManager::DeleteSave();
    OpenStudyOptionsOrStart();
}

void MainMenuManager::OpenStudyOptionsOrStart()
{
    // Without an options panel the new game starts at once, and ConfirmStartNewGame then has no
    // fields to store.
    if (!_studyOptionsPanel) {
        ConfirmStartNewGame();
        return;
    }
    OpenPanel(_studyOptionsPanel->Item());
}

void MainMenuManager::ShowStartMenu()
{
    _escapeKey.reset();
    if (_uITransitionAnimator)
        _uITransitionAnimator->SwitchPanel(_startMenu);
}

void MainMenuManager::OpenPanel(QQuickItem* panel)
{
    // Without an animator no panel opens, and Escape is not bound either.
    if (!_uITransitionAnimator)
        return;
    // OnCreate and ConfirmName show the start menu directly, not through the animator, so it is
    // hidden here by name.
    if (_startMenu && _startMenu->isVisible())
        _uITransitionAnimator->HidePanel(_startMenu);
    _uITransitionAnimator->SwitchPanel(panel);
    // Escape leaves the panel while it is shown, not whatever it led to, such as a lobby.
    _escapeKey.emplace(Qt::Key_Escape, [this, opened = QPointer(panel)] {
        // The panel is held by a QPointer, which turns null if the panel is destroyed while the
        // key is still bound.
        if (opened && opened->isVisible())
            ShowStartMenu();
    });
}

void MainMenuManager::ConfirmStartNewGame()
{
    // The fields are stored only from an enabled panel, as this method is also reached when there
    // is no panel at all.
    if (_studyOptionsPanel && _studyOptionsPanel->IsEnabled())
        _studyOptionsPanel->SaveSettings();
    EndSessionLeftListening();
    Preferences& preferences = Preferences::Instance();
    preferences.SetInt(PlayerPrefsKeys::LoadSavedGame, 0);
    preferences.Save();
    CoffeeBeanTransition::GoTo(SceneNames::Study);
}

void MainMenuManager::ConfirmStartCompetitiveSingleplayer()
{
    if (_competitiveSingleplayerOptionsPanel && _competitiveSingleplayerOptionsPanel->IsEnabled())
        _competitiveSingleplayerOptionsPanel->SaveSettings();
    StartCompetitiveSingleplayer();
}

void MainMenuManager::StartTutorial()
{
    EndSessionLeftListening();
    Preferences& preferences = Preferences::Instance();
    preferences.DeleteKey(PlayerPrefsKeys::FirstTime);
    // A tutorial begins afresh; the saved game waits for the menu's next offer to resume it.
    preferences.SetInt(PlayerPrefsKeys::LoadSavedGame, 0);
    preferences.Save();
    CoffeeBeanTransition::GoTo(SceneNames::Study);
}

void MainMenuManager::StartCompetitive(bool isTutorial)
{
    // Both preferences are written before a session is looked for, so they are in place however
    // the scene is then loaded.
    Preferences& preferences = Preferences::Instance();
    preferences.SetInt(PlayerPrefsKeys::SessionMode, 0);
    preferences.SetInt(PlayerPrefsKeys::GameMode, 1);
    preferences.Save();
    if (isTutorial)
        TutorialLaunchContext::RequestTutorial(MultiplayerMode::Competitive);

    NetworkManagerSingleton* holder = NetworkManagerSingleton::Instance();
    // The holder's manager comes first; the global one serves when there is no holder. With
    // neither, the error is logged and the menu stays.
    net::NetworkManager* manager = holder ? &holder->NetworkManager() : net::NetworkManager::Singleton();
    if (!manager) {
        Log::Error(isTutorial ? "[MainMenu] No NetworkManager available to start Competitive singleplayer tutorial."
                              : "[MainMenu] No NetworkManager available to start Competitive singleplayer.");
        return;
    }
    // Only this device's own session is played on: one that an online match left, as its podium does, would make a
    // guest wait for a host that plays elsewhere, or bring a host's guests along.
    if (!(holder && holder->IsLocal()))
        NetworkManagerSingleton::EndPlannedSession();
    // A local session that still listens is used again, and only a silent manager is started as
    // host. The local transport has to be chosen before StartHost, which opens the session on it.
    if (!manager->IsListening()) {
        if (holder)
            holder->UseLocalTransport();
        if (!manager->StartHost()) {
            Log::Error("[MainMenu] The local host of a Competitive game did not start.");
            return;
        }
    }
    // The transition may run this later, when the manager could be gone or no longer be a server,
    // so both are checked at that time. A server loads the scene through its session; otherwise
    // the scene is loaded plainly.
    const auto load = [session = QPointer<net::NetworkManager>(manager)] {
        if (session && session->IsServer())
            session->SceneManager().LoadScene(SceneNames::Competitive);
        else
            SceneManager::Instance().LoadScene(SceneNames::Competitive);
    };
    if (CoffeeBeanTransition* transition = CoffeeBeanTransition::Instance())
        transition->TransitionToSceneWithAction(load);
    else
        load();
}

void MainMenuManager::ExitGame() const
{
    ConfirmDialog::Show({.header = Ui(GameStrings::ExitHeader),
                         .message = Ui(GameStrings::ExitMessage),
                         .onConfirm = Engine::Quit,
                         .confirmLabel = Ui(GameStrings::SavedGameYes),
                         .cancelLabel = Ui(GameStrings::SavedGameNo)});
}

void MainMenuManager::EndSessionLeftListening()
{
    // A session that still listens, as the podium of an online match leaves one, would make this game an online match
    // of one player.
    NetworkManagerSingleton::EndPlannedSession();
}

} // namespace brimlet
