// What a routine waits for: a length of time, the next frame, or a signal.

#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Task.h"

#include <QObject>

namespace brimlet {

/// `co_await Wait(1.5s)` resumes after that much game time.
class [[nodiscard]] Wait : public std::suspend_always {
public:
    explicit Wait(Seconds delay, TimeBase base = TimeBase::Game) : _delay(delay), _base(base) {}

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting)
    {
        _alarm = Clock::Instance().After(_delay, _base, [waker = Waker(waiting)]() mutable { waker.Wake(); });
    }

private:
    Seconds _delay;
    TimeBase _base;
    Alarm _alarm;
};

inline Wait WaitRealtime(Seconds delay)
{
    return Wait(delay, TimeBase::Real);
}

/// `co_await NextFrame()` resumes in the next frame and gives the game time that has passed.
class [[nodiscard]] NextFrame : public std::suspend_always {
public:
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting)
    {
        _since = Clock::Instance().Now();
        _alarm = Clock::Instance().OnNextFrame([waker = Waker(waiting)]() mutable { waker.Wake(); });
    }

    Seconds await_resume() const { return Clock::Instance().Now() - _since; }

private:
    Seconds _since{};
    Alarm _alarm;
};

/// `co_await Signalled(reply, &QNetworkReply::finished, 5s)` gives true when the signal came, and false when its sender
/// died or the time-out, in real time, ran out. The routine resumes inside the emission, as a slot would.
template <class Sender, class Signal>
class [[nodiscard]] Signalled : public std::suspend_always {
public:
    Signalled(const Sender* sender, Signal signal, std::optional<Seconds> timeout = {})
        : _sender(sender), _signal(signal), _timeout(timeout)
    {}

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting)
    {
        _waker = Waker(waiting);
        _receiver = std::make_unique<QObject>();
        QObject::connect(_sender, _signal, _receiver.get(), [this] { Finish(true); });
        QObject::connect(_sender, &QObject::destroyed, _receiver.get(), [this] { Finish(false); });
        if (_timeout)
            _alarm = Clock::Instance().After(*_timeout, TimeBase::Real, [this] { Finish(false); });
    }

    bool await_resume() const { return _wasSignalled; }

private:
    void Finish(bool wasSignalled)
    {
        _wasSignalled = wasSignalled;
        _receiver.reset();
        _alarm.Cancel();
        _waker.Wake();
    }

    const Sender* _sender;
    Signal _signal;
    std::optional<Seconds> _timeout;
    std::unique_ptr<QObject> _receiver;
    Alarm _alarm;
    Waker _waker;
    bool _wasSignalled = false;
};

} // namespace brimlet
