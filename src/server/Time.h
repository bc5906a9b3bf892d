// The rules never read a clock: they are told the time, so that a test can pass an hour in one call.
#pragma once

#include <chrono>

namespace brimlet::server {

using Clock = std::chrono::steady_clock;
using Time = Clock::time_point;

} // namespace brimlet::server
