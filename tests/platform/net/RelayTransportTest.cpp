// The relay transport against relays that misbehave: one that goes silent after its welcome.

#include "platform/net/RelayTransport.h"
#include "platform/engine/Clock.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace brimlet::net {
namespace {

/// Accepts one WebSocket, welcomes it as guest 5 and then says nothing, not even a pong.
class SilentRelay {
public:
    SilentRelay()
    {
        // Port 0 lets the system choose a free port, which Url then reads back.
        _server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
            // The socket is a child of the server and goes with it, so nothing here deletes it.
            _socket = _server.nextPendingConnection();
            QObject::connect(_socket, &QTcpSocket::readyRead, _socket, [this] { Answer(); });
        });
    }

    QUrl Url() const { return QUrl(QString("ws://127.0.0.1:%1/api/relay/a").arg(_server.serverPort())); }

private:
    // Runs for each piece that arrives. It gathers the request until the empty line that ends an
    // HTTP header, answers once, and afterwards reads without replying, which is what leaves pings
    // unanswered.
    void Answer()
    {
        _request += _socket->readAll();
        if (_hasAnswered || !_request.contains("\r\n\r\n"))
            return;
        _hasAnswered = true;
        QByteArray key;
        for (const QByteArray& line : _request.split('\n')) {
            // The header's name and colon take 18 characters; trimmed also removes the carriage
            // return that splitting at the line feed leaves behind.
            if (line.startsWith("Sec-WebSocket-Key:"))
                key = line.mid(18).trimmed();
        }
        // The WebSocket standard fixes this text: a client accepts the connection only if it gets
        // back the Base64 of the SHA-1 of its key followed by it.
        const QByteArray accept =
            QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
        _socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Accept: " +
                       accept + "\r\n\r\n");
        _socket->write(QByteArray::fromHex("8205"
                                           "0105000000")); // a binary frame: Welcome, client 5
    }

    QTcpServer _server;
    QTcpSocket* _socket = nullptr;
    QByteArray _request;
    bool _hasAnswered = false;
};

// Steps the clock frame by frame with a short real sleep before each, since sockets need real time
// to deliver. A remainder shorter than a frame still costs a whole one.
void Pump(Seconds time)
{
    for (Seconds left = time; left > 0s; left -= Clock::kFrame) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        Clock::Instance().Advance(Clock::kFrame);
    }
}

TEST(RelayTransport, GivesUpOnARelayThatFallsSilentWithinTenSeconds)
{
    SilentRelay relay;
    RelayTransport transport;
    transport.SetRelayServerData(relay.Url(), "token");
    std::optional<ClientId> self;
    std::optional<TransportEnd> end;
    QObject::connect(&transport, &Transport::Started, &transport, [&](ClientId id) { self = id; });
    QObject::connect(&transport, &Transport::Stopped, &transport, [&](TransportEnd why) { end = why; });

    ASSERT_TRUE(transport.StartClient());
    // The handshake goes through real sockets, so the number of frames it takes varies; 300 is the
    // bound.
    for (int frame = 0; frame < 300 && !self; ++frame)
        Pump(Clock::kFrame);
    ASSERT_EQ(self, 5U);

    Pump(7s);
    EXPECT_FALSE(end) << "three seconds of silence are no reason to give up";
    // With the 7s above this makes the ten seconds by which the transport must have stopped.
    Pump(3s);
    EXPECT_EQ(end, TransportEnd::Failed);
}

TEST(RelayTransport, RefusesToStartWithoutAnAddressOrTwice)
{
    RelayTransport transport;
    EXPECT_FALSE(transport.StartClient());
    transport.SetRelayServerData(QUrl("ws://127.0.0.1:9/api/relay/a"), "token");
    // Whether anything listens there does not matter: having started as a server is enough to
    // refuse a start as a client.
    EXPECT_TRUE(transport.StartServer());
    EXPECT_FALSE(transport.StartClient());
}

} // namespace
} // namespace brimlet::net
