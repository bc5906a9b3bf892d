// Animations as values: describe one, chain it with others, then play it.
//
//     Tween::To(panel, "scale", 0, 0.15s).Ease(QEasingCurve::InBack)
//         .With(Tween::To(panel, "opacity", 0, 0.15s))
//         .OnComplete([panel] { panel->setVisible(false); })
//         .Play();
//
// A playing tween is registered under a target, by default the first object that it animates, and ends with it.

#pragma once

#include "platform/engine/Task.h"
#include "platform/engine/Time.h"

#include <QColor>
#include <QEasingCurve>
#include <QPointer>

#include <functional>
#include <vector>

namespace brimlet {

class TweenPlayback;

/// Refers to a playing tween without owning it. Awaiting it resumes when the tween has completed or was killed.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenPlayback> playback) : _playback(std::move(playback)) {}

    bool IsActive() const;

    /// Stops it where it stands; its completion action does not run.
    void Kill() const;

    /// Jumps to its end, running the calls on the way and its completion action.
    void Complete() const;

    bool await_ready() const { return !IsActive(); }
    void await_resume() const {}

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) const
    {
        WakeAtEnd(Waker(waiting));
    }

private:
    void WakeAtEnd(Waker waker) const;

    std::weak_ptr<TweenPlayback> _playback;
};

class [[nodiscard]] Tween {
public:
    enum class Loop { Restart, BackAndForth };
    static constexpr int kForever = -1;

    /// Moves a property from the value it has when this step begins. The easing is OutQuad unless another is chosen.
    static Tween To(QObject* object, const char* property, double end, Seconds duration);
    static Tween To(QObject* object, const char* property, QColor end, Seconds duration);

    /// Counts through whole numbers and hands each to `show`.
    static Tween Count(int from, int to, Seconds duration, std::function<void(int)> show);

    /// Knocks a property off by `amount` and lets it swing back, `vibrato` swings a second; `elasticity` (0 … 1) is
    /// how far it swings to the other side.
    static Tween Punch(QObject* object, const char* property, double amount, Seconds duration, int vibrato = 10,
                       double elasticity = 1);

    static Tween Pause(Seconds duration);
    static Tween Call(std::function<void()> action);

    /// Sets the easing of the step added last.
    Tween Ease(QEasingCurve::Type easing) &&;

    /// Plays `next` after everything so far.
    Tween Then(Tween next) &&;

    /// Plays `other` from the moment at which the latest Then() begins.
    Tween With(Tween other) &&;

    // These three apply to the whole chain, and count only on the outermost tween.
    Tween Loops(int count, Loop kind = Loop::Restart) &&;
    Tween Realtime() &&;
    Tween OnComplete(std::function<void()> action) &&;

    TweenHandle Play(QObject* target = nullptr) &&;

    /// Kills or completes every tween that is registered under `target`.
    static void Kill(const QObject* target);
    static void Complete(const QObject* target);

private:
    friend class TweenPlayback;

    /// Shows the state of a step at an eased progress, 0 at its start and 1 at its end.
    using Show = std::function<void(double)>;

    struct Step {
        Seconds start;
        Seconds duration;
        QEasingCurve easing;
        Show show;
    };

    Tween(QObject* object, Seconds duration, QEasingCurve::Type easing, Show show);

    template <class Value, class Blend>
    static Show Animate(QObject* object, const char* property, Blend blend);

    void Insert(Tween other, Seconds at);

    std::vector<Step> _steps;
    Seconds _duration;
    Seconds _latestStart{};
    QPointer<QObject> _target;
    int _loops = 1;
    Loop _loopKind = Loop::Restart;
    TimeBase _timeBase = TimeBase::Game;
    std::function<void()> _onComplete;
};

} // namespace brimlet
