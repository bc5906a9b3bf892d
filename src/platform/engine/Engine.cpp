/*
 * Registers the one engine for Instance() while it lives, and on aboutToQuit tells the components
 * before it saves the preferences, so what they set then is still written.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Component.h"
#include "platform/engine/Preferences.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

namespace brimlet {
namespace {

Engine* running = nullptr;

} // namespace

Engine& Engine::Instance()
{
    Q_ASSERT(running);
    return *running;
}

Engine::Engine(ResourceFolder scenes, QSize windowSize)
    : _window(windowSize), _scenes(_qml, *_window.Stage(), std::move(scenes))
{
    // Set only after the members are built, so their constructors must not call Instance().
    running = this;
    _qml.addImportPath("qrc:/");
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &_window, [this] {
        Component::AnnounceQuit(_window.Stage());
        Preferences::Instance().Save();
    });
}

Engine::~Engine()
{
    // Cleared while Instance() still works, for code that runs as the scenes go.
    _scenes.Clear();
    running = nullptr;
}

void Engine::Quit()
{
    // Queued, so that the click which asked for it is handled to its end first.
    QMetaObject::invokeMethod(&Instance()._window, &QWindow::close, Qt::QueuedConnection);
}

void Engine::CopyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace brimlet
