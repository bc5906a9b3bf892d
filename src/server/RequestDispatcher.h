// Turns a request from a services socket into a call on the lobbies or the relay, and its outcome into the reply.
#pragma once

#include "server/LobbyService.h"
#include "server/Quota.h"
#include "server/RelayService.h"

#include <optional>
#include <string_view>

namespace brimlet::server {

class RequestDispatcher {
public:
    RequestDispatcher(LobbyService& lobbies, RelayService& relay) : _lobbies(lobbies), _relay(relay) {}

    // Nothing when the message has no id that a reply could carry.
    std::optional<std::string> Answer(const Caller& caller, std::string_view message);

    // Whether a request now would be more than the caller's allowance.
    bool IsOverAllowance(const Caller& caller) const { return !_requests.Holds(caller); }

    void Sweep(Time now) { _requests.Sweep(now); }

private:
    LobbyService& _lobbies;
    RelayService& _relay;
    Quota _requests{policy::kRequestsPerPlayer, policy::kRequestsPerAddress};
};

} // namespace brimlet::server
