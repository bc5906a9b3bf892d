// A component of a networked object whose state and calls travel between the peers of a session. Its replicated
// variables and its calls are members that register themselves, in the order of their declaration, when the
// behaviour is constructed; that order is their address on the wire.

#pragma once

#include "platform/engine/Component.h"
#include "platform/net/Wire.h"

#include <QPointer>

#include <cstdint>
#include <map>
#include <vector>

namespace brimlet::net {

class NetworkBehaviour;
class NetworkManager;
class NetworkObject;

/// Who may send a server call.
enum class RpcSenders { Owner, Anyone };

/// The untyped side of a replicated variable.
class NetworkVariableBase {
public:
    NetworkVariableBase(const NetworkVariableBase&) = delete;
    NetworkVariableBase& operator=(const NetworkVariableBase&) = delete;
    virtual ~NetworkVariableBase() = default;

    const char* Name() const { return _name; }

protected:
    NetworkVariableBase(NetworkBehaviour* behaviour, const char* name);

    /// Whether a write may take effect here: always before the object is spawned, and then only on the server.
    bool MayWrite() const;

    /// Sends the value to the guests, when the object is spawned on the server.
    void Replicate() const;

private:
    friend class NetworkManager;

    virtual void WriteValue(WireWriter& out) const = 0;
    virtual void ReadValue(WireReader& in, bool notify) = 0;

    NetworkBehaviour* _behaviour;
    const char* _name;
    std::uint8_t _index = 0;
};

/// The untyped side of a call.
class RpcBase {
public:
    enum class Direction { ToServer, ToClients };

    RpcBase(const RpcBase&) = delete;
    RpcBase& operator=(const RpcBase&) = delete;
    virtual ~RpcBase() = default;

    std::uint32_t Id() const { return _id; }

protected:
    RpcBase(NetworkBehaviour* behaviour, std::uint32_t id, Direction direction, RpcSenders senders);

    /// Sends a server call, or runs it at once on the host. Refused, with an error in the log, where this peer may
    /// not make it.
    void SendToServer(const WireWriter& payload);

    /// Sends a client call to the given clients, or to all when there are none; the host's own client runs it at
    /// once. Does nothing where this peer is not the server.
    void SendToClients(const WireWriter& payload, const std::vector<ClientId>* targets);

    NetworkBehaviour& Behaviour() const { return *_behaviour; }

    /// The running session of the behaviour's object; null, with an error in the log, when there is none.
    NetworkManager* Session() const;

private:
    friend class NetworkManager;

    /// Reads the arguments and runs the handler; a WireError leaves it unrun.
    virtual void Receive(WireReader& in) = 0;

    NetworkBehaviour* _behaviour;
    std::uint32_t _id;
    Direction _direction;
    RpcSenders _senders;
};

class NetworkBehaviour : public brimlet::Component {
    Q_OBJECT

public:
    /// The name of the kind of behaviour, for the log.
    virtual QString TypeName() const { return metaObject()->className(); }

    NetworkObject* GetNetworkObject() const { return _object; }
    NetworkManager* Manager() const;

    bool IsSpawned() const;
    bool IsServer() const;
    bool IsHost() const;
    bool IsClient() const;
    bool IsOwner() const;
    ClientId OwnerClientId() const;
    std::uint64_t NetworkObjectId() const;

protected:
    explicit NetworkBehaviour(QObject* parent = nullptr) : Component(parent) {}

    /// The object is now spawned, here and on every peer; its variables hold their replicated values.
    virtual void OnNetworkSpawn() {}
    virtual void OnNetworkDespawn() {}
    /// The host gave the object to another client; on every peer.
    virtual void OnOwnershipChanged(ClientId previous, ClientId current) { (void)previous, (void)current; }

    /// The client that sent the server call being handled.
    ClientId RpcSender() const { return _rpcSender; }

private:
    friend class NetworkManager;
    friend class NetworkObject;
    friend class NetworkVariableBase;
    friend class RpcBase;

    std::vector<NetworkVariableBase*> _variables;
    std::map<std::uint32_t, RpcBase*> _rpcs;
    QPointer<NetworkObject> _object;
    std::uint8_t _index = 0;
    ClientId _rpcSender = kServerClientId;
};

} // namespace brimlet::net
