// The menu inside a game: Escape or its button opens and closes it. It pauses the music and nothing else, so timers,
// tweens and the other players go on underneath. Restart and the way back to the main menu fit the session: alone,
// hosting or as a guest.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/KeyBinding.h"

#include <QQuickItem>

namespace brimlet {

class PauseScreen : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* layout MEMBER _layout)
    Q_PROPERTY(QQuickItem* pausePanel MEMBER _pausePanel)
    Q_PROPERTY(QQuickItem* settingsPanel MEMBER _settingsPanel)
    Q_PROPERTY(bool isPaused READ IsPaused NOTIFY PausedChanged)
    Q_PROPERTY(bool canRestart READ CanRestart NOTIFY PausedChanged)

public:
    bool IsPaused() const { return _isPaused; }
    /// A guest cannot restart the match; alone or hosting one can.
    bool CanRestart() const;

    Q_INVOKABLE void Resume();
    Q_INVOKABLE void TogglePause();
    Q_INVOKABLE void OpenSettings();
    Q_INVOKABLE void CloseSettings();
    Q_INVOKABLE void QuitGame();
    Q_INVOKABLE void GoToMainMenu();
    Q_INVOKABLE void Restart();

signals:
    void PausedChanged();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _escapeKey.reset(); }

private:
    void OnEscape();
    Routine LeaveAsClient();

    QPointer<QQuickItem> _layout;
    QPointer<QQuickItem> _pausePanel;
    QPointer<QQuickItem> _settingsPanel;
    bool _isPaused = false;
    bool _isLeaving = false;
    std::optional<KeyBinding> _escapeKey;
};

} // namespace brimlet
