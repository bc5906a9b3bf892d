// One binary message on a relay socket: a type, a client id and a payload that the relay does not look into.
#pragma once

#include "platform/protocol/Limits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brimlet::protocol {

using ClientId = std::uint32_t;

inline constexpr ClientId kHostClientId = 0;
inline constexpr std::size_t kRelayHeaderBytes = 1 + sizeof(ClientId);
inline constexpr std::size_t kMaxRelayFrameBytes = kRelayHeaderBytes + kMaxRelayPayloadBytes;

struct RelayFrame {
    enum class Type : std::uint8_t {
        Welcome = 1,    // to anyone: `client` is your own id
        PeerJoined = 2, // to the host: the payload is the guest's player id
        PeerLeft = 3,   // to the host
        Data = 4,       // `client` is the recipient on the way to the server, and the sender on the way from it
        Disconnect = 5, // from the host
    };

    Type type;
    ClientId client = kHostClientId;
    std::string_view payload;

    bool operator==(const RelayFrame&) const = default;
};

std::string Encode(const RelayFrame& frame);

// Nothing when the bytes are not a frame. The payload points into `bytes`.
std::optional<RelayFrame> DecodeRelayFrame(std::string_view bytes);

} // namespace brimlet::protocol
