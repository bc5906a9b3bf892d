// Plays short games of Study alone, one after the other, clicking as a player would, and says how much memory the
// game holds after each, and what it costs at rest on the table while the player thinks:
//
//     build/bench/games [--games N] [--seed N]
//
// Each game has one year of five cards, and ends on its end screen, whose way back to the menu starts the next. The
// window is as in build/bench/frames. The last line is JSON: games, resident_mib (after each game, on its end
// screen), growth_mib (the last game's less the second's, the first having filled the caches), table_rest_cpu_percent
// and table_rest_frames (ten seconds on the table of the first game, waiting for a draw once its opening words have
// come and gone) and peak_mib.

#include "Hand.h"
#include "app/Game.h"
#include "foundation/config/SceneNames.h"
#include "platform/engine/Random.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

using namespace brimlet;
using namespace brimlet::bench;

namespace {

/// The memory that the game holds now, in MiB.
double ResidentMib()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The processor time of the whole game over `rest`, as a share of one core, in percent.
double RestCpuPercent(std::chrono::milliseconds rest)
{
    const std::clock_t began = std::clock();
    QEventLoop loop;
    QTimer::singleShot(rest, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    const double busy = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
    return 100 * busy / std::chrono::duration<double>(rest).count();
}

} // namespace

int main(int argc, char** argv)
{
    using namespace std::chrono_literals;
    int games = 20;
    std::uint64_t seed = 13;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 == argc)
            Fail(std::string(argv[i]) + " needs a value");
        else if (std::strcmp(argv[i], "--games") == 0)
            games = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else
            Fail(std::string("no flag ") + argv[i] + "; there are --games N and --seed N");
    }
    if (games < 2)
        Fail("it takes two games or more to see memory grow");

    UseQuietOffscreenWindow();
    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // Short games: the fewest cards in a year and the fewest years.
    QDir(home.path()).mkpath("brimlet");
    QFile preferences(home.filePath("brimlet/preferences.json"));
    if (!preferences.open(QIODevice::WriteOnly) ||
        preferences.write(R"({"CustomCardsPerYear": 5, "CustomRoundsCount": 1})") < 0)
        Fail("the preferences could not be written");
    preferences.close();

    const QGuiApplication application(argc, argv);
    Random::Shared() = Random(seed);
    const Game game;
    GameWindow::Instance().KeepSize();

    Hand hand;
    QTimer::singleShot(0, [&] {
        hand.WaitUntil("the start menu is shown",
                       [] { return SceneManager::Instance().ActiveScene() == SceneNames::MainMenu; });
        GoToTheTable(hand);
        hand.WaitUntil("the first card can be drawn", [&] { return hand.Ready({"drawCardButton"}).has_value(); });
        // The table's opening words are typed and its bubble goes; then the player thinks.
        RestCpuPercent(10s);
        int framesAtRest = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&GameWindow::Instance(), &QQuickWindow::frameSwapped, [&] { ++framesAtRest; });
        const double tableRest = RestCpuPercent(10s);
        QObject::disconnect(counting);

        std::vector<double> resident;
        for (int played = 0; played < games; ++played) {
            if (played > 0)
                StartAGame(hand);
            Play(hand, Until::GameOver);
            resident.push_back(ResidentMib());
            hand.Click("GoToMainMenu");
            hand.WaitUntil("the menu is back", [] {
                return SceneManager::Instance().ActiveScene() == SceneNames::MainMenu && ClickableItem("StartGame");
            });
        }

        std::string list;
        for (const double mib : resident)
            list += (list.empty() ? "" : ",") + std::to_string(std::lround(mib));
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("{\"games\":%d,\"resident_mib\":[%s],\"growth_mib\":%.1f,\"table_rest_cpu_percent\":%.2f,"
                    "\"table_rest_frames\":%d,\"peak_mib\":%ld}\n",
                    games, list.c_str(), resident.back() - resident[1], tableRest, framesAtRest,
                    usage.ru_maxrss / 1024);
        std::fflush(stdout);
        Engine::Quit();
    });
    return QGuiApplication::exec();
}
