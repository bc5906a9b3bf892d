// Relay allocations: a host reserves one and passes its join code on in the lobby data; a guest joins by that code.
// Either then hands the allocation's server data to the relay transport. Calls fail with a ServiceError.

#pragma once

#include "platform/engine/Task.h"
#include "platform/online/RelayServerData.h"

#include <string>

namespace brimlet::online {

class HttpClient;
class ServicesSocket;

struct RelayAllocation {
    std::string allocationId;
    RelayServerData serverData;
};

class RelayService {
public:
    RelayService(ServicesSocket& socket, const HttpClient& http);

    /// `maxGuests` (1 to 4) counts the guests connected at one time, without the host. Allocating again ends this
    /// player's previous allocation.
    Task<RelayAllocation> Allocate(int maxGuests);

    /// For the owner only. Fails with AllocationNotFound or Forbidden.
    Task<std::string> GetJoinCode(std::string allocationId);

    /// For anyone but the owner, once for each connection as a guest. Fails with AllocationNotFound or Forbidden.
    Task<RelayAllocation> Join(std::string joinCode);

    Task<void> Release(std::string allocationId);

private:
    RelayAllocation AllocationOf(std::string allocationId) const;

    ServicesSocket& _socket;
    const HttpClient& _http;
};

} // namespace brimlet::online
