// The units in which the whole game speaks of time.

#pragma once

#include <chrono>

namespace brimlet {

using namespace std::chrono_literals;

using Seconds = std::chrono::duration<double>;

/// Game time follows the time scale; real time ignores it.
enum class TimeBase { Game, Real };

} // namespace brimlet
