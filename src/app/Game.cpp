#include "app/Game.h"

#include "foundation/config/SceneNames.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/Services.h"
#include "foundation/startup/LauncherCheck.h"
#include "foundation/ui/IconProvider.h"
#include "platform/engine/Log.h"

#include <QGuiApplication>
#include <QIcon>

namespace brimlet {
namespace {

// A player who closes the window waits no longer than this for the last usage events to go out.
constexpr std::chrono::milliseconds kQuitSendBound{1000};

} // namespace

Game::Game(QSize windowSize) : _engine(ResourceFolder::Content() / "scenes", windowSize)
{
    QGuiApplication::setApplicationName("Brimlet");
    QGuiApplication::setApplicationVersion(BRIMLET_VERSION);
    // The window goes with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("brimlet");
    QGuiApplication::setWindowIcon(QIcon(ResourceFolder::Content().PathOf("pictures/ui/AppIcon.svg")));
    Log::CaptureQtMessages();
    // After the engine's own handler, which has the scenes record what quitting ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &_engine.Window(),
                     [] { Services::FinishSending(kQuitSendBound); });
    _engine.Qml().addImageProvider("icons", new IconProvider);

    SceneManager& scenes = _engine.Scenes();
    NetworkDisconnectHandler::CreateIfMissing();
    scenes.InstantiatePersistent("LogConsole");
    scenes.LoadScene(SceneNames::Startup);
    QObject::connect(&scenes, &SceneManager::SceneLoaded, &scenes, LauncherCheck::CheckLaunchedViaLauncher,
                     Qt::SingleShotConnection);

    _engine.Window().setTitle(QGuiApplication::applicationName());
    _engine.Window().setColor(QColor("#efe2cc"));
    _engine.Window().show();
}

} // namespace brimlet
