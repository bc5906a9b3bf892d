#include "study/evaluation/Walkthrough.h"

#include "foundation/ui/Typewriter.h"
#include "platform/engine/Tween.h"

#include <algorithm>

namespace brimlet {

namespace {

constexpr Seconds kPunchDuration = 0.25s;
constexpr double kPunchScale = 0.08;
constexpr Seconds kPointerPunchDuration = 0.3s;
constexpr Seconds kPointerRest = 0.6s;

} // namespace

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
    _running.clear();
    for (WalkthroughStep* step : steps)
        _running.append(step);
    _currentStep = 0;
    _isActive = true;
    emit StateChanged();
    if (_running.isEmpty()) {
        _highlighted.clear();
        MeasureHighlights();
        return;
    }
    ShowStep(0);
}

void Walkthrough::NotifyStep(int stepIndex)
{
    if (!CanAdvance() || stepIndex != _currentStep)
        return;
    if (++_currentStep < _running.size())
        ShowStep(_currentStep);
    else
        End();
}

void Walkthrough::ShowStep(int index)
{
    WalkthroughStep* step = _running.value(index);
    if (!step)
        return;

    // The text of the step before may still be typing; it must not run on into this one.
    _typing.Stop();
    _highlighted.clear();
    for (QQuickItem* item : step->HighlightItems())
        _highlighted.append(item);
    MeasureHighlights();
    if (_textItem)
        _textItem->setProperty("text", QString());
    StopPointer();
    emit StateChanged();

    OnStepEntered(index, *step);
    emit step->entered();
    if (_currentStep != index || !_isActive)
        return; // the step's own binding has moved the walk-through on

    const QString words = step->Words();
    _words = words;
    emit StateChanged();
    const auto type = [this, words] {
        if (_textItem)
            _typing = Typewriter::Play(this, _textItem, words, LetterDelay);
        PulsePointer();
    };
    if (!_panel) {
        type();
        return;
    }
    Tween::Kill(_panel);
    Tween::To(_panel, "x", step->panel.x(), PanelMoveDuration)
        .With(Tween::To(_panel, "y", step->panel.y(), PanelMoveDuration))
        .With(Tween::To(_panel, "width", step->panel.width(), PanelMoveDuration))
        .With(Tween::To(_panel, _panel->property("wantedHeight").isValid() ? "wantedHeight" : "height",
                        step->panel.height(), PanelMoveDuration))
        .Then(Tween::Call(type))
        .Then(Tween::Punch(_panel, "scale", kPunchScale, kPunchDuration, 6, 0.5))
        .Play(_panel);
}

void Walkthrough::End()
{
    StopAllRoutines();
    StopPointer();
    if (_panel)
        Tween::Kill(_panel);
    _isActive = false;
    _words.clear();
    _highlighted.clear();
    MeasureHighlights();
    emit StateChanged();
    OnEnded();
}

void Walkthrough::MeasureHighlights()
{
    QVariantList rects;
    for (const QPointer<QQuickItem>& item : _highlighted)
        if (item && _stage && item->isVisible())
            rects.append(item->mapRectToItem(_stage, QRectF(0, 0, item->width(), item->height())));
    _highlightRects = rects;
    emit HighlightsChanged();
}

QString Walkthrough::ShadePath(double width, double height, double margin, double radius) const
{
    QString path = QString("M 0 0 H %1 V %2 H 0 Z").arg(width).arg(height);
    for (const QVariant& entry : _highlightRects) {
        const QRectF r = entry.toRectF().adjusted(-margin, -margin, margin, margin);
        const double k = std::min({radius, r.width() / 2, r.height() / 2});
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
    Tween::Kill(_pointer);
    _pointer->setScale(1);
    Tween::Punch(_pointer, "scale", 0.1, kPointerPunchDuration, 2, 0.5)
        .Then(Tween::Pause(kPointerRest))
        .Loops(Tween::kForever)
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
