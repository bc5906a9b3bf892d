// Why a request failed. From 16400 on, the last three digits are the HTTP status of the same meaning.
#pragma once

#include <string_view>

namespace brimlet::protocol {

enum class Reason {
    Unreachable = 0, // never sent: a client's own verdict when no answer came

    InvalidLobbyCode = 16000,
    LobbyNotFound = 16001,
    PlayerNotFound = 16002,
    LobbyNotOpen = 16003,
    LobbyFull = 16004,
    AllocationNotFound = 16100,

    BadRequest = 16400,
    NotSignedIn = 16401,
    Forbidden = 16403,
    UnknownRequest = 16404,
    TooLarge = 16413,
    TooManyRequests = 16429,
    ServerFault = 16500,
    ServerFull = 16503,
};

// The enumerator's name, or "Unknown" for a number that this version does not know.
std::string_view NameOf(Reason reason);

} // namespace brimlet::protocol
