// Counts the open connections of each address, so that one client cannot take all the server's sockets.
#pragma once

#include "server/net/Socket.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace brimlet::server {

class ConnectionLimiter {
public:
    // The name under which the address is limited. The connection counts until the last copy is gone.
    using Ticket = std::shared_ptr<const std::string>;

    explicit ConnectionLimiter(int perAddress) : _perAddress(perAddress) {}

    // Null when the address has too many connections.
    Ticket Admit(const asio::ip::address& address);

private:
    int _perAddress;
    std::unordered_map<std::string, int> _counts;
};

} // namespace brimlet::server
