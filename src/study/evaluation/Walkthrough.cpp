/*
 * Leads the player through a list of steps, shading the stage but for the parts a step points at.
 * Begin and AdvanceStepCore call ShowStep, which sets the step up at once, moves the panel there
 * and, on its arrival, types the words and starts the pointer. LeaveStep hides a step's items
 * again, and End clears the state before it calls OnEnded. While active, the highlights are
 * measured again as frames are drawn; Blocks and ShadePath both work from those rectangles, and a
 * key filter keeps the focus off covered controls.
 */
#include "study/evaluation/Walkthrough.h"

#include "foundation/ui/Typewriter.h"
#include "platform/engine/GameWindow.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

namespace brimlet {

namespace {

constexpr Seconds kPointerPunchDuration = 0.3s;
constexpr Seconds kPointerRest = 0.6s;

/// Whether an item stops a click from going on to what lies behind it. A text asks for clicks only for its links.
bool TakesPointer(const QQuickItem& item)
{
    return item.isEnabled() && item.acceptedMouseButtons().testFlag(Qt::LeftButton) && !item.inherits("QQuickText");
}

} // namespace

ShadeMask::ShadeMask(const Walkthrough& walkthrough) : QObject(nullptr), _walkthrough(walkthrough) {}

bool ShadeMask::contains(const QPointF& point) const
{
    return _walkthrough.Blocks(point);
}

Walkthrough::Walkthrough(Motion motion) : _motion(motion), _inputMask(new ShadeMask(*this))
{
    // The mask holds a reference to the walk-through, so it is made a child that goes with it.
    _inputMask->setParent(this);
}

void Walkthrough::OnCreate()
{
    if (_stage) {
        connect(_stage, &QQuickItem::widthChanged, this, &Walkthrough::MeasureHighlights);
        connect(_stage, &QQuickItem::heightChanged, this, &Walkthrough::MeasureHighlights);
    }
}

void Walkthrough::Begin(QList<WalkthroughStep*> steps)
{
    StopAllRoutines();
    // A restart leaves the old step first, while _running still holds it; afterwards the index
    // would mean a step of the new list.
    if (_isActive)
        LeaveStep(_currentStep);
    _running.clear();
    for (WalkthroughStep* step : steps)
        _running.append(step);
    _currentStep = 0;
    _isActive = true;
    FollowFrames(true);
    GuardKeys(true);
    emit StateChanged();
    // Without steps the walk-through is active but shows none; the next AdvanceStepCore ends it.
    if (_running.isEmpty()) {
        _highlighted.clear();
        MeasureHighlights();
        return;
    }
    ShowStep(0);
}

void Walkthrough::NotifyStep(int stepIndex)
{
    // A report for step 2 that comes while step 3 is shown is ignored.
    if (!CanAdvance() || stepIndex != _currentStep)
        return;
    AdvanceStep();
}

void Walkthrough::AdvanceStepCore()
{
    if (!_isActive)
        return;
    LeaveStep(_currentStep);
    if (++_currentStep < _running.size())
        ShowStep(_currentStep);
    else
        End();
}

bool Walkthrough::WaitsForInteraction() const
{
    const WalkthroughStep* step = StepOnScreen();
    return step && step->waitForInteraction;
}

void Walkthrough::ShowStep(int index)
{
    WalkthroughStep* step = _running.value(index);
    if (!step)
        return;

    // The text of the step before may still be typing; it must not run on into this one.
    _typing.Stop();
    _isTransitioning = true;
    _highlighted.clear();
    for (QQuickItem* item : step->HighlightItems())
        _highlighted.append(item);
    for (QQuickItem* item : step->ActiveItems())
        item->setVisible(true);
    MeasureHighlights();
    if (_textItem)
        _textItem->setProperty("text", QString());
    StopPointer();
    emit StateChanged();

    OnStepEntered(index, *step);
    emit step->stepEnter();
    if (_currentStep != index || !_isActive)
        return; // the step's own binding has moved the walk-through on

    // Read after the step's handlers have run, so that it can include what they changed.
    const QString words = step->Words();
    _words = words;
    emit StateChanged();
    // With a panel, ready runs long after this call, once the panel has arrived; if either object
    // is gone by then, or another step is shown, it does nothing.
    const QPointer<WalkthroughStep> shown = step;
    const QPointer<Walkthrough> self = this;
    const auto ready = [this, self, words, shown, index] {
        if (!self || !shown || _currentStep != index || !_isActive)
            return;
        // In the chain below, ready comes before the bounce, so this is the resting place that
        // StopPanel goes back to.
        _panelRest = _panel ? std::optional(_panel->position()) : std::nullopt;
        if (_textItem)
            _typing = Typewriter::Play(this, _textItem, words, _motion.letterDelay);
        _isTransitioning = false;
        PulsePointer();
        emit StateChanged();
        OnStepReady(index, *shown);
    };
    if (!_panel) {
        ready();
        return;
    }
    // Ends the previous movement before the new one takes hold of the same properties.
    StopPanel();
    // A step without a size of its own keeps the panel's.
    const QSizeF size = step->panelSize.isValid() ? step->panelSize : _panel->size();
    // Position and size change together, then ready runs, then the bounce. A panel with a
    // wantedHeight property is given its height through that.
    Tween::To(_panel, "x", step->panelPosition.x(), _motion.panelMove)
        .With(Tween::To(_panel, "y", step->panelPosition.y(), _motion.panelMove))
        .With(Tween::To(_panel, "width", size.width(), _motion.panelMove))
        .With(Tween::To(_panel, _panel->property("wantedHeight").isValid() ? "wantedHeight" : "height", size.height(),
                        _motion.panelMove))
        .Then(Tween::Call(ready))
        .Then(ArrivalPunch())
        .Play(_panel);
}

Tween Walkthrough::ArrivalPunch() const
{
    if (_motion.punchesUpward)
        return Tween::Punch(_panel, "y", -12, 0.5s, 10, 1);
    return Tween::Punch(_panel, "scale", 0.08, 0.25s, 6, 0.5);
}

void Walkthrough::StopPanel()
{
    if (!_panel)
        return;
    // The arrival's bounce may be cut short by a quick player; the panel must not stay swollen or lifted for good.
    Tween::Kill(_panel);
    _panel->setScale(1);
    // Known from the arrival on and used once: a panel stopped on its way has no resting place and
    // stays where it is.
    if (const std::optional<QPointF> rest = std::exchange(_panelRest, std::nullopt))
        _panel->setPosition(*rest);
}

void Walkthrough::LeaveStep(int index)
{
    WalkthroughStep* step = _running.value(index);
    if (!step)
        return;
    for (QQuickItem* item : step->ActiveItems())
        item->setVisible(false);
    OnStepLeft(index, *step);
}

void Walkthrough::End()
{
    StopAllRoutines();
    StopPointer();
    StopPanel();
    _isActive = false;
    _isTransitioning = false;
    FollowFrames(false);
    GuardKeys(false);
    _words.clear();
    _highlighted.clear();
    MeasureHighlights();
    emit StateChanged();
    // Comes last, since the handler may begin another walk-through, whose state the lines above
    // would wipe.
    OnEnded();
}

void Walkthrough::FollowFrames(bool follow)
{
    // The parts that a step points at may move, appear or slide in while it is on screen; every frame that the
    // window draws measures them again.
    disconnect(_frames);
    if (follow && _stage && _stage->window())
        _frames = connect(_stage->window(), &QQuickWindow::afterAnimating, this, &Walkthrough::MeasureHighlights);
}

void Walkthrough::GuardKeys(bool guard)
{
    if (_guardedWindow)
        _guardedWindow->removeEventFilter(this);
    _guardedWindow = guard && _stage ? _stage->window() : nullptr;
    if (_guardedWindow)
        _guardedWindow->installEventFilter(this);
}

bool Walkthrough::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QQuickWindow*>(watched);
    if (!window || !_isActive || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return Component::eventFilter(watched, event);

    // A control under the shade would otherwise take Tab and Space as if nothing covered it, and play the table on
    // behind the walk-through's back, to a step that nothing on screen can leave.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        // The release is swallowed too, but the focus moves on the press alone; otherwise one Tab
        // would move it twice.
        if (event->type() == QEvent::KeyPress)
            MoveFocus(*window, key.key() == Qt::Key_Tab && !key.modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    // Any other key goes on to the window, and so to the game's own keys such as Escape, but to no hidden control.
    for (QQuickItem* focused = window->activeFocusItem(); focused && focused != window->contentItem();) {
        if (Reaches(*focused))
            break;
        focused->setFocus(false);
        if (std::exchange(focused, window->activeFocusItem()) == focused)
            break;
    }
    return false;
}

void Walkthrough::MoveFocus(QQuickWindow& window, bool forward)
{
    QQuickItem* const from = window.activeFocusItem() ? window.activeFocusItem() : window.contentItem();
    // The chain goes round the whole window once, and no screen has nearly so many controls.
    constexpr int kMostControls = 1000;
    QQuickItem* item = from;
    for (int looked = 0; looked < kMostControls; ++looked) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == from)
            break;
        if (Reaches(*item)) {
            item->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
    // No other control was found within reach: the present one keeps the focus if it can be
    // reached itself, else it loses it.
    if (from != window.contentItem() && !Reaches(*from))
        from->setFocus(false);
}

// Tests the control's middle, as a click there would: the first item found that is the control or
// inside it decides for it, the first other one that takes left clicks decides against. A control
// covered at its middle thus counts as hidden even when its edges show.
bool Walkthrough::Reaches(const QQuickItem& item)
{
    auto* window = qobject_cast<GameWindow*>(item.window());
    if (!window || !item.isVisible() || !item.isEnabled())
        return false;
    const QPointF middle = item.mapToScene({item.width() / 2, item.height() / 2});
    for (const QQuickItem* found : window->ItemsAt(middle)) {
        if (found == &item || item.isAncestorOf(found))
            return true;
        if (TakesPointer(*found))
            return false;
    }
    return false;
}

void Walkthrough::MeasureHighlights()
{
    QVariantList rects;
    // Parts that are destroyed, hidden or at opacity 0 leave no opening in the shade.
    for (const QPointer<QQuickItem>& item : _highlighted)
        if (item && _stage && item->isVisible() && item->opacity() > 0)
            rects.append(item->mapRectToItem(_stage, QRectF(0, 0, item->width(), item->height())));
    // This can run on each frame, so the signal goes out just on a real change.
    if (rects == _highlightRects)
        return;
    _highlightRects = rects;
    emit HighlightsChanged();
}

bool Walkthrough::Blocks(QPointF point) const
{
    if (!_isActive)
        return false;
    // A step that does not wait for the player's action blocks the highlighted parts too.
    if (!WaitsForInteraction() || !CanAdvance())
        return true;
    // The point must be in the stage's coordinates, like the rectangles, each widened here by
    // HighlightMargin on its four sides.
    return std::ranges::none_of(_highlightRects, [point](const QVariant& entry) {
        return entry.toRectF()
            .adjusted(-HighlightMargin, -HighlightMargin, HighlightMargin, HighlightMargin)
            .contains(point);
    });
}

QString Walkthrough::ShadePath(double width, double height, double margin, double radius) const
{
    // The outer rectangle and the openings run the same way round, so the openings become holes
    // only under an odd-even fill.
    QString path = QString("M 0 0 H %1 V %2 H 0 Z").arg(width).arg(height);
    for (const QVariant& entry : _highlightRects) {
        const QRectF r = entry.toRectF().adjusted(-margin, -margin, margin, margin);
        // A corner cannot exceed half a side: 48 by 18 with a radius of 12 gives 9.
        const double k = std::min({radius, r.width() / 2, r.height() / 2});
        // With k = 9 and r from 10,20 to 58,38, the outline starts at 19,20, goes along the top to
        // 49,20 and curves to 58,29.
        path += QString(" M %1 %2 H %3 A %4 %4 0 0 1 %5 %6 V %7 A %4 %4 0 0 1 %3 %8 H %1 A %4 %4 0 0 1 %9 %7 V %6 "
                        "A %4 %4 0 0 1 %1 %2 Z")
                    .arg(r.left() + k)
                    .arg(r.top())
                    .arg(r.right() - k)
                    .arg(k)
                    .arg(r.right())
                    .arg(r.top() + k)
                    .arg(r.bottom() - k)
                    .arg(r.bottom())
                    .arg(r.left());
    }
    return path;
}

void Walkthrough::PulsePointer()
{
    if (!_pointer)
        return;
    // A pulse already running is ended and its scale undone, so that two never add up.
    Tween::Kill(_pointer);
    _pointer->setScale(1);
    Tween::Punch(_pointer, "scale", 0.1, kPointerPunchDuration, 2, 0.5)
        .Then(Tween::Pause(kPointerRest))
        .Loops(Tween::kForever, Tween::Loop::BackAndForth)
        .Play(_pointer);
}

void Walkthrough::StopPointer()
{
    if (!_pointer)
        return;
    Tween::Kill(_pointer);
    _pointer->setScale(1);
}

} // namespace brimlet
