/*
 * Turns relay frames into bytes and back: one byte of type, four of client id with the lowest
 * first, then the payload up to the end of the message.
 */
#include "platform/protocol/RelayFrame.h"

namespace brimlet::protocol {
namespace {

// Checks the payload against the type. A type byte outside the enumerators, such as 9, matches no
// case and is refused by the last line.
bool IsWellFormed(const RelayFrame& frame)
{
    using enum RelayFrame::Type;
    switch (frame.type) {
    case Welcome:
    case PeerLeft:
    case Disconnect: return frame.payload.empty();
    case PeerJoined: return !frame.payload.empty() && frame.payload.size() <= kMaxNameBytes;
    case Data: return frame.payload.size() <= kMaxRelayPayloadBytes;
    }
    return false;
}

} // namespace

std::string Encode(const RelayFrame& frame)
{
    std::string bytes;
    bytes.reserve(kRelayHeaderBytes + frame.payload.size());
    bytes += static_cast<char>(frame.type);
    // Client 258 becomes the bytes 2, 1, 0, 0, whatever the byte order of the machine.
    for (std::size_t i = 0; i < sizeof(ClientId); ++i)
        bytes += static_cast<char>(frame.client >> (8 * i));
    bytes += frame.payload;
    return bytes;
}

std::optional<RelayFrame> DecodeRelayFrame(std::string_view bytes)
{
    if (bytes.size() < kRelayHeaderBytes)
        return std::nullopt;

    RelayFrame frame{.type = static_cast<RelayFrame::Type>(bytes[0]), .payload = bytes.substr(kRelayHeaderBytes)};
    for (std::size_t i = 0; i < sizeof(ClientId); ++i)
        frame.client |= ClientId{static_cast<std::uint8_t>(bytes[1 + i])} << (8 * i);
    return IsWellFormed(frame) ? std::optional(frame) : std::nullopt;
}

} // namespace brimlet::protocol
