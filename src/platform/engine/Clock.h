// The one source of time. It wakes only when an alarm or a frame is due, so a game at rest sleeps, and it can be
// stepped by hand or sped up, so tests need not wait.

#pragma once

#include "platform/engine/Time.h"

#include <QElapsedTimer>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brimlet {

/// A call that the clock owes. Dropping the alarm calls it off.
class [[nodiscard]] Alarm {
public:
    Alarm() = default;

    bool IsPending() const { return _call && *_call; }
    void Cancel() { _call.reset(); }

private:
    friend class Clock;
    using Call = std::function<void()>;

    explicit Alarm(Call call) : _call(std::make_shared<Call>(std::move(call))) {}

    std::shared_ptr<Call> _call;
};

class Clock {
public:
    static constexpr Seconds kFrame{1.0 / 60};

    static Clock& Instance();

    /// Time since the start of the run. It stands still while alarms are being served.
    Seconds Now(TimeBase base = TimeBase::Game);

    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale);

    Alarm After(Seconds delay, TimeBase base, std::function<void()> call);
    Alarm OnNextFrame(std::function<void()> call);

    /// Makes both time bases run `speed` times as fast as the wall clock. At 0 the clock is manual.
    void SetSpeed(double speed);
    bool IsManual() const { return _speed == 0; }

    /// Runs `duration` of real time frame by frame, serving the event loop in between.
    void Advance(Seconds duration);

private:
    using Queue = std::multimap<Seconds, std::weak_ptr<Alarm::Call>>;

    Clock();

    void Pass(Seconds real);
    void CatchUp();
    void Serve(bool isFrame);
    void Sleep();
    std::optional<Seconds> TimeToNextCall();

    Queue& QueueOf(TimeBase base) { return _queues[static_cast<std::size_t>(base)]; }

    std::array<Queue, 2> _queues;
    std::vector<std::weak_ptr<Alarm::Call>> _frameCalls;
    Seconds _gameTime{};
    Seconds _realTime{};
    Seconds _nextFrame{};
    double _timeScale = 1;
    double _speed = 1;
    bool _isServing = false;

    QElapsedTimer _wallClock;
    std::chrono::nanoseconds _wallTime{};
    QTimer _timer;
};

} // namespace brimlet
