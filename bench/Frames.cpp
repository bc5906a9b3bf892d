// Plays one year of Study alone on the real table, clicking as a player would, and says how long the window took to
// draw each of its pictures meanwhile and how much memory the game needed at most:
//
//     build/bench/frames [--seed N] [--size WxH]
//
// Unless its environment says otherwise, the window is offscreen, Qt Quick draws in software and the sound is silent.
// A picture's time runs from the window's request for it (layout, synchronisation and drawing included) until it is
// shown. The last line is JSON: frames, p50_frame_ms, p99_frame_ms, max_frame_ms, the same percentiles of the processor
// time spent on a picture (p50_frame_cpu_ms, p99_frame_cpu_ms), the cards played and the years closed, the seconds on
// the table, and peak_mib.

#include "Hand.h"
#include "app/Game.h"
#include "foundation/config/SceneNames.h"
#include "platform/engine/Random.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

using namespace brimlet;
using namespace brimlet::bench;

namespace {

/// The processor time that this thread has spent, in milliseconds.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Times the window's pictures, from the request for one until it is shown: the time that passed, and the processor
/// time that the window's thread spent on it, which other programs on the machine do not lengthen.
class FrameTimer : public QObject {
public:
    explicit FrameTimer(QQuickWindow& window)
    {
        window.installEventFilter(this);
        connect(&window, &QQuickWindow::frameSwapped, this, &FrameTimer::Shown, Qt::DirectConnection);
    }

    bool isCounting = false;
    std::vector<double> milliseconds;
    std::vector<double> processorMilliseconds;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            _sinceRequest.start();
            _processorAtRequest = ThreadMilliseconds();
        }
        return false;
    }

private:
    void Shown()
    {
        if (isCounting && _sinceRequest.isValid()) {
            milliseconds.push_back(static_cast<double>(_sinceRequest.nsecsElapsed()) / 1e6);
            processorMilliseconds.push_back(ThreadMilliseconds() - _processorAtRequest);
        }
        _sinceRequest.invalidate();
    }

    QElapsedTimer _sinceRequest;
    double _processorAtRequest = 0;
};

double Percentile(std::vector<double> values, double fraction)
{
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t seed = 13;
    QSize size = GameWindow::kDesignSize;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 == argc) {
            Fail(std::string(argv[i]) + " needs a value");
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--size") == 0) {
            const QString value = argv[i + 1];
            size = QSize(value.section('x', 0, 0).toInt(), value.section('x', 1).toInt());
        } else {
            Fail(std::string("no flag ") + argv[i] + "; there are --seed N and --size WxH");
        }
    }
    if (size.isEmpty())
        Fail("the size is WxH, such as 1280x720");

    UseQuietOffscreenWindow();
    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QGuiApplication application(argc, argv);
    Random::Shared() = Random(seed);
    const Game game(size);
    GameWindow::Instance().KeepSize();

    FrameTimer frames(GameWindow::Instance());
    QObject::connect(&SceneManager::Instance(), &SceneManager::ActiveSceneChanged, &frames,
                     [&] { frames.isCounting = SceneManager::Instance().ActiveScene() == SceneNames::Study; });

    Hand hand;
    QTimer::singleShot(0, [&] {
        hand.WaitUntil("the start menu is shown",
                       [] { return SceneManager::Instance().ActiveScene() == SceneNames::MainMenu; });
        GoToTheTable(hand);
        const double tableOpened = hand.Seconds();
        const int cards = Play(hand, Until::YearClosed);
        frames.isCounting = false;
        if (frames.milliseconds.empty())
            Fail("no picture was drawn on the table");

        const Player* own = GameManager::Instance()->CurrentPlayer();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf(
            "{\"frames\":%zu,\"p50_frame_ms\":%.2f,\"p99_frame_ms\":%.2f,\"max_frame_ms\":%.2f,"
            "\"p50_frame_cpu_ms\":%.2f,\"p99_frame_cpu_ms\":%.2f,\"cards\":%d,\"years_closed\":%d,\"seconds\":%.1f,"
            "\"peak_mib\":%ld}\n",
            frames.milliseconds.size(), Percentile(frames.milliseconds, 0.5), Percentile(frames.milliseconds, 0.99),
            *std::ranges::max_element(frames.milliseconds), Percentile(frames.processorMilliseconds, 0.5),
            Percentile(frames.processorMilliseconds, 0.99), cards, own->DeckRoundValue(), hand.Seconds() - tableOpened,
            usage.ru_maxrss / 1024);
        std::fflush(stdout);
        Engine::Quit();
    });
    return QGuiApplication::exec();
}
