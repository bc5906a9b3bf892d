// The pattern that every guided walk-through shares: a text panel that moves and resizes to each step and types the
// step's words, a shade over the table with a window cut round each part that the step points at, and a pointer that
// pulses while the step waits. A step is left only when a notification names it, never by a timer. Derived classes
// say which steps run and what their end means.
//
// The panel moves to each step's rectangle. Where it has a `wantedHeight` property, that takes the step's height, so
// that the scene can let the panel grow to fit longer words.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "study/evaluation/WalkthroughStep.h"

#include <QQmlListProperty>

namespace brimlet {

class Walkthrough : public Component {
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
    Q_PROPERTY(QVariantList highlightRects READ HighlightRects NOTIFY HighlightsChanged)
    Q_PROPERTY(QString words READ Words NOTIFY StateChanged)

public:
    static constexpr Seconds PanelMoveDuration = 0.4s;
    static constexpr Seconds LetterDelay = 0.03s;

    /// Advances when `stepIndex` is the step on screen and the step may be left; otherwise does nothing.
    Q_INVOKABLE void NotifyStep(int stepIndex);
    Q_INVOKABLE void NotifyCurrentStep() { NotifyStep(_currentStep); }

    bool IsActive() const { return _isActive; }
    int CurrentStep() const { return _currentStep; }
    int StepCount() const { return static_cast<int>(_running.size()); }
    /// Ends at once, from any step.
    void Stop() { End(); }

    /// The step on screen may be left now.
    virtual bool CanAdvance() const { return _isActive; }

    /// All the words of the step on screen, which the panel types out; a scene may measure the panel by them.
    QString Words() const { return _words; }

    /// The parts of the table that the step points at, as rectangles of the stage.
    QVariantList HighlightRects() const { return _highlightRects; }

    /// SVG path data of a shade over a stage of this size, with a window `margin` larger than each highlight.
    Q_INVOKABLE QString ShadePath(double width, double height, double margin, double radius) const;

signals:
    void StateChanged();
    void HighlightsChanged();

protected:
    QQmlListProperty<WalkthroughStep> StepList() { return {this, &_steps}; }
    const QList<WalkthroughStep*>& Steps() const { return _steps; }

    /// Runs `steps` from the first; an empty list shows the panel with nothing in it until the first notification.
    void Begin(QList<WalkthroughStep*> steps);

    /// The step has appeared: its panel is moving and its words about to be typed.
    virtual void OnStepEntered(int index, WalkthroughStep& step) { Q_UNUSED(index) Q_UNUSED(step) }
    /// After the last step, once the shade has gone.
    virtual void OnEnded() {}

    /// For derived classes whose own state decides CanAdvance.
    void AnnounceState() { emit StateChanged(); }

    void OnCreate() override;

private:
    void ShowStep(int index);
    void End();
    void MeasureHighlights();
    void PulsePointer();
    void StopPointer();

    QPointer<QQuickItem> _stage;
    QPointer<QQuickItem> _panel;
    QPointer<QObject> _textItem;
    QPointer<QQuickItem> _pointer;
    QList<WalkthroughStep*> _steps;
    QList<QPointer<WalkthroughStep>> _running;
    QList<QPointer<QQuickItem>> _highlighted;
    QVariantList _highlightRects;
    QString _words;
    RoutineHandle _typing;
    int _currentStep = 0;
    bool _isActive = false;
};

} // namespace brimlet
