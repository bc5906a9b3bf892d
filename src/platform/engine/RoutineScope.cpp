/*
 * Runs each started routine on a strand that the scope owns, inside a wrapper that logs escaping
 * exceptions, while handles only watch the strand.
 */
#include "platform/engine/RoutineScope.h"

#include "platform/engine/Log.h"

namespace brimlet {
namespace {

Routine LoggingFailures(Routine routine)
{
    try {
        co_await routine;
    } catch (const std::exception& failure) {
        Log::Exception(failure);
    }
}

} // namespace

bool RoutineHandle::IsRunning() const
{
    const auto strand = _strand.lock();
    return strand && strand->IsAlive();
}

void RoutineHandle::Stop()
{
    if (const auto strand = _strand.lock())
        strand->Stop();
}

RoutineHandle RoutineScope::Start(Routine routine)
{
    std::erase_if(_strands, [](const auto& strand) { return !strand->IsAlive(); });

    const auto root = LoggingFailures(std::move(routine)).Release();
    const auto strand = _strands.emplace_back(std::make_shared<detail::Strand>(root));
    // Awaits read the strand from the promise, so it is set before the first resume.
    root.promise().strand = strand.get();

    RoutineHandle handle;
    handle._strand = strand;
    strand->Resume(root);
    return handle;
}

void RoutineScope::StopAll()
{
    // The list is emptied first, so code that runs while frames are destroyed cannot disturb this
    // loop.
    for (const auto& strand : std::exchange(_strands, {}))
        strand->Stop();
}

} // namespace brimlet
