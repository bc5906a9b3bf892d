// The network session of one peer: a host, which runs the rules and is also client 0, or a guest. It spawns the
// networked objects on every peer, replicates their variables, carries their calls and the named messages, loads
// scenes for everyone and brings a guest that arrives late into the current scene with every object and value.
// Everything it sends keeps its order. A host may ask of each guest, before the guest hears anything of the session,
// whether it is let in at all.

#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/net/CustomMessagingManager.h"
#include "platform/net/NetworkSceneManager.h"
#include "platform/net/Transport.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace brimlet::net {

class NetworkObject;
class NetworkVariableBase;
class RpcBase;

class NetworkManager : public QObject {
    Q_OBJECT

public:
    /// Makes the scene object of a prefab, on a guest, for the host's spawn of it.
    using PrefabFactory = std::function<QObject*()>;

    /// On the host: whether the guest that the transport vouched for as `playerId` is let in. It may take its time;
    /// until it answers the guest is sent nothing and what it sends is dropped, and on false it is sent away.
    using ConnectionApproval = std::function<Task<bool>(ClientId client, QString playerId)>;

    explicit NetworkManager(QObject* parent = nullptr);
    ~NetworkManager() override;

    /// The application's manager, once one has been made it.
    static NetworkManager* Singleton();
    void MakeSingleton();

    /// The transport is not owned, and is asked only while a session runs.
    void SetTransport(Transport* transport);
    Transport* GetTransport() const { return _transport; }

    bool StartHost();
    bool StartClient();

    /// Ends the session: objects are despawned (those made from prefabs destroyed), what was sent is delivered, and
    /// the stop events follow, the server's first.
    void Shutdown();

    bool IsListening() const { return _isServer || _isClient; }
    bool IsServer() const { return _isServer; }
    bool IsHost() const { return _isServer && _isClient; }
    bool IsClient() const { return _isClient; }
    bool IsConnectedClient() const { return _isConnectedClient; }
    ClientId LocalClientId() const { return _localClientId; }

    /// Why the last session of a guest ended by itself.
    TransportEnd LastEnd() const { return _lastEnd; }

    /// On the host: the clients in the order they connected, its own first.
    const std::vector<ClientId>& ConnectedClientsIds() const { return _connected; }

    /// On the host: the signed-in player id that the transport vouched for, empty when it knows none.
    QString PlayerIdOf(ClientId client) const;

    /// On the host: sends a guest away, also one still waiting for its approval.
    void DisconnectClient(ClientId client);

    /// Without one, every guest is let in. A new one refuses the guests that the old one has not answered yet.
    void SetConnectionApproval(ConnectionApproval approval);

    CustomMessagingManager& CustomMessaging() { return _messaging; }
    NetworkSceneManager& SceneManager() { return _scenes; }

    void RegisterPrefab(const QString& name, PrefabFactory factory);

    NetworkObject* FindObject(std::uint64_t id) const;
    std::vector<NetworkObject*> SpawnedObjects() const;

    // What objects, variables and calls ask of their manager.
    void Spawn(NetworkObject& object, ClientId owner, bool asPlayerObject);
    void Despawn(NetworkObject& object, bool destroy);
    void ChangeOwnership(NetworkObject& object, ClientId owner);
    void RegisterSceneObject(NetworkObject& object);
    void OnObjectDestroyed(NetworkObject& object);
    void ReplicateVariable(const NetworkVariableBase& variable);
    void SendServerRpc(RpcBase& rpc, const WireWriter& payload);
    void SendClientRpc(RpcBase& rpc, const WireWriter& payload, const std::vector<ClientId>* targets);
    void SendNamed(const QString& name, ClientId to, const WireWriter& payload);

signals:
    void ServerStarted();
    void ClientStarted();
    void ServerStopped(bool wasHost);
    void ClientStopped(bool wasHost);

    /// On the host for every client, its own included; on a guest for itself, once the host has let it in.
    void ClientConnected(brimlet::net::ClientId client);
    void ClientDisconnected(brimlet::net::ClientId client);

private:
    friend class NetworkSceneManager;

    enum class MessageType : std::uint8_t;

    /// Whether a session can start now; why not goes to the log.
    bool MayStart(const char* role) const;

    void OnTransportStarted(ClientId self);
    void OnPeerConnected(ClientId client, const QString& playerId);
    Routine Approve(ClientId client, QString playerId);
    void Admit(ClientId client, const QString& playerId);
    void Refuse(ClientId client);
    void OnPeerDisconnected(ClientId client);
    void OnReceived(ClientId from, const QByteArray& message);
    void OnTransportStopped(TransportEnd end);

    void Dispatch(ClientId from, const QByteArray& message);
    void HandleOnGuest(MessageType type, WireReader& in);
    void HandleOnHost(ClientId from, MessageType type, WireReader& in);
    void DrainWhileNotLoading();

    void Send(ClientId to, const WireWriter& message);
    void SendToGuests(const WireWriter& message);
    WireWriter Snapshot(const NetworkObject& object) const;
    void CreateFromSnapshot(WireReader& in);
    void BeginSceneLoad(const QString& scene);
    void SpawnWaitingSceneObjects();
    void ForgetObject(NetworkObject& object, bool destroy);
    RpcBase* FindRpc(WireReader& in, std::uint32_t& rpcId) const;
    void Invoke(RpcBase& rpc, ClientId sender, std::string_view payload);
    void ResetState();

    Transport* _transport = nullptr;
    CustomMessagingManager _messaging;
    NetworkSceneManager _scenes;
    std::map<QString, PrefabFactory> _prefabs;

    bool _isServer = false;
    bool _isClient = false;
    bool _isConnectedClient = false;
    bool _isShuttingDown = false;
    ClientId _localClientId = kServerClientId;
    TransportEnd _lastEnd = TransportEnd::Failed;
    std::vector<ClientId> _connected;
    std::map<ClientId, QString> _playerIds;
    ConnectionApproval _approval;
    std::map<ClientId, QString> _waiting; // guests that the approval has not answered yet
    RoutineScope _approvals;

    std::map<std::uint64_t, QPointer<NetworkObject>> _objects;
    std::vector<QPointer<NetworkObject>> _sceneObjects; // placed in a scene, in the order they started
    std::uint64_t _nextObjectId = 1;

    std::deque<QByteArray> _held; // what reached a guest while it was loading a scene
};

} // namespace brimlet::net
