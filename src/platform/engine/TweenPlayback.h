// One run of a tween: it follows the clock frame by frame, and sleeps through pauses.

#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Tween.h"

namespace brimlet {

class TweenPlayback : public std::enable_shared_from_this<TweenPlayback> {
public:
    static std::shared_ptr<TweenPlayback> Start(Tween tween);
    static std::vector<std::shared_ptr<TweenPlayback>> RegisteredUnder(const QObject* target);

    explicit TweenPlayback(Tween tween);

    bool IsActive() const { return _isActive && _tween._target; }
    void Kill() { Finish(false); }
    void Complete();
    void WakeAtEnd(Waker waker) { _waiting.push_back(std::move(waker)); }

private:
    void Update();
    void Schedule();
    void BeginNextLoop();
    void MoveTo(Seconds position);
    void Finish(bool isCompleted);
    bool IsBackwards() const { return _tween._loopKind == Tween::Loop::BackAndForth && _loop % 2 == 1; }

    /// When a step begins within the current loop.
    Seconds BeginOf(const Tween::Step& step) const;

    Tween _tween;
    Seconds _loopStart;
    std::vector<bool> _isStepDone;
    int _loop = 0;
    bool _isActive = true;
    Alarm _alarm;
    std::vector<Waker> _waiting;
};

} // namespace brimlet
