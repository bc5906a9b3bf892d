// A relay in memory for tests of sessions: one host and any number of guests, each with a transport that delivers on
// the event loop, in order, as the real relay does.

#pragma once

#include "platform/net/Transport.h"

#include <QPointer>

#include <map>
#include <memory>

namespace brimlet::net::test {

// Joins one host port to its guest ports by turning calls on one port into signals on another. The
// signals go through Later, so none is emitted inside the call that caused it, and those for one
// port arrive in the order they were queued. A port's _isOpen decides whether it may send:
// starting sets it, and Shutdown and Leave clear it at once, ahead of the queued signals. Guest
// and host may start in either order, since whichever comes second triggers Join.
class MemoryRelay {
public:
    class Port : public Transport {
    public:
        Port(MemoryRelay& relay, ClientId id, QString playerId) : _relay(relay), _id(id), _playerId(std::move(playerId))
        {}

        bool StartServer() override;
        bool StartClient() override;
        void Send(ClientId to, const QByteArray& message) override;
        void DisconnectRemoteClient(ClientId client) override;
        void Shutdown() override;
        int GetCurrentRtt(ClientId) const override { return _isOpen ? 7 : 0; }

        ClientId Id() const { return _id; }
        bool IsOpen() const { return _isOpen; }

        /// Bytes as if this guest had sent them, whatever the session on top would say.
        void Inject(const QByteArray& message);

    private:
        friend class MemoryRelay;

        MemoryRelay& _relay;
        ClientId _id;
        QString _playerId;
        bool _isOpen = false;
    };

    Port& Host() { return _host; }
    Port& AddGuest(const QString& playerId);

    /// The guest's connection breaks.
    void Cut(Port& guest);

private:
    void Later(Port& port, std::function<void(Port&)> call);
    void Join(Port& guest);
    void Leave(Port& guest, TransportEnd end);

    Port _host{*this, kServerClientId, "host"};
    // Ports are never taken out, not even after Leave, so a reference from AddGuest lasts as long
    // as the relay and no id is used twice.
    std::map<ClientId, std::unique_ptr<Port>> _guests;
    ClientId _nextGuest = 1;
};

// Runs the call from the event loop of the port's thread. If the port has been deleted by then,
// the call is dropped.
inline void MemoryRelay::Later(Port& port, std::function<void(Port&)> call)
{
    QMetaObject::invokeMethod(
        &port,
        [port = QPointer<Port>(&port), call = std::move(call)] {
            if (port)
                call(*port);
        },
        Qt::QueuedConnection);
}

inline MemoryRelay::Port& MemoryRelay::AddGuest(const QString& playerId)
{
    const ClientId id = _nextGuest++;
    return *_guests.emplace(id, std::make_unique<Port>(*this, id, playerId)).first->second;
}

inline bool MemoryRelay::Port::StartServer()
{
    _isOpen = true;
    // Queued before the joins below, so the host hears that it has started before it hears of
    // guests that were already waiting.
    _relay.Later(*this, [](Port& port) { emit port.Started(kServerClientId); });
    for (auto& [id, guest] : _relay._guests) {
        if (guest->_isOpen)
            _relay.Join(*guest);
    }
    return true;
}

// Succeeds without a host too: the guest then stays open, without a Started, until StartServer
// joins it.
inline bool MemoryRelay::Port::StartClient()
{
    _isOpen = true;
    if (_relay._host._isOpen)
        _relay.Join(*this);
    return true;
}

inline void MemoryRelay::Join(Port& guest)
{
    Later(guest, [](Port& port) { emit port.Started(port._id); });
    // The name is the one given to AddGuest, so a guest's session has no say in it.
    Later(_host, [id = guest._id, playerId = guest._playerId](Port& host) { emit host.PeerConnected(id, playerId); });
}

inline void MemoryRelay::Leave(Port& guest, TransportEnd end)
{
    // Keeps a guest that is already closed from being stopped, and reported to the host, a second
    // time.
    if (!guest._isOpen)
        return;
    // From here on the guest can send nothing, but messages already queued for it still arrive
    // ahead of Stopped.
    guest._isOpen = false;
    Later(guest, [end](Port& port) { emit port.Stopped(end); });
    Later(_host, [id = guest._id](Port& host) { emit host.PeerDisconnected(id); });
}

// A guest can reach the host alone, so its "to" is ignored. The host's message to an unknown or
// closed guest vanishes without an error.
inline void MemoryRelay::Port::Send(ClientId to, const QByteArray& message)
{
    if (!_isOpen)
        return;
    if (_id != kServerClientId) {
        Inject(message);
        return;
    }
    const auto found = _relay._guests.find(to);
    if (found == _relay._guests.end() || !found->second->_isOpen)
        return;
    _relay.Later(*found->second, [message](Port& guest) { emit guest.Received(kServerClientId, message); });
}

inline void MemoryRelay::Port::Inject(const QByteArray& message)
{
    if (_isOpen)
        _relay.Later(_relay._host, [id = _id, message](Port& host) { emit host.Received(id, message); });
}

inline void MemoryRelay::Port::DisconnectRemoteClient(ClientId client)
{
    const auto found = _relay._guests.find(client);
    if (_id == kServerClientId && found != _relay._guests.end())
        _relay.Leave(*found->second, TransportEnd::DisconnectedByHost);
}

inline void MemoryRelay::Port::Shutdown()
{
    // A guest that closes by itself gets no Stopped, unlike one that is ended through Leave; the
    // host alone is told.
    if (_id != kServerClientId) {
        if (_isOpen) {
            _isOpen = false;
            _relay.Later(_relay._host, [id = _id](Port& host) { emit host.PeerDisconnected(id); });
        }
        return;
    }
    _isOpen = false;
    for (auto& [id, guest] : _relay._guests)
        _relay.Leave(*guest, TransportEnd::HostLeft);
}

inline void MemoryRelay::Cut(Port& guest)
{
    Leave(guest, TransportEnd::Failed);
}

} // namespace brimlet::net::test
