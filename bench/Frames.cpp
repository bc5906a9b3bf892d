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

#include "app/Game.h"
#include "driver/Inspection.h"
#include "foundation/config/SceneNames.h"
#include "platform/engine/Random.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace brimlet;

namespace {

/// What the player can do next on the table, in the order a player would look for it.
const QStringList kMoves{"closePopupButton", "yesChoiceButton", "noChoiceButton", "drawCardButton",
                         "NotifyCurrentStep"};

/// How often the player looks at the screen; a button is clicked once it has stood still from one look to the next.
constexpr auto kGlance = 100ms;
/// A year that takes longer than this is stuck.
constexpr auto kMostTime = 15min;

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

/// Lets the game run until the player looks again.
void Glance()
{
    QEventLoop loop;
    QTimer::singleShot(kGlance, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The named item that a click would reach, if one is shown; unlike the driver's listing it leaves the layouts alone,
/// so that their work stays in the pictures that are timed.
QQuickItem* ClickableItem(const QString& name)
{
    std::function<QQuickItem*(QQuickItem&)> find = [&](QQuickItem& item) -> QQuickItem* {
        if (!item.isVisible() || item.opacity() <= 0)
            return nullptr;
        if (item.objectName() == name && !Inspection::ObstacleTo(item))
            return &item;
        for (QQuickItem* child : item.childItems()) {
            if (QQuickItem* found = find(*child))
                return found;
        }
        return nullptr;
    };
    return find(*GameWindow::Instance().Stage());
}

[[noreturn]] void Fail(const std::string& reason)
{
    std::fprintf(stderr, "frames: %s\n", reason.c_str());
    std::exit(1);
}

class Hand {
public:
    Hand() { _sinceStart.start(); }

    /// Glances until the condition holds.
    void WaitUntil(const char* what, const std::function<bool()>& condition)
    {
        while (!condition()) {
            if (std::chrono::milliseconds(_sinceStart.elapsed()) > kMostTime)
                Fail(std::string("gave up waiting until ") + what);
            Glance();
        }
    }

    /// The first of the names that can be clicked, once it has stood still since the last glance.
    std::optional<QString> Ready(const QStringList& names)
    {
        for (const QString& name : names) {
            const QQuickItem* item = ClickableItem(name);
            if (!item)
                continue;
            const QRectF rect = item->mapRectToScene({{}, item->size()});
            if (std::exchange(_lastRects[name], rect) != rect)
                return std::nullopt;
            return name;
        }
        return std::nullopt;
    }

    void Click(const QString& name)
    {
        WaitUntil(qPrintable(name + " can be clicked"), [&] { return Ready({name}).has_value(); });
        const QPoint centre = Inspection::CentreOf(*ClickableItem(name));
        QTest::mouseMove(&GameWindow::Instance(), centre);
        QTest::mouseClick(&GameWindow::Instance(), Qt::LeftButton, {}, centre);
        _lastRects.clear();
    }

    void Type(const QString& text)
    {
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, &GameWindow::Instance(),
                                static_cast<Qt::Key>(character.toUpper().unicode()), QString(character),
                                Qt::NoModifier);
        }
    }

    double Seconds() const { return static_cast<double>(_sinceStart.elapsed()) / 1000; }

private:
    QElapsedTimer _sinceStart;
    std::map<QString, QRectF> _lastRects;
};

/// From the first start, through the questions of the first run and the start menu, to the table of a new game alone.
void GoToTheTable(Hand& hand)
{
    hand.Click("cancelButton");
    hand.WaitUntil("the name can be typed", [] { return ClickableItem("nameInput") != nullptr; });
    hand.Type("Ada");
    QTest::keyClick(&GameWindow::Instance(), Qt::Key_Return);
    hand.Click("StartGame");
    hand.Click("ConfirmStartNewGame");
    hand.WaitUntil("the table or its offer of the tutorial is shown", [] {
        return ClickableItem("drawCardButton") != nullptr || ClickableItem("DeclineTutorial") != nullptr;
    });
    if (ClickableItem("DeclineTutorial"))
        hand.Click("DeclineTutorial");
}

/// Plays cards until the first year has been closed and the second can begin, or the game ends sooner. Gives the
/// number of cards played.
int PlayAYear(Hand& hand)
{
    int cards = 0;
    const auto ownPlayer = [] {
        const GameManager* match = GameManager::Instance();
        return match ? match->CurrentPlayer() : nullptr;
    };
    bool answersYes = false;
    for (;;) {
        const Player* own = ownPlayer();
        if (!own)
            Fail("the match is gone");
        if (GameManager::Instance()->GameEnded || ClickableItem("GoToMainMenu"))
            return cards;
        const std::optional<QString> next = hand.Ready(kMoves);
        if (own->DeckRoundValue() >= 1 && next == "drawCardButton")
            return cards;
        if (!next) {
            hand.WaitUntil("a move", [&] { return GameManager::Instance() && hand.Ready(kMoves).has_value(); });
            continue;
        }
        // Both answers of a choice are played, in turn.
        if (*next == "yesChoiceButton" && std::exchange(answersYes, !answersYes))
            hand.Click("noChoiceButton");
        else
            hand.Click(*next);
        cards += *next == "closePopupButton" ? 1 : 0;
    }
}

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

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (!qEnvironmentVariableIsSet("ALSOFT_DRIVERS"))
        qputenv("ALSOFT_DRIVERS", "null");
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
        const int cards = PlayAYear(hand);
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
