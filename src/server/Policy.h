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
inline constexpr Rate kRequestsPerAddress{2000, 2ms};
// Requests that a socket sends while over its allowance: a client that waits a second before it asks again never
// runs out, and one that keeps asking is closed as TooFast instead of being refused one by one.
inline constexpr Rate kRefusedRequestsPerSocket{10, 1s};
inline constexpr Rate kWrongCodesPerPlayer{10, 5s};
inline constexpr Rate kWrongCodesPerAddress{600, 1s};
inline constexpr Rate kEventsPerPlayer{30, 2s};
inline constexpr Rate kEventsPerAddress{1000, 200ms};
inline constexpr Rate kReportsPerPlayer{3, 1min};
inline constexpr Rate kReportsPerAddress{60, 1min};

// In bytes. A host repeats what a guest says to all the others, so no guest must be able to push it over its limit.
inline constexpr Rate kTraffic{256 * kKiB, Clock::duration(1s) / (64 * kKiB)};
inline constexpr Rate kHostTraffic{4 * kMiB, Clock::duration(1s) / kMiB};
// Unsent bytes, for a socket, an address and all sockets together.
inline constexpr std::size_t kMaxBacklogBytes = 2 * kMiB;
inline constexpr std::size_t kMaxBacklogBytesPerAddress = 16 * kMiB;
inline constexpr std::size_t kMaxBacklogBytesTotal = 64 * kMiB;

// Even an empty message takes time and memory.
constexpr std::size_t CostOf(std::size_t messageBytes)
{
    return std::max<std::size_t>(messageBytes, 128);
}

// A reply costs as many requests as it has started pieces of this size: building a large one takes the one thread's
// time, and holding it takes memory until it is read.
inline constexpr std::size_t kReplyBytesPerRequest = 4 * kKiB;

constexpr std::int64_t RequestsFor(std::size_t replyBytes)
{
    return static_cast<std::int64_t>(
        std::max<std::size_t>((replyBytes + kReplyBytesPerRequest - 1) / kReplyBytesPerRequest, 1));
}

inline constexpr int kMaxConnectionsPerAddress = 1024;

// Each connection is an open file, so an address has at most an eighth of what is left beside the server's own files:
// it takes more than a few addresses to leave nothing to anyone else.
inline constexpr std::uint64_t kOwnOpenFiles = 32;

constexpr int ConnectionsPerAddress(std::uint64_t openFileLimit)
{
    const std::uint64_t share = (std::max(openFileLimit, kOwnOpenFiles) - kOwnOpenFiles) / 8;
    return static_cast<int>(std::clamp<std::uint64_t>(share, 1, kMaxConnectionsPerAddress));
}

// About 8 for each of the players that an address's connections allow.
inline constexpr std::size_t kMaxSignInsPerAddress = 4'000;

} // namespace brimlet::server::policy
