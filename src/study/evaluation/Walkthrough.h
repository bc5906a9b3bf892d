// The pattern that every guided walk-through shares: a text panel that moves and resizes to each step and types the
// step's words, a shade over the table with a window cut round each part that the step points at, and a pointer that
// pulses while the step waits. A step is left only when a notification names it, never by a timer. Derived classes
// say which steps run, how the panel moves, and what advancing and the end mean.
//
// The shade takes the pointer everywhere but in the windows of a step that waits for one of its parts to be used, and
// the keyboard follows the pointer: while a walk-through runs, Tab goes only to controls that a click would reach, and
// no key reaches a control under the shade.
// The panel moves to each step's rectangle. Where it has a `wantedHeight` property, that takes the step's height, so
// that the scene can let the panel grow to fit longer words.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "study/evaluation/WalkthroughStep.h"

#include <QQmlListProperty>

#include <optional>

namespace brimlet {

class Walkthrough;

/// The containment mask of a walk-through's shade: the shade takes the pointer wherever its walk-through blocks it.
class ShadeMask : public QObject {
    Q_OBJECT

public:
    explicit ShadeMask(const Walkthrough& walkthrough);
    Q_INVOKABLE bool contains(const QPointF& point) const; // NOLINT(readability-identifier-naming): Qt's hit test

private:
    const Walkthrough& _walkthrough;
};

class Walkthrough : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A walk-through says which steps it runs.")
    Q_PROPERTY(QQuickItem* stage MEMBER _stage)
    Q_PROPERTY(QQuickItem* panel MEMBER _panel)
    Q_PROPERTY(QObject* textItem MEMBER _textItem)
    Q_PROPERTY(QQuickItem* pointer MEMBER _pointer)
    Q_PROPERTY(QQmlListProperty<brimlet::WalkthroughStep> steps READ StepList)
    Q_PROPERTY(bool active READ IsActive NOTIFY StateChanged)
    Q_PROPERTY(int currentStep READ CurrentStep NOTIFY StateChanged)
    Q_PROPERTY(int stepCount READ StepCount NOTIFY StateChanged)
    Q_PROPERTY(bool canAdvance READ CanAdvance NOTIFY StateChanged)
    Q_PROPERTY(bool isTransitioning READ IsTransitioning NOTIFY StateChanged)
    Q_PROPERTY(bool waitsForInteraction READ WaitsForInteraction NOTIFY StateChanged)
    Q_PROPERTY(QVariantList highlightRects READ HighlightRects NOTIFY HighlightsChanged)
    Q_PROPERTY(QObject* inputMask READ InputMask CONSTANT)
    Q_PROPERTY(QString words READ Words NOTIFY StateChanged)

public:
    /// How a walk-through's panel and words move.
    struct Motion {
        Seconds panelMove;
        Seconds letterDelay;
        bool punchesUpward; ///< The panel jumps up when it arrives, rather than swelling.
    };
    static constexpr Motion EvaluationMotion{0.4s, 0.03s, false};
    static constexpr Motion TutorialMotion{0.35s, 0.045s, true};

    explicit Walkthrough(Motion motion = EvaluationMotion);

    /// Advances when `stepIndex` is the step on screen and the step may be left; otherwise does nothing.
    Q_INVOKABLE void NotifyStep(int stepIndex);
    Q_INVOKABLE void NotifyCurrentStep() { NotifyStep(_currentStep); }

    bool IsActive() const { return _isActive; }
    int CurrentStep() const { return _currentStep; }
    int StepCount() const { return static_cast<int>(_running.size()); }
    /// From the start of a step's panel move until its words begin to appear.
    bool IsTransitioning() const { return _isTransitioning; }
    /// The step on screen, or null.
    WalkthroughStep* StepOnScreen() const { return _isActive ? _running.value(_currentStep) : nullptr; }
    bool WaitsForInteraction() const;
    /// Ends at once, from any step.
    void Stop() { End(); }

    /// The step on screen may be left now.
    virtual bool CanAdvance() const { return _isActive; }

    /// All the words of the step on screen, which the panel types out; a scene may measure the panel by them.
    QString Words() const { return _words; }

    /// The parts of the table that the step points at, as rectangles of the stage.
    QVariantList HighlightRects() const { return _highlightRects; }

    /// Whether the shade keeps the pointer from this point of the stage.
    bool Blocks(QPointF point) const;
    /// Whether keys may reach `item` while the walk-through runs: only where a click at its middle would.
    static bool Reaches(const QQuickItem& item);
    /// The shade's containment mask, for the item that takes the pointer.
    QObject* InputMask() const { return _inputMask; }

    /// SVG path data of a shade over a stage of this size, with a window `margin` larger than each highlight.
    Q_INVOKABLE QString ShadePath(double width, double height, double margin, double radius) const;

    /// How much larger than its part a window of the shade is.
    static constexpr double HighlightMargin = 8;

signals:
    void StateChanged();
    void HighlightsChanged();

protected:
    QQmlListProperty<WalkthroughStep> StepList() { return {this, &_steps}; }
    const QList<WalkthroughStep*>& Steps() const { return _steps; }
    const QList<QPointer<WalkthroughStep>>& RunningSteps() const { return _running; }

    /// Runs `steps` from the first; an empty list shows the panel with nothing in it until the first notification.
    void Begin(QList<WalkthroughStep*> steps);

    /// What an accepted notification does; by default leaves the step for the next.
    virtual void AdvanceStep() { AdvanceStepCore(); }
    /// Leaves the step on screen and shows the next, or ends after the last.
    void AdvanceStepCore();

    /// The step has appeared: its panel is moving and its words about to be typed.
    virtual void OnStepEntered(int index, WalkthroughStep& step) { Q_UNUSED(index) Q_UNUSED(step) }
    /// The panel has arrived and the words begin.
    virtual void OnStepReady(int index, WalkthroughStep& step) { Q_UNUSED(index) Q_UNUSED(step) }
    /// The step is being left, for the next one or for the end.
    virtual void OnStepLeft(int index, WalkthroughStep& step) { Q_UNUSED(index) Q_UNUSED(step) }
    /// After the last step, once the shade has gone.
    virtual void OnEnded() {}

    /// For derived classes whose own state decides CanAdvance.
    void AnnounceState() { emit StateChanged(); }

    void OnCreate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStep(int index);
    void LeaveStep(int index);
    void End();
    void MeasureHighlights();
    void FollowFrames(bool follow);
    void GuardKeys(bool guard);
    /// Tab and Backtab: to the next control in the window's order that a click would reach, if there is any.
    static void MoveFocus(QQuickWindow& window, bool forward);
    /// Stops the panel's move or bounce, and puts it where it came to rest.
    void StopPanel();
    void PulsePointer();
    void StopPointer();
    Tween ArrivalPunch() const;

    Motion _motion;
    QPointer<QQuickItem> _stage;
    QPointer<QQuickItem> _panel;
    QPointer<QObject> _textItem;
    QPointer<QQuickItem> _pointer;
    QObject* _inputMask;
    QList<WalkthroughStep*> _steps;
    QList<QPointer<WalkthroughStep>> _running;
    QList<QPointer<QQuickItem>> _highlighted;
    QVariantList _highlightRects;
    QString _words;
    std::optional<QPointF> _panelRest; ///< Where the panel arrived for the step on screen, once it has.
    RoutineHandle _typing;
    QMetaObject::Connection _frames;
    QPointer<QQuickWindow> _guardedWindow;
    int _currentStep = 0;
    bool _isActive = false;
    bool _isTransitioning = false;
};

} // namespace brimlet
