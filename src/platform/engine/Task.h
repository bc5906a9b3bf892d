// The one coroutine type. A task does nothing until it is awaited or handed to a RoutineScope, and it ends early, at
// the `co_await` where it stands, when that scope stops it. Take parameters by value: a task outlives its call.

#pragma once

#include <QtGlobal>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace brimlet {

template <class T>
class Task;

/// A timed sequence: a task without a result.
using Routine = Task<void>;

namespace detail {

/// A started routine together with the tasks that it is awaiting.
class Strand : public std::enable_shared_from_this<Strand> {
public:
    explicit Strand(std::coroutine_handle<> root) : _root(root) {}
    Strand(const Strand&) = delete;
    Strand& operator=(const Strand&) = delete;
    ~Strand() { Stop(); }

    bool IsAlive() const { return _root && !_isStopped; }

    /// Continues at `next`: at once, or, when called from within the strand, as soon as the caller has suspended.
    void Resume(std::coroutine_handle<> next);

    /// Destroys the frames: at once, or, when called from within the strand, at its next suspension.
    void Stop();

private:
    std::coroutine_handle<> _root;
    std::coroutine_handle<> _next;
    bool _isRunning = false;
    bool _isStopped = false;
};

struct PromiseBase {
    struct ReturnToCaller : std::suspend_always {
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> finished) noexcept
        {
            finished.promise().strand->Resume(finished.promise().caller);
        }
    };

    std::suspend_always initial_suspend() noexcept { return {}; }
    ReturnToCaller final_suspend() noexcept { return {}; }
    void unhandled_exception() { failure = std::current_exception(); }

    void RethrowFailure() const
    {
        if (failure)
            std::rethrow_exception(failure);
    }

    Strand* strand = nullptr;
    std::coroutine_handle<> caller;
    std::exception_ptr failure;
};

template <class T>
struct Promise : PromiseBase {
    void return_value(T value) { result.emplace(std::move(value)); }

    T TakeResult()
    {
        RethrowFailure();
        return std::move(*result);
    }

    std::optional<T> result;
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() {}
    void TakeResult() const { RethrowFailure(); }
};

} // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Task& operator=(Task&&) = delete;

    ~Task()
    {
        if (_frame)
            _frame.destroy();
    }

    bool await_ready() const noexcept { return false; }

    template <class Caller>
    void await_suspend(std::coroutine_handle<Caller> caller)
    {
        _frame.promise().caller = caller;
        _frame.promise().strand = caller.promise().strand;
        _frame.promise().strand->Resume(_frame);
    }

    T await_resume() { return _frame.promise().TakeResult(); }

private:
    friend class RoutineScope;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle frame) : _frame(frame) {}

    Handle Release() { return std::exchange(_frame, {}); }

    Handle _frame;
};

/// What an awaitable keeps in order to wake the task that waits for it. It wakes it once, and never a stopped one.
class Waker {
public:
    Waker() = default;

    template <class Promise>
    explicit Waker(std::coroutine_handle<Promise> waiting)
        : _strand(waiting.promise().strand->weak_from_this()), _waiting(waiting)
    {}

    void Wake()
    {
        if (const auto strand = std::exchange(_strand, {}).lock())
            strand->Resume(_waiting);
    }

private:
    std::weak_ptr<detail::Strand> _strand;
    std::coroutine_handle<> _waiting;
};

} // namespace brimlet
