/*
 * Plays a small HTTP and WebSocket server inside the test's own event loop. Bytes gather per
 * connection until a blank line ends the request head, and then the path decides between a sign-in
 * reply, a socket upgrade, a scripted answer and silence. Once upgraded, a connection is only
 * drained and noted, so the client sees an open socket that says nothing after its optional
 * welcome. All of it is driven by Qt signals, so the server moves only while events are processed.
 */
#include "platform/online/FakeServer.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace brimlet::online::test {
namespace {

// Fixed by the WebSocket standard for computing the handshake's answer.
constexpr char kHandshakeGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

QByteArray Header(const QByteArray& request, const QByteArray& name)
{
    // The leading line break ties the name to the start of a line. The name goes into the pattern
    // unescaped, so it must hold no special characters. A header that is absent gives an empty
    // result.
    const QRegularExpression pattern(QStringLiteral("\r\n%1: *([^\r]*)").arg(QString::fromLatin1(name)),
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(QString::fromLatin1(request)).captured(1).toLatin1();
}

} // namespace

FakeServer::FakeServer()
{
    if (!_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the fake server cannot listen");
    QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
        while (QTcpSocket* connection = _server.nextPendingConnection()) {
            _connections.emplace_back(connection);
            QObject::connect(connection, &QTcpSocket::readyRead, connection, [this, connection] { Read(connection); });
        }
    });
}

QUrl FakeServer::Address() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()));
}

void FakeServer::DropConnections()
{
    // The list is emptied before the loop, since abort() emits signals at once. Sockets already
    // deleted read as null and are skipped.
    for (const QPointer<QTcpSocket>& connection : std::exchange(_connections, {})) {
        if (connection)
            connection->abort();
    }
}

void FakeServer::Read(QTcpSocket* connection)
{
    if (std::ranges::find(_upgraded, connection) != _upgraded.end()) {
        connection->readAll();
        _hasHeardRequest = true;
        return;
    }

    QByteArray& request = _received[connection];
    request += connection->readAll();
    // The head may come in several pieces, so nothing is decided before its closing blank line.
    if (!request.contains("\r\n\r\n"))
        return;

    // "GET /x HTTP/1.1" gives "/x", and a line without spaces gives an empty path.
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    ++_requests[path];
    // The built-in replies come first: while players are accepted, an answer scripted for these
    // two paths is not used.
    if (_acceptsPlayers && path == "/api/sign-in") {
        const QByteArray body = R"({"playerId": "fake-player", "token": "fake-token"})";
        connection->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes only after the bytes written above have gone out.
        connection->disconnectFromHost();
    } else if (_acceptsPlayers && path == "/api/services") {
        Upgrade(connection, request);
    } else if (const auto answer = _answers.find(path); answer != _answers.end()) {
        connection->write(answer->second);
        connection->disconnectFromHost();
    }
}

void FakeServer::Upgrade(QTcpSocket* connection, const QByteArray& request)
{
    // A WebSocket client refuses the upgrade unless its own key comes back hashed in this way.
    const QByteArray accept =
        QCryptographicHash::hash(Header(request, "Sec-WebSocket-Key") + kHandshakeGuid, QCryptographicHash::Sha1)
            .toBase64();
    connection->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Accept: " +
                      accept + "\r\n\r\n");

    const QByteArray welcome = R"({"event": "welcome", "playerId": "fake-player"})";
    // 0x81 marks a final text frame. One length byte is enough only up to 125 bytes, and the
    // welcome has 47.
    if (_welcomes)
        connection->write(QByteArray(1, '\x81') + char(welcome.size()) + welcome); // one unmasked text frame
    _upgraded.push_back(connection);
}

quint16 UnusedPort()
{
    // The system picks a free port, which is released again when this local server is destroyed on
    // return.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("no free loopback port");
    return server.serverPort();
}

} // namespace brimlet::online::test
