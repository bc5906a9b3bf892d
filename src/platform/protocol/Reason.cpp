/*
 * Maps each reason to a string literal, so the returned view stays valid for the whole run.
 */
#include "platform/protocol/Reason.h"

namespace brimlet::protocol {

std::string_view NameOf(Reason reason)
{
    // There is no default case, which lets a compiler warn when a new enumerator has no name here.
    switch (reason) {
    case Reason::Unreachable: return "Unreachable";
    case Reason::InvalidLobbyCode: return "InvalidLobbyCode";
    case Reason::LobbyNotFound: return "LobbyNotFound";
    case Reason::PlayerNotFound: return "PlayerNotFound";
    case Reason::LobbyNotOpen: return "LobbyNotOpen";
    case Reason::LobbyFull: return "LobbyFull";
    case Reason::AllocationNotFound: return "AllocationNotFound";
    case Reason::BadRequest: return "BadRequest";
    case Reason::NotSignedIn: return "NotSignedIn";
    case Reason::Forbidden: return "Forbidden";
    case Reason::UnknownRequest: return "UnknownRequest";
    case Reason::TooLarge: return "TooLarge";
    case Reason::TooManyRequests: return "TooManyRequests";
    case Reason::ServerFault: return "ServerFault";
    case Reason::ServerFull: return "ServerFull";
    }
    // Reached by a number cast to Reason without an enumerator, such as 16999.
    return "Unknown";
}

} // namespace brimlet::protocol
