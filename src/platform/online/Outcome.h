// A result that a callback delivers once and any number of tasks await, each with a time-out of its own. Whoever
// settles it wakes them all; a task that gives up, or is stopped, leaves the others waiting.

#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Task.h"
#include "platform/online/ServiceError.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace brimlet::online {

template <class T>
class Outcome : public std::enable_shared_from_this<Outcome<T>> {
public:
    class Awaiter;

    bool IsSettled() const { return _value || _failure; }

    void Succeed(T value)
    {
        if (IsSettled())
            return;
        _value.emplace(std::move(value));
        WakeAll();
    }

    void Fail(std::exception_ptr failure)
    {
        if (IsSettled())
            return;
        _failure = std::move(failure);
        WakeAll();
    }

    /// `co_await outcome->Within(timeout, "the server")` gives the value, or throws the failure, or a ServiceError
    /// (Unreachable) that says who did not answer in time.
    Awaiter Within(Seconds timeout, QString silentParty)
    {
        return Awaiter(this->shared_from_this(), timeout, silentParty);
    }

private:
    void WakeAll()
    {
        const auto keepAlive = this->shared_from_this();
        // Each in turn, since a woken task may stop another that waits here.
        while (!_waiting.empty()) {
            Awaiter* next = _waiting.back();
            _waiting.pop_back();
            next->Finish();
        }
    }

    std::optional<T> _value;
    std::exception_ptr _failure;
    std::vector<Awaiter*> _waiting;
};

template <class T>
class [[nodiscard]] Outcome<T>::Awaiter {
public:
    Awaiter(std::shared_ptr<Outcome> outcome, Seconds timeout, QString silentParty)
        : _outcome(std::move(outcome)), _timeout(timeout), _silentParty(std::move(silentParty))
    {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    ~Awaiter() { std::erase(_outcome->_waiting, this); }

    bool await_ready() const { return _outcome->IsSettled(); }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting)
    {
        _waker = Waker(waiting);
        _outcome->_waiting.push_back(this);
        _alarm = Clock::Instance().After(std::max(_timeout, Seconds{}), TimeBase::Real, [this] {
            _hasTimedOut = true;
            std::erase(_outcome->_waiting, this);
            Finish();
        });
    }

    T await_resume()
    {
        if (_hasTimedOut) {
            throw ServiceError(protocol::Reason::Unreachable,
                               QStringLiteral("no answer from %1 within %2 s").arg(_silentParty).arg(_timeout.count()));
        }
        if (_outcome->_failure)
            std::rethrow_exception(_outcome->_failure);
        return *_outcome->_value;
    }

private:
    friend class Outcome;

    void Finish()
    {
        _alarm.Cancel();
        _waker.Wake();
    }

    std::shared_ptr<Outcome> _outcome;
    Seconds _timeout;
    QString _silentParty;
    Waker _waker;
    Alarm _alarm;
    bool _hasTimedOut = false;
};

} // namespace brimlet::online
