// Runs tasks to their end in tests whose clock moves only by hand: each step lets the network work for a moment of
// real time and then moves the clock on by a frame, so that time-outs run in a fraction of their length. Every wait
// has a bound in clock time.

#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/RoutineScope.h"

#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace brimlet {

inline void Step()
{
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(2), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    Clock::Instance().Advance(Clock::kFrame);
}

/// Steps until the condition holds, and tells whether it came to hold within `bound`.
inline bool StepUntil(const std::function<bool()>& condition, Seconds bound = 30s)
{
    const Seconds end = Clock::Instance().Now(TimeBase::Real) + bound;
    while (!condition()) {
        if (Clock::Instance().Now(TimeBase::Real) >= end)
            return false;
        Step();
    }
    return true;
}

/// A task started at once, whose end the test watches.
template <class T>
class Running {
public:
    explicit Running(Task<T> task) { _routines.Start(Capture(std::move(task))); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    bool IsDone() const { return _isDone; }

    /// The result, or the task's exception thrown again.
    T Take()
    {
        if (!_isDone)
            throw std::logic_error("the task is still running");
        if (_failure)
            std::rethrow_exception(_failure);
        if constexpr (!std::is_void_v<T>)
            return std::move(*_result);
    }

private:
    Routine Capture(Task<T> task)
    {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
                _result.emplace(co_await task);
        } catch (...) {
            _failure = std::current_exception();
        }
        _isDone = true;
    }

    struct Nothing {};
    std::optional<std::conditional_t<std::is_void_v<T>, Nothing, T>> _result;
    std::exception_ptr _failure;
    bool _isDone = false;
    RoutineScope _routines;
};

/// The task's result, or its exception thrown again; a std::runtime_error when it has not ended within `bound`.
template <class T>
T Await(Task<T> task, Seconds bound = 30s)
{
    Running<T> running(std::move(task));
    if (!StepUntil([&] { return running.IsDone(); }, bound))
        throw std::runtime_error("the task had not ended after " + std::to_string(bound.count()) + " s");
    return running.Take();
}

} // namespace brimlet
