// Starts the game, and prints how soon its first picture was drawn, when the splash had gone and when the menu first
// took a click, and what it costs at rest in the menu: the share of a core and the pictures drawn in ten seconds. The
// window is as in build/bench/frames.

#include "Hand.h"
#include "app/Game.h"
#include "foundation/config/SceneNames.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv)
{
    using namespace brimlet;
    constexpr auto kSettle = 10s;
    constexpr auto kRest = 10s;

    QElapsedTimer sinceStart;
    sinceStart.start();
    bench::UseQuietOffscreenWindow();
    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QGuiApplication application(argc, argv);
    const Game game;

    qint64 firstPicture = 0;
    qint64 splashGone = 0;
    qint64 menuUsable = 0;
    QObject::connect(&GameWindow::Instance(), &GameWindow::frameSwapped, &application, [&] {
        if (SceneManager::Instance().ActiveScene() != SceneNames::MainMenu)
            return;
        if (firstPicture == 0)
            firstPicture = sinceStart.elapsed();
        const auto* splash = GameWindow::Instance().Stage()->findChild<QQuickItem*>("splash");
        if (splashGone == 0 && splash && !splash->isVisible())
            splashGone = sinceStart.elapsed();
        // A first run asks its questions over the menu; their answer is the menu's first click.
        if (menuUsable == 0 && (bench::ClickableItem("cancelButton") || bench::ClickableItem("StartGame")))
            menuUsable = sinceStart.elapsed();
    });

    std::clock_t restBegan = 0;
    int framesAtRest = -1;
    QObject::connect(&GameWindow::Instance(), &GameWindow::frameSwapped, &application, [&] {
        if (framesAtRest >= 0)
            ++framesAtRest;
    });
    QTimer::singleShot(kSettle, Qt::PreciseTimer, [&] {
        restBegan = std::clock();
        framesAtRest = 0;
    });
    QTimer::singleShot(kSettle + kRest, Qt::PreciseTimer, [&] {
        const Seconds busy(static_cast<double>(std::clock() - restBegan) / CLOCKS_PER_SEC);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("{\"first_picture_ms\":%lld,\"splash_gone_ms\":%lld,\"menu_usable_ms\":%lld,"
                    "\"rest_cpu_percent\":%.2f,\"rest_frames\":%d,\"peak_mib\":%ld}\n",
                    firstPicture, splashGone, menuUsable, 100 * busy / kRest, framesAtRest, usage.ru_maxrss / 1024);
        Engine::Quit();
    });
    return QGuiApplication::exec();
}
