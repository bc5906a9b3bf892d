// Starts the game, and prints how soon its first picture was drawn and what it costs at rest in the menu: the share
// of a core and the pictures drawn in ten seconds.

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
    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QGuiApplication application(argc, argv);
    const Game game;

    qint64 firstPicture = 0;
    QObject::connect(&GameWindow::Instance(), &GameWindow::frameSwapped, &application, [&] {
        if (firstPicture == 0 && SceneManager::Instance().ActiveScene() == SceneNames::MainMenu)
            firstPicture = sinceStart.elapsed();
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
        std::printf("{\"first_picture_ms\":%lld,\"rest_cpu_percent\":%.2f,\"rest_frames\":%d,\"peak_mib\":%ld}\n",
                    firstPicture, 100 * busy / kRest, framesAtRest, usage.ru_maxrss / 1024);
        Engine::Quit();
    });
    return QGuiApplication::exec();
}
