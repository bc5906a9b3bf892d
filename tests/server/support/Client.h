// A signed-in player with its services socket, and with a relay socket once it has connected one.
#pragma once

#include "platform/protocol/RelayFrame.h"
#include "server/Fields.h"
#include "server/support/Network.h"

namespace brimlet::server::test {

inline constexpr char kHomeAddress[] = "127.0.0.1";

// The outcome of a request. Reading from the result of a refused one throws.
struct Reply {
    explicit Reply(json::value message) : message(std::move(message)) {}

    std::optional<Reason> Error() const;
    const json::value& At(std::string_view pointer) const;
    std::string Text(std::string_view pointer) const { return std::string(At(pointer).as_string()); }

    json::value message;
};

class Client {
public:
    explicit Client(Network& network, std::string address = kHomeAddress);

    Reply Ask(std::string_view op, json::object arguments = {});
    HttpReply Post(const std::string& path, const std::string& body);
    json::value NextEvent();

    // Both wait for the welcome or the refusal.
    void ConnectServices();
    void ConnectRelay(const std::string& allocationId);

    void SendFrame(const protocol::RelayFrame& frame) const { relay->Send(Encode(frame)); }
    std::string NextFrame();

    CloseCode AwaitClose(const Line& line);
    void Kill() const;

    std::string id;
    std::string token;
    std::shared_ptr<Line> services;
    std::shared_ptr<Line> relay;

private:
    std::shared_ptr<Line> Connect(std::optional<std::string> allocationId);
    std::string Next(Line& line);

    Network* _network;
    std::string _address;
    int _lastRequestId = 0;
};

} // namespace brimlet::server::test
