// Owns what a running game stands on: the sound device, the QML engine, the window and the scenes in it.

#pragma once

#include "platform/engine/GameWindow.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SoundDevice.h"

#include <QQmlEngine>

namespace brimlet {

class Engine {
public:
    /// There is one engine at a time; this must not be asked while there is none.
    static Engine& Instance();

    explicit Engine(ResourceFolder scenes, QSize windowSize = GameWindow::kDesignSize);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    SoundDevice& Sound() { return _sound; }
    QQmlEngine& Qml() { return _qml; }
    GameWindow& Window() { return _window; }
    SceneManager& Scenes() { return _scenes; }

    /// Quits as the window's close button does: the components hear of it, and the preferences are saved.
    static void Quit();

    static void CopyToClipboard(const QString& text);

private:
    SoundDevice _sound;
    QQmlEngine _qml;
    GameWindow _window;
    SceneManager _scenes;
};

} // namespace brimlet
