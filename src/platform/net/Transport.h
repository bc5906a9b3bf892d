// What a network session sends its messages through: reliable, ordered delivery between the host (client 0) and its
// guests, with the round-trip time to each peer.

#pragma once

#include "platform/net/Wire.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace brimlet::net {

/// Why a transport stopped by itself.
enum class TransportEnd {
    Failed,             // could not connect, or the connection broke
    HostLeft,           // a guest's host has gone
    DisconnectedByHost, // the host sent this guest away
};

class Transport : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Begins connecting. Until Started or Stopped, sends are kept and go out in order once connected.
    virtual bool StartServer() = 0;
    virtual bool StartClient() = 0;

    /// A guest can send only to the host, the host only to a connected guest.
    virtual void Send(ClientId to, const QByteArray& message) = 0;
    virtual void DisconnectRemoteClient(ClientId client) = 0;

    /// Delivers what was sent before, then closes. Emits nothing.
    virtual void Shutdown() = 0;

    /// The round-trip time to a peer in milliseconds, 0 while unknown. On a guest, 0 names the host.
    virtual int GetCurrentRtt(ClientId client) const = 0;

signals:
    /// The connection is up; `self` is this peer's own client id.
    void Started(brimlet::net::ClientId self);

    /// On the host: a guest arrived, signed in as `playerId`, or left.
    void PeerConnected(brimlet::net::ClientId client, const QString& playerId);
    void PeerDisconnected(brimlet::net::ClientId client);

    void Received(brimlet::net::ClientId from, const QByteArray& message);

    /// The transport ended without being asked to.
    void Stopped(brimlet::net::TransportEnd end);
};

} // namespace brimlet::net
