// Real HTTP and WebSocket clients of a server on this machine. Everything they do happens inside Await.
#pragma once

#include "server/net/Socket.h"
#include "server/support/Network.h"

namespace brimlet::server::test {

class Loopback final : public Network {
public:
    explicit Loopback(std::uint16_t port) : _server(asio::ip::address_v4::loopback(), port) {}

    // A client's address is where it connects from, so it has to be one of 127.0.0.0/8.
    HttpReply Request(const HttpHead& head, const std::string& body) override;
    std::shared_ptr<Line> Connect(const Hub::Handshake& handshake) override;
    void Await(const std::function<bool()>& condition) override;

    // Sends the bytes as they are, and returns all that comes back.
    std::string Exchange(const std::string& address, const std::string& bytes);

    Socket Dial(const std::string& address);

    // A line that does not read still pings.
    static void SetReading(Line& line, bool isReading);

    // Sends what is queued, and then a close frame.
    static void Close(Line& line);

    asio::io_context& Context() { return _io; }

private:
    asio::io_context _io{1};
    Tcp::endpoint _server;
};

} // namespace brimlet::server::test
