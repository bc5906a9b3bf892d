// All that the rules see of a WebSocket. Neither call blocks, and neither calls back into the rules before it returns.
#pragma once

#include "platform/protocol/CloseCode.h"

#include <string>

namespace brimlet::server {

using protocol::CloseCode;

class Peer {
public:
    virtual void Send(std::string message) = 0;

    // What was sent before is still delivered. From now on the peer is not heard, and further calls do nothing.
    virtual void Close(CloseCode code) = 0;

protected:
    ~Peer() = default;
};

} // namespace brimlet::server
