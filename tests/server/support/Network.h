// How a test client reaches a server: in memory, or over real sockets.
#pragma once

#include "server/HttpApi.h"
#include "server/Hub.h"
#include "server/support/Line.h"

#include <memory>

namespace brimlet::server::test {

class Network {
public:
    virtual ~Network() = default;

    virtual HttpReply Request(const HttpHead& head, const std::string& body) = 0;
    virtual std::shared_ptr<Line> Connect(const Hub::Handshake& handshake) = 0;

    // Throws when the condition does not come true.
    virtual void Await(const std::function<bool()>& condition) = 0;
};

} // namespace brimlet::server::test
