// Runs the menu of a game alone: the splash at the first visit of a run, the consent question, the name asked on the
// first run, the offer to resume a saved game, the options before a game starts, and the exit question.

#pragma once

#include "foundation/config/Enumerations.h"
#include "foundation/ui/UITransitionAnimator.h"
#include "menus/CompetitiveModeOptions.h"
#include "menus/StudyModeOptions.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/KeyBinding.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/SplashScreen.h"

#include <QQuickItem>

namespace brimlet {

class MainMenuManager : public brimlet::Component, public Singleton<MainMenuManager> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* namePanel MEMBER _namePanel)
    Q_PROPERTY(QQuickItem* nameInput MEMBER _nameInput)
    Q_PROPERTY(QQuickItem* startMenu MEMBER _startMenu)
    Q_PROPERTY(brimlet::SplashScreen* splash MEMBER _splash)
    Q_PROPERTY(QString splashSound MEMBER _splashSound)
    Q_PROPERTY(QString normalSong MEMBER _normalSong)
    Q_PROPERTY(brimlet::UITransitionAnimator* uITransitionAnimator MEMBER _uITransitionAnimator)
    Q_PROPERTY(brimlet::StudyModeOptions* studyOptionsPanel MEMBER _studyOptionsPanel)
    Q_PROPERTY(brimlet::CompetitiveModeOptionsSP* competitiveSingleplayerOptionsPanel MEMBER
                   _competitiveSingleplayerOptionsPanel)
    Q_PROPERTY(QString playerName READ StoredPlayerName NOTIFY PlayerNameChanged)
    Q_PROPERTY(bool isCompetitiveSelected READ IsCompetitiveSelected NOTIFY SelectedGameModeChanged)

public:
    /// The stored name, for the menu to greet the player.
    static QString StoredPlayerName();

    Q_INVOKABLE void ConfirmName();
    Q_INVOKABLE void SelectStudyMode();
    Q_INVOKABLE void SelectCompetitiveSingleplayerMode();
    bool IsCompetitiveSelected() const { return _selectedGameMode == MultiplayerMode::Competitive; }
    Q_INVOKABLE void StartGame();
    Q_INVOKABLE void ResumeSavedGame();
    Q_INVOKABLE void DiscardSaveAndOpenOptions();
    Q_INVOKABLE void ShowStartMenu();
    /// Leaves the start menu for one of the menu's own panels, such as the settings.
    Q_INVOKABLE void OpenPanel(QQuickItem* panel);
    Q_INVOKABLE void ConfirmStartNewGame();
    Q_INVOKABLE void ConfirmStartCompetitiveSingleplayer();
    /// The first run's Study tutorial again, on a fresh table.
    Q_INVOKABLE void StartTutorial();
    /// The quiz's tutorial, before a quiz alone.
    Q_INVOKABLE void StartCompetitiveTutorial() { StartCompetitive(true); }
    Q_INVOKABLE void ExitGame() const;
    Q_INVOKABLE void ShowContestDialog();
    Q_INVOKABLE void ApplySavedConsent(bool analyticsAllowed);

signals:
    void PlayerNameChanged();
    void SelectedGameModeChanged();

protected:
    void OnCreate() override;
    void OnStart() override { StartRoutine(Open()); }
    void OnDisable() override { _escapeKey.reset(); }

private:
    Routine Open();
    void OpenStudyOptionsOrStart();
    void StartCompetitiveSingleplayer() { StartCompetitive(false); }
    void StartCompetitive(bool isTutorial);
    static void EndSessionLeftListening();

    static inline bool splashPlayed = false;

    QPointer<QQuickItem> _namePanel;
    QPointer<QQuickItem> _nameInput;
    QPointer<QQuickItem> _startMenu;
    QPointer<SplashScreen> _splash;
    AudioClip _splashSound;
    AudioClip _normalSong;
    QPointer<UITransitionAnimator> _uITransitionAnimator;
    QPointer<StudyModeOptions> _studyOptionsPanel;
    QPointer<CompetitiveModeOptionsSP> _competitiveSingleplayerOptionsPanel;
    MultiplayerMode _selectedGameMode = MultiplayerMode::Study;
    std::optional<KeyBinding> _escapeKey; ///< Back to the start menu from a panel it opened.
};

} // namespace brimlet
