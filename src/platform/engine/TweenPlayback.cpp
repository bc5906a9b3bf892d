/*
 * Runs tweens against the clock. Start puts a playback into the list behind Playing(), which keeps
 * it alive until Finish takes it out. From then on Schedule sets an alarm, the alarm calls Update,
 * and Update moves the steps through MoveTo and schedules again. Time is kept as a position within
 * the current loop, and _isStepDone stops a step from showing its end twice.
 */
#include "platform/engine/TweenPlayback.h"

#include <algorithm>

namespace brimlet {
namespace {

// Clock differences carry rounding errors, so a step or loop counts as reached when it is a
// microsecond short.
constexpr Seconds kRounding = 1us;

std::vector<std::shared_ptr<TweenPlayback>>& Playing()
{
    static std::vector<std::shared_ptr<TweenPlayback>> playing;
    return playing;
}

} // namespace

std::shared_ptr<TweenPlayback> TweenPlayback::Start(Tween tween)
{
    auto playback = Playing().emplace_back(std::make_shared<TweenPlayback>(std::move(tween)));
    playback->Schedule();
    return playback;
}

std::vector<std::shared_ptr<TweenPlayback>> TweenPlayback::RegisteredUnder(const QObject* target)
{
    // A copy, so that the caller may kill or complete what it gets, which changes Playing().
    std::vector<std::shared_ptr<TweenPlayback>> found;
    std::ranges::copy_if(Playing(), std::back_inserter(found),
                         [target](const auto& playback) { return playback->_tween._target == target; });
    return found;
}

TweenPlayback::TweenPlayback(Tween tween)
    : _tween(std::move(tween)), _loopStart(Clock::Instance().Now(_tween._timeBase)), _isStepDone(_tween._steps.size())
{
    // A loop without length would never let the while in Update end.
    if (_tween._duration == 0s)
        _tween._loops = 1;
}

void TweenPlayback::Complete()
{
    const auto keepAlive = shared_from_this();
    // An endless tween completes at the end of its current loop; one of 3 loops still runs loops
    // 0, 1 and 2.
    const int lastLoop = _tween._loops == Tween::kForever ? _loop : _tween._loops - 1;
    for (MoveTo(_tween._duration); IsActive() && _loop < lastLoop; MoveTo(_tween._duration))
        BeginNextLoop();
    Finish(IsActive());
}

void TweenPlayback::Update()
{
    const auto keepAlive = shared_from_this();
    const Seconds now = Clock::Instance().Now(_tween._timeBase);
    // A long frame may span several loops; each is played to its end, so none of its calls is
    // lost.
    while (IsActive() && now - _loopStart + kRounding >= _tween._duration) {
        if (_tween._loops != Tween::kForever && _loop + 1 >= _tween._loops)
            return Complete();
        MoveTo(_tween._duration);
        BeginNextLoop();
    }
    MoveTo(now - _loopStart);

    // Also inactive when the target has died; Kill then removes the playback from the list.
    if (IsActive())
        Schedule();
    else
        Kill();
}

void TweenPlayback::Schedule()
{
    // Sleeps until the next unfinished step begins, or until the loop ends; a step already under
    // way gives a rest below zero, hence the next frame.
    Seconds nextChange = _tween._duration;
    for (std::size_t i = 0; i < _tween._steps.size(); ++i) {
        if (_tween._steps[i].show && !_isStepDone[i])
            nextChange = std::min(nextChange, BeginOf(_tween._steps[i]));
    }

    Clock& clock = Clock::Instance();
    const Seconds rest = _loopStart + nextChange - clock.Now(_tween._timeBase);
    const auto update = [this] { Update(); };
    _alarm = rest > Clock::kFrame ? clock.After(rest, _tween._timeBase, update) : clock.OnNextFrame(update);
}

void TweenPlayback::BeginNextLoop()
{
    ++_loop;
    // Advances by the duration, not to the present, so that lateness does not add up.
    _loopStart += _tween._duration;
    _isStepDone.assign(_isStepDone.size(), false);
}

void TweenPlayback::MoveTo(Seconds position)
{
    const std::size_t count = _tween._steps.size();
    for (std::size_t i = 0; i < count && IsActive(); ++i) {
        const std::size_t index = IsBackwards() ? count - 1 - i : i;
        const Tween::Step& step = _tween._steps[index];
        const Seconds elapsed = position - BeginOf(step);
        if (!step.show || _isStepDone[index] || elapsed + kRounding < 0s)
            continue;

        // Marked first, because what the step calls may complete this very tween.
        _isStepDone[index] = elapsed + kRounding >= step.duration;
        // A step without duration is done as soon as it begins, so this never divides by zero.
        const double progress = _isStepDone[index] ? 1 : elapsed / step.duration;
        step.show(step.easing.valueForProgress(IsBackwards() ? 1 - progress : progress));
    }
}

void TweenPlayback::Finish(bool isCompleted)
{
    // Cleared first, so that a Kill or Complete from the actions below does nothing.
    if (!std::exchange(_isActive, false))
        return;
    const auto keepAlive = shared_from_this();
    _alarm.Cancel();
    std::erase(Playing(), keepAlive);

    if (isCompleted && _tween._onComplete)
        _tween._onComplete();
    for (Waker& waker : _waiting)
        waker.Wake();
}

Seconds TweenPlayback::BeginOf(const Tween::Step& step) const
{
    // Mirrored: in a loop of 1s, a step from 0.2s to 0.5s begins at 0.5s on the way back.
    return IsBackwards() ? _tween._duration - step.start - step.duration : step.start;
}

} // namespace brimlet
