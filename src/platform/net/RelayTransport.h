// The transport of an online session: one WebSocket to the relay of brimlet-server, which forwards between the host
// and its guests and says who sent what. Inside the relay's payloads it measures the round trip to each peer, and it
// gives up on a socket that has been silent for the server's silence limit.

#pragma once

#include "platform/engine/Clock.h"
#include "platform/net/Transport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

class QWebSocket;

namespace brimlet::net {

class RelayTransport : public Transport {
    Q_OBJECT

public:
    explicit RelayTransport(QObject* parent = nullptr);
    ~RelayTransport() override;

    /// Where to connect: the ws or wss address of the allocation's relay socket, and the bearer token of the
    /// signed-in player. The allocation's owner connects as the host, anyone who joined it as a guest.
    void SetRelayServerData(const QUrl& url, const QByteArray& token);
    QUrl Url() const { return _url; }

    bool StartServer() override;
    bool StartClient() override;
    void Send(ClientId to, const QByteArray& message) override;
    void DisconnectRemoteClient(ClientId client) override;
    void Shutdown() override;
    int GetCurrentRtt(ClientId client) const override;

private:
    enum class Kind : std::uint8_t { Data = 0, Ping = 1, Pong = 2 };

    bool Open(bool asHost);
    void OnFrame(const QByteArray& bytes);
    void OnPayload(ClientId from, std::string_view payload);
    void OnClosed();
    void End(TransportEnd end);
    void Tick();
    void SendFrame(std::uint8_t type, ClientId client, const QByteArray& payload);
    void SendPing(ClientId to);
    void Close();

    QUrl _url;
    QByteArray _token;
    std::unique_ptr<QWebSocket> _socket;
    bool _isHost = false;
    bool _isWelcomed = false;
    std::vector<QByteArray> _unsent; // frames that wait for the welcome
    std::map<ClientId, int> _roundTrips;
    std::vector<ClientId> _peers;
    QElapsedTimer _stopwatch;
    Seconds _lastHeard{};
    long long _ticks = 0;
    Alarm _tick;
};

} // namespace brimlet::net
