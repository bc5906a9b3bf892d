// The four named messages that the members of a lobby send each other over the session, and their payloads: 32-bit
// little-endian integers and texts of UTF-16 code units after their count. Each is written into a buffer of fixed
// size, and one that does not fit is not sent.

#pragma once

#include "platform/net/Wire.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace brimlet::LobbyMessages {

inline constexpr auto AuthIdMsgName = "LobbyAuthId";
inline constexpr auto KickMsgName = "LobbyKick";
inline constexpr auto PingUpdateMsg = "LobbyPingUpdate";
inline constexpr auto AvatarChangedMsg = "LobbyAvatarChanged";

inline constexpr std::size_t kAuthIdBytes = 256;
inline constexpr std::size_t kPingUpdateBytes = 1024;
inline constexpr std::size_t kAvatarChangedBytes = 256;

using Pings = std::vector<std::pair<QString, int>>;

// Writing throws net::WireError when the payload does not fit its buffer.
net::WireWriter WriteAuthId(const QString& playerId);
net::WireWriter WritePingUpdate(const Pings& pings);
net::WireWriter WriteAvatarChanged(const QString& playerId, int avatarIndex);

/// Reads the pairs one by one, so that those before a damaged one are kept; `store` takes each.
void ReadPingUpdate(net::WireReader& payload, const std::function<void(const QString&, int)>& store);

struct AvatarChange {
    QString playerId;
    int avatarIndex = 0;
};
AvatarChange ReadAvatarChanged(net::WireReader& payload);

} // namespace brimlet::LobbyMessages
