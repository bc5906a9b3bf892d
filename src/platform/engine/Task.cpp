#include "platform/engine/Task.h"

namespace brimlet::detail {

void Strand::Resume(std::coroutine_handle<> next)
{
    _next = next;
    if (_isRunning || !IsAlive())
        return;

    // Calls and returns between tasks come back to this loop, which is what lets a stop take effect between any two.
    const auto keepAlive = shared_from_this();
    _isRunning = true;
    while (_next && !_isStopped)
        std::exchange(_next, {}).resume();
    _isRunning = false;

    if (_isStopped || _root.done())
        Stop();
}

void Strand::Stop()
{
    _isStopped = true;
    if (_root && !_isRunning)
        std::exchange(_root, {}).destroy();
}

} // namespace brimlet::detail
