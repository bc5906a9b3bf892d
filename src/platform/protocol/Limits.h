// The sizes and times that a client has to keep to. Texts are measured in bytes of UTF-8.
#pragma once

#include <chrono>
#include <cstddef>

namespace brimlet::protocol {

inline constexpr std::size_t kKiB = 1024;
inline constexpr std::size_t kMiB = 1024 * kKiB;

// A client pings each of its WebSockets this often; either end gives up on one that stays silent.
inline constexpr std::chrono::seconds kPingInterval{3};
inline constexpr std::chrono::seconds kSilenceLimit{8};

inline constexpr std::chrono::seconds kAbsenceLimit{5};
inline constexpr std::chrono::seconds kHeartbeatLimit{30};
inline constexpr std::chrono::seconds kUnusedAllocationLimit{60};
inline constexpr std::chrono::hours kUnusedSignInLimit{1};

inline constexpr std::size_t kMaxRequestBytes = 16 * kKiB;
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kMaxValueBytes = 256;
inline constexpr std::size_t kMaxEntries = 8;

inline constexpr std::size_t kLobbyCodeLength = 6;
inline constexpr int kMinLobbyPlayers = 2;
inline constexpr int kMaxLobbyPlayers = 4;
inline constexpr int kMaxQueryResults = 10;

inline constexpr int kMaxRelayGuests = 4;
inline constexpr std::size_t kMaxRelayPayloadBytes = 64 * kKiB;

inline constexpr std::size_t kMaxUsageEventBytes = 1 * kKiB;
inline constexpr std::size_t kMaxReportBytes = 4 * kMiB;
inline constexpr std::size_t kMaxSummaryBytes = 1 * kKiB;
inline constexpr std::size_t kMaxDescriptionBytes = 16 * kKiB;
inline constexpr std::size_t kMaxScreenshotBytes = 2 * kMiB;
inline constexpr std::size_t kMaxAttachments = 4;
inline constexpr std::size_t kMaxAttachmentBytes = 128 * kKiB;

} // namespace brimlet::protocol
