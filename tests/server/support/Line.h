// A client's end of a WebSocket. It pings by itself, as the game does.
#pragma once

#include "platform/protocol/CloseCode.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace brimlet::server::test {

// What WebSocket calls the end of a connection that had no close frame.
inline constexpr protocol::CloseCode kCutOff{1006};

class Line {
public:
    virtual ~Line() = default;

    virtual void Send(std::string message) = 0;

    // Ends the connection as the death of the process would.
    virtual void Kill() = 0;

    std::deque<std::string> inbox;
    std::function<void(std::string_view)> onMessage; // when set, in place of the inbox
    std::optional<protocol::CloseCode> closeCode;

protected:
    void Deliver(std::string message)
    {
        if (onMessage)
            onMessage(message);
        else
            inbox.push_back(std::move(message));
    }
};

} // namespace brimlet::server::test
