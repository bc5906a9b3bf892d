/*
 * Plays the game through its real window: looks items up by object name among what is shown, and
 * sends clicks and keys to the window as QTest events. Between looks a nested event loop runs, so
 * the game moves on while the player waits. Ready remembers where items stood at the last look,
 * Click waits on it, and Play repeats look and click until its end is reached.
 */
#include "Hand.h"

#include "driver/Inspection.h"
#include "platform/engine/GameWindow.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace brimlet::bench {
namespace {

using namespace std::chrono_literals;

/// How often the player looks at the screen; a button is clicked once it has stood still from one look to the next.
constexpr auto kGlance = 100ms;
/// A game that takes longer than this is stuck.
constexpr auto kMostTime = 15min;

} // namespace

QQuickItem* ClickableItem(const QString& name)
{
    std::function<QQuickItem*(QQuickItem&)> find = [&](QQuickItem& item) -> QQuickItem* {
        // Prunes the whole subtree: a child of a transparent parent still reports its own opacity
        // as 1.
        if (!item.isVisible() || item.opacity() <= 0)
            return nullptr;
        // A covered match does not end the search; another item of the same name may still be
        // found.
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

void Fail(const std::string& reason)
{
    std::fprintf(stderr, "bench: %s\n", reason.c_str());
    std::exit(1);
}

// Must run before the QGuiApplication is made, which reads the platform then.
void UseQuietOffscreenWindow()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (!qEnvironmentVariableIsSet("ALSOFT_DRIVERS"))
        qputenv("ALSOFT_DRIVERS", "null");
}

void Glance()
{
    QEventLoop loop;
    QTimer::singleShot(kGlance, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void Hand::WaitUntil(const char* what, const std::function<bool()>& condition)
{
    while (!condition()) {
        // Counted from the making of the Hand, not from this wait, so all games played by one hand
        // share the limit.
        if (std::chrono::milliseconds(_sinceStart.elapsed()) > kMostTime)
            Fail(std::string("gave up waiting until ") + what);
        Glance();
    }
}

std::optional<QString> Hand::Ready(const QStringList& names)
{
    for (const QString& name : names) {
        const QQuickItem* item = ClickableItem(name);
        if (!item)
            continue;
        const QRectF rect = item->mapRectToScene({{}, item->size()});
        // A name not seen before holds a null rectangle, so the first look gives nothing and the
        // second, a glance later at the same place, gives the name. A moving item also hides the
        // names after it, so no later move is made in its stead.
        if (std::exchange(_lastRects[name], rect) != rect)
            return std::nullopt;
        return name;
    }
    return std::nullopt;
}

void Hand::Click(const QString& name)
{
    WaitUntil(qPrintable(name + " can be clicked"), [&] { return Ready({name}).has_value(); });
    const QPoint centre = Inspection::CentreOf(*ClickableItem(name));
    QTest::mouseMove(&GameWindow::Instance(), centre);
    QTest::mouseClick(&GameWindow::Instance(), Qt::LeftButton, {}, centre);
    // Places seen before the click no longer count: the next button must be seen twice after it.
    _lastRects.clear();
}

void Hand::Type(const QString& text)
{
    for (const QChar character : text) {
        // Qt's letter keys have the codes of capitals: 'd' is sent as key 0x44 with the text "d".
        QTest::sendKeyEvent(QTest::Click, &GameWindow::Instance(), static_cast<Qt::Key>(character.toUpper().unicode()),
                            QString(character), Qt::NoModifier);
    }
}

void GoToTheTable(Hand& hand)
{
    hand.Click("cancelButton");
    hand.WaitUntil("the name can be typed", [] { return ClickableItem("nameInput") != nullptr; });
    hand.Type("Ada");
    QTest::keyClick(&GameWindow::Instance(), Qt::Key_Return);
    StartAGame(hand);
    if (ClickableItem("DeclineTutorial"))
        hand.Click("DeclineTutorial");
}

void StartAGame(Hand& hand)
{
    hand.Click("StartGame");
    hand.Click("ConfirmStartNewGame");
    hand.WaitUntil("the table or its offer of the tutorial is shown", [] {
        return ClickableItem("drawCardButton") != nullptr || ClickableItem("DeclineTutorial") != nullptr;
    });
}

int Play(Hand& hand, Until until)
{
    int cards = 0;
    // The first choice finds false and gets yes, the second finds true and gets no.
    bool answersYes = false;
    for (;;) {
        // Comes before the look at the match, so a match already gone is no failure on the end
        // screen.
        if (ClickableItem("GoToMainMenu"))
            return cards;
        const GameManager* match = GameManager::Instance();
        const Player* own = match ? match->CurrentPlayer() : nullptr;
        if (!own)
            Fail("the match is gone");
        if (until == Until::YearClosed && match->GameEnded)
            return cards;
        const std::optional<QString> next = hand.Ready(kMoves);
        if (until == Until::YearClosed && own->DeckRoundValue() >= 1 && next == "drawCardButton")
            return cards;
        if (!next) {
            hand.WaitUntil("a move", [&] {
                return GameManager::Instance() && (hand.Ready(kMoves).has_value() || ClickableItem("GoToMainMenu"));
            });
            // Starts over instead of clicking, since the game may have ended or closed the year
            // during the wait.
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

} // namespace brimlet::bench
