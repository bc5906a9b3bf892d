// Why the server closed a WebSocket: the status code of its close frame.
#pragma once

#include <cstdint>

namespace brimlet::protocol {

enum class CloseCode : std::uint16_t {
    ServerStopping = 1001,
    TooLarge = 1009,

    Malformed = 4000,
    NotSignedIn = 4001,
    Replaced = 4002,
    Silent = 4003,
    TooFast = 4004,

    AllocationNotFound = 4100,
    AllocationFull = 4101,
    HostLeft = 4102,
    DisconnectedByHost = 4103,
    NotAMember = 4104,
};

} // namespace brimlet::protocol
