// Owns running routines and stops them when it dies, so that none resumes into an object that is gone.

#pragma once

#include "platform/engine/Task.h"

#include <vector>

namespace brimlet {

/// Refers to a started routine without owning it.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    void Stop();

private:
    friend class RoutineScope;

    std::weak_ptr<detail::Strand> _strand;
};

class RoutineScope {
public:
    RoutineScope() = default;
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;
    ~RoutineScope() { StopAll(); }

    /// Runs the routine up to its first wait. An exception that escapes it ends it and is logged.
    RoutineHandle Start(Routine routine);
    void StopAll();

private:
    std::vector<std::shared_ptr<detail::Strand>> _strands;
};

} // namespace brimlet
