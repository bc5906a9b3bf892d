/*
 * Derives a real and a game time from one wall clock and runs the calls that fall due. CatchUp
 * adds the wall time since its last run, scaled by the speed, and Pass scales game time once more.
 * After and OnNextFrame queue weak references, so a call lives only as long as its alarm. Sleep
 * sets a single timer for the earliest of them, and Serve runs what is due and sleeps again.
 * Advance moves both times by hand.
 */
#include "platform/engine/Clock.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace brimlet {
namespace {

// Sixty additions of a sixtieth must count as a second.
constexpr Seconds kRounding = 1ns;
// Caps the wait, which would grow without bound as the speed nears zero. Waking early does no
// harm: nothing is due and the clock sleeps again.
constexpr Seconds kLongestSleep = 1h;

} // namespace

Clock& Clock::Instance()
{
    static Clock clock;
    return clock;
}

Clock::Clock()
{
    _wallClock.start();
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.callOnTimeout([this] {
        CatchUp();
        Serve(!IsManual() && _realTime >= _nextFrame);
    });
    qAddPostRoutine([] { Instance()._timer.stop(); });
}

Seconds Clock::Now(TimeBase base)
{
    CatchUp();
    return base == TimeBase::Game ? _gameTime : _realTime;
}

void Clock::SetTimeScale(double scale)
{
    // Counts the time so far at the old scale before the new one applies.
    CatchUp();
    _timeScale = std::max(scale, 0.0);
    Sleep();
}

void Clock::SetSpeed(double speed)
{
    CatchUp();
    _speed = std::max(speed, 0.0);
    Sleep();
}

Alarm Clock::After(Seconds delay, TimeBase base, std::function<void()> call)
{
    Alarm alarm(std::move(call));
    QueueOf(base).emplace(Now(base) + delay, alarm._call);
    Sleep();
    return alarm;
}

Alarm Clock::OnNextFrame(std::function<void()> call)
{
    Alarm alarm(std::move(call));
    _frameCalls.push_back(alarm._call);
    Sleep();
    return alarm;
}

void Clock::Advance(Seconds duration)
{
    // Steps by at most a frame, so calls asked for on the way are served in their turn. A rest of
    // a nanosecond or less counts as rounding.
    for (Seconds left = duration; left > kRounding; left -= kFrame) {
        Pass(std::min(left, kFrame));
        Serve(true);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Clock::Pass(Seconds real)
{
    _realTime += real;
    _gameTime += real * _timeScale;
}

void Clock::CatchUp()
{
    // Wall time is not added while calls are served, so they share one moment. What passes
    // meanwhile is added at the next catch-up.
    if (_isServing)
        return;
    const std::chrono::nanoseconds wallTime(_wallClock.nsecsElapsed());
    // At speed 2 and time scale 0.5, 10 ms of wall time add 20 ms of real time and 10 ms of game
    // time.
    Pass((wallTime - std::exchange(_wallTime, wallTime)) * _speed);
}

void Clock::Serve(bool isFrame)
{
    // What is due is collected first, so that a call which asks again is served next time and not in a loop.
    std::vector<std::weak_ptr<Alarm::Call>> due;
    if (isFrame) {
        due = std::exchange(_frameCalls, {});
        // Less than a frame late, the next frame is counted from the planned time, so small delays
        // do not add up. Later than that it is counted from now, and the missed frames are
        // skipped.
        const bool keptPace = _realTime - _nextFrame < kFrame && _realTime >= _nextFrame;
        _nextFrame = (keptPace ? _nextFrame : _realTime) + kFrame;
    }
    for (const auto& [base, now] : {std::pair{TimeBase::Real, _realTime}, {TimeBase::Game, _gameTime}}) {
        Queue& queue = QueueOf(base);
        while (!queue.empty() && queue.begin()->first <= now + kRounding)
            due.push_back(queue.extract(queue.begin()).mapped());
    }

    {
        const QScopedValueRollback serving(_isServing, true);
        for (const auto& owed : due) {
            // An alarm dropped by an earlier call of this round is skipped. The function is taken
            // out before it runs, so it cannot run twice.
            if (const auto call = owed.lock())
                std::exchange(*call, nullptr)();
        }
    }
    // Has to follow the block above: during service Sleep returns at once, so calls queued there
    // get their timer only here.
    Sleep();
}

std::optional<Seconds> Clock::TimeToNextCall()
{
    std::optional<Seconds> soonest;
    // Dividing by the rate turns clock time into wall time: 100 ms at double speed are 50 ms. At
    // rate zero the moment never comes, so it asks for no timer.
    const auto consider = [&](Seconds remaining, double rate) {
        if (remaining <= kRounding)
            soonest = 0s;
        else if (rate > 0)
            soonest = std::min(soonest.value_or(kLongestSleep), remaining / rate);
    };

    // Only the front entry is read below, so expired ones further back can wait.
    for (Queue& queue : _queues) {
        while (!queue.empty() && queue.begin()->second.expired())
            queue.erase(queue.begin());
    }
    if (const Queue& queue = QueueOf(TimeBase::Real); !queue.empty())
        consider(queue.begin()->first - _realTime, _speed);
    if (const Queue& queue = QueueOf(TimeBase::Game); !queue.empty())
        consider(queue.begin()->first - _gameTime, _speed * _timeScale);
    if (!_frameCalls.empty() && !IsManual())
        consider(_nextFrame - _realTime, _speed);
    return soonest;
}

void Clock::Sleep()
{
    if (_isServing)
        return;
    CatchUp();
    // Rounded up, because a timer that fires a fraction of a millisecond early would find nothing
    // due.
    if (const auto delay = TimeToNextCall())
        _timer.start(std::chrono::ceil<std::chrono::milliseconds>(*delay));
    else
        _timer.stop();
}

} // namespace brimlet
