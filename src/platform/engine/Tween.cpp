/*
 * Builds tweens as lists of timed steps and hands them to a TweenPlayback to run. Each step holds
 * a start time, a length, an easing and, except in a pause, a function that shows a given
 * progress. The && methods change the tween and return it moved, so they chain on a temporary up
 * to Play(), which gives a handle that watches the playback without owning it.
 */
#include "platform/engine/Tween.h"

#include "platform/engine/TweenPlayback.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brimlet {

bool TweenHandle::IsActive() const
{
    const auto playback = _playback.lock();
    return playback && playback->IsActive();
}

void TweenHandle::Kill() const
{
    if (const auto playback = _playback.lock())
        playback->Kill();
}

void TweenHandle::Complete() const
{
    if (const auto playback = _playback.lock())
        playback->Complete();
}

void TweenHandle::WakeAtEnd(Waker waker) const
{
    _playback.lock()->WakeAtEnd(std::move(waker));
}

Tween::Tween(QObject* object, Seconds duration, QEasingCurve::Type easing, Show show)
    : _duration(std::max(duration, Seconds::zero())), _target(object)
{
    _steps.push_back({0s, _duration, easing, std::move(show)});
}

// The start value is read at the first show, not when the tween is built, so a later step begins
// where an earlier one left the property. The property name is kept as a pointer and must outlive
// the tween, as a literal does.
template <class Value, class Blend>
Tween::Show Tween::Animate(QObject* object, const char* property, Blend blend)
{
    return [object = QPointer(object), property, blend, start = std::optional<Value>()](double progress) mutable {
        if (!object)
            return;
        if (!start)
            start = object->property(property).template value<Value>();
        object->setProperty(property, blend(*start, progress));
    };
}

Tween Tween::To(QObject* object, const char* property, double end, Seconds duration)
{
    const auto blend = [end](double start, double progress) { return std::lerp(start, end, progress); };
    return {object, duration, QEasingCurve::OutQuad, Animate<double>(object, property, blend)};
}

Tween Tween::To(QObject* object, const char* property, QColor end, Seconds duration)
{
    const auto blend = [end](const QColor& start, double progress) {
        // An easing that overshoots would push channels out of range, so colours are clamped,
        // unlike plain numbers.
        const float share = std::clamp(static_cast<float>(progress), 0.F, 1.F);
        return QColor::fromRgbF(
            std::lerp(start.redF(), end.redF(), share), std::lerp(start.greenF(), end.greenF(), share),
            std::lerp(start.blueF(), end.blueF(), share), std::lerp(start.alphaF(), end.alphaF(), share));
    };
    return {object, duration, QEasingCurve::OutQuad, Animate<QColor>(object, property, blend)};
}

Tween Tween::Count(int from, int to, Seconds duration, std::function<void(int)> show)
{
    return {nullptr, duration, QEasingCurve::OutQuad, [from, to, show = std::move(show)](double progress) {
                show(static_cast<int>(std::lround(std::lerp(from, to, std::clamp(progress, 0.0, 1.0)))));
            }};
}

Tween Tween::Punch(QObject* object, const char* property, double amount, Seconds duration, int vibrato,
                   double elasticity)
{
    // With a vibrato of 10 over 0.5 seconds there are 4 half-waves, to alternate sides.
    const double swings = std::max(1.0, std::floor(vibrato * duration.count()) - 1);
    const auto blend = [=](double rest, double progress) {
        const double wave = std::sin(progress * swings * std::numbers::pi);
        // Full strength up to the first peak, at progress 1/8 for 4 half-waves, then a straight
        // fall to 0, so the property ends at rest.
        const double fading = std::min(1.0, (1 - progress) / (1 - 0.5 / swings));
        return rest + amount * fading * (wave < 0 ? wave * elasticity : wave);
    };
    return {object, duration, QEasingCurve::Linear, Animate<double>(object, property, blend)};
}

Tween Tween::Pause(Seconds duration)
{
    return {nullptr, duration, QEasingCurve::Linear, nullptr};
}

Tween Tween::Call(std::function<void()> action)
{
    return {nullptr, 0s, QEasingCurve::Linear, [action = std::move(action)](double progress) {
                if (progress == 1)
                    action();
            }};
}

Tween Tween::Ease(QEasingCurve::Type easing) &&
{
    // Only the step added last is eased: in a.Then(b).Ease(x) that is the last step of b.
    _steps.back().easing = easing;
    return std::move(*this);
}

Tween Tween::Then(Tween next) &&
{
    // Taken before Insert extends the duration: after 1 second, Then with 2 seconds and With with
    // 0.5 both start at 1, and the whole lasts 3.
    _latestStart = _duration;
    Insert(std::move(next), _latestStart);
    return std::move(*this);
}

Tween Tween::With(Tween other) &&
{
    Insert(std::move(other), _latestStart);
    return std::move(*this);
}

Tween Tween::Loops(int count, Loop kind) &&
{
    _loops = count;
    _loopKind = kind;
    return std::move(*this);
}

Tween Tween::Realtime() &&
{
    _timeBase = TimeBase::Real;
    return std::move(*this);
}

Tween Tween::OnComplete(std::function<void()> action) &&
{
    _onComplete = std::move(action);
    return std::move(*this);
}

TweenHandle Tween::Play(QObject* target) &&
{
    if (target)
        _target = target;
    // Without a target nothing runs; a lone Pause or Count has none, so it needs one passed in
    // here.
    return _target ? TweenHandle(TweenPlayback::Start(std::move(*this))) : TweenHandle();
}

void Tween::Kill(const QObject* target)
{
    for (const auto& playback : TweenPlayback::RegisteredUnder(target))
        playback->Kill();
}

void Tween::Complete(const QObject* target)
{
    for (const auto& playback : TweenPlayback::RegisteredUnder(target))
        playback->Complete();
}

void Tween::Insert(Tween other, Seconds at)
{
    // Loops, time base and completion action of the added tween are not taken over; set them on
    // the outer one.
    for (Step& step : other._steps) {
        step.start += at;
        _steps.push_back(std::move(step));
    }
    _duration = std::max(_duration, at + other._duration);
    if (!_target)
        _target = other._target;
}

} // namespace brimlet
