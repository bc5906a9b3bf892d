// A stand-in for the server on a loopback port that answers only as a test scripts it, to show how the clients bear a
// server that is slow, falls silent, dies or talks nonsense.

#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <map>
#include <vector>

namespace brimlet::online::test {

class FakeServer {
public:
    FakeServer();

    QUrl Address() const;

    /// The raw bytes to send for a request of this path, after which the connection ends. A request of any other
    /// path gets no answer at all.
    void Answer(const QString& path, QByteArray response) { _answers[path] = std::move(response); }

    /// Answers sign-ins, and takes the services socket: a welcome, if asked for, and then nothing, not even a pong.
    void AcceptPlayers(bool welcomes = true)
    {
        _acceptsPlayers = true;
        _welcomes = welcomes;
    }

    /// How many requests of this path have come.
    int RequestsOf(const QString& path) const { return _requests.contains(path) ? _requests.at(path) : 0; }

    /// Something came on a services socket after its welcome.
    bool HasHeardRequest() const { return _hasHeardRequest; }

    /// Ends every connection at once.
    void DropConnections();

private:
    void Read(QTcpSocket* connection);
    void Upgrade(QTcpSocket* connection, const QByteArray& request);

    QTcpServer _server;
    std::map<QString, QByteArray> _answers;
    std::map<QTcpSocket*, QByteArray> _received;
    std::map<QString, int> _requests;
    std::vector<QPointer<QTcpSocket>> _connections;
    std::vector<QTcpSocket*> _upgraded;
    bool _acceptsPlayers = false;
    bool _welcomes = false;
    bool _hasHeardRequest = false;
};

/// A loopback port on which nothing listens.
quint16 UnusedPort();

} // namespace brimlet::online::test
