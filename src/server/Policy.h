// How much of the server one player, address or socket may use. A school puts all its classes behind one address, so
// an address is allowed what some hundreds of players need.
#pragma once

#include "platform/protocol/Limits.h"
#include "server/TokenBucket.h"

namespace brimlet::server::policy {

using namespace std::chrono_literals;
using protocol::kKiB;
using protocol::kMiB;

inline constexpr Rate kSignInsPerAddress{600, 500ms};
inline constexpr Rate kRequestsPerPlayer{100, 50ms};
inline constexpr Rate kWrongCodesPerPlayer{10, 5s};
inline constexpr Rate kWrongCodesPerAddress{600, 1s};
inline constexpr Rate kEventsPerPlayer{30, 2s};
inline constexpr Rate kEventsPerAddress{1000, 200ms};
inline constexpr Rate kReportsPerPlayer{3, 1min};
inline constexpr Rate kReportsPerAddress{60, 1min};

// In bytes. A host repeats what a guest says to all the others, so no guest must be able to push it over its limit.
inline constexpr Rate kTraffic{256 * kKiB, Clock::duration(1s) / (64 * kKiB)};
inline constexpr Rate kHostTraffic{4 * kMiB, Clock::duration(1s) / kMiB};
inline constexpr std::size_t kMaxBacklogBytes = 2 * kMiB;

// Even an empty message takes time and memory.
constexpr std::size_t CostOf(std::size_t messageBytes)
{
    return std::max<std::size_t>(messageBytes, 128);
}

inline constexpr int kMaxConnectionsPerAddress = 1024;
// About 8 for each of the players that an address's connections allow.
inline constexpr std::size_t kMaxSignInsPerAddress = 4'000;

} // namespace brimlet::server::policy
