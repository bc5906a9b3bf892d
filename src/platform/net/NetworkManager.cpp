/*
 * Runs a session between a host and its guests over an exchangeable transport. The host decides:
 * it gives out object ids, keeps _objects and sends snapshots and changes, from which a guest
 * builds its own map. A peer enters _connected through OnPeerConnected, an optional approval and
 * Admit. Received bytes go through OnReceived and Dispatch to HandleOnHost or HandleOnGuest, which
 * read fields in the order in which the senders here write them, so both sides must change
 * together. A transport must be set before a start, and Shutdown leads back to the idle state.
 */
#include "platform/net/NetworkManager.h"

#include "platform/engine/Log.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/NetworkObject.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace brimlet::net {

// The first byte of every message of a session.
enum class NetworkManager::MessageType : std::uint8_t {
    ConnectionApproved = 1, // host to guest: the guest's client id
    LoadScene = 2,          // host to guest: the scene
    SceneLoaded = 3,        // guest to host: the scene
    CreateObject = 4,       // host to guest: a snapshot of a spawned object
    DestroyObject = 5,      // host to guest: object id, whether its scene object goes too
    ChangeOwner = 6,        // host to guest: object id, new owner
    Variable = 7,           // host to guest: object id, behaviour, variable, value
    Rpc = 8,                // either way: object id, behaviour, call id, arguments
    Named = 9,              // either way: name, payload
};

namespace {

bool Contains(const auto& range, const auto& value)
{
    return std::ranges::any_of(range, [&](const auto& each) { return each == value; });
}

QPointer<NetworkManager>& TheSingleton()
{
    // A QPointer, so that it turns null by itself when the manager is destroyed.
    static QPointer<NetworkManager> singleton;
    return singleton;
}

WireWriter Message(auto type)
{
    // Dispatch reads this byte first to choose the handler, so it must come before all other
    // fields.
    WireWriter out;
    out.WriteByte(static_cast<std::uint8_t>(type));
    return out;
}

QByteArray ToBytes(const WireWriter& writer)
{
    // Copies the bytes, so the array may outlive the writer.
    return {writer.Bytes().data(), static_cast<qsizetype>(writer.Bytes().size())};
}

// A value of a snapshot travels with its length, so that one that does not read spoils nothing after it.
void WriteValue(WireWriter& out, const auto& write)
{
    // Written apart first, because the length is known only once the value is complete.
    WireWriter value;
    write(value);
    out.WriteUInt32(static_cast<std::uint32_t>(value.Bytes().size()));
    out.WriteBytes(value.Bytes());
}

} // namespace

NetworkManager::NetworkManager(QObject* parent) : QObject(parent), _messaging(*this), _scenes(*this) {}

NetworkManager::~NetworkManager()
{
    if (IsListening()) {
        // Listeners must not be called with a manager that is being destroyed; the behaviours
        // still get their OnNetworkDespawn.
        const QSignalBlocker quiet(this);
        Shutdown();
    }
}

NetworkManager* NetworkManager::Singleton()
{
    return TheSingleton();
}

void NetworkManager::MakeSingleton()
{
    TheSingleton() = this;
}

void NetworkManager::SetTransport(Transport* transport)
{
    if (IsListening()) {
        Log::Error("[Network] The transport cannot change while a session runs.");
        return;
    }
    // Otherwise a transport that has been replaced could still report peers and messages to this
    // manager.
    if (_transport)
        _transport->disconnect(this);
    _transport = transport;
    if (!transport)
        return;
    connect(transport, &Transport::Started, this, &NetworkManager::OnTransportStarted);
    connect(transport, &Transport::PeerConnected, this, &NetworkManager::OnPeerConnected);
    connect(transport, &Transport::PeerDisconnected, this, &NetworkManager::OnPeerDisconnected);
    connect(transport, &Transport::Received, this, &NetworkManager::OnReceived);
    connect(transport, &Transport::Stopped, this, &NetworkManager::OnTransportStopped);
}

bool NetworkManager::MayStart(const char* role) const
{
    if (IsListening() || !_transport) {
        Log::Error(QString("[Network] Cannot start a %1: %2.")
                       .arg(role, IsListening() ? "a session is already running" : "there is no transport"));
        return false;
    }
    return true;
}

bool NetworkManager::StartHost()
{
    if (!MayStart("host"))
        return false;
    // The role is set before the transport starts, because a transport may emit Started inside
    // StartServer, as LocalTransport does, and the slots here go by the role. A failed start takes
    // it all back.
    ResetState();
    _isServer = true;
    _isClient = true;
    _isConnectedClient = true;
    _localClientId = kServerClientId;
    _connected = {kServerClientId};
    if (!_transport->StartServer()) {
        ResetState();
        return false;
    }
    emit ServerStarted();
    emit ClientStarted();
    emit ClientConnected(kServerClientId);
    // Scene objects may have registered before there was a session. They spawn after the signals,
    // so listeners to those can prepare for them.
    SpawnWaitingSceneObjects();
    return true;
}

bool NetworkManager::StartClient()
{
    if (!MayStart("client"))
        return false;
    ResetState();
    _isClient = true;
    // No id of its own until the transport or the host names one. ClientStarted therefore does not
    // mean admitted; that is ClientConnected, which follows the host's approval message.
    _localClientId = kNoClient;
    if (!_transport->StartClient()) {
        ResetState();
        return false;
    }
    emit ClientStarted();
    return true;
}

void NetworkManager::Shutdown()
{
    // The second check ends a nested call, for instance when the transport emits Stopped while it
    // is being shut down below.
    if (!IsListening() || _isShuttingDown)
        return;
    _isShuttingDown = true;
    // Kept for the signals at the end, because ResetState clears the roles.
    const bool wasServer = _isServer;
    const bool wasClient = _isClient;
    const bool wasHost = IsHost();

    _approvals.StopAll();
    // The map is emptied before the hooks run, so they find no objects by id and cannot disturb
    // this loop. Objects made from prefabs are destroyed, while those of the scene stay and can
    // spawn again in a later session.
    for (const auto& [id, object] : std::exchange(_objects, {})) {
        if (object)
            ForgetObject(*object, !object->IsSceneObject());
    }
    if (_transport)
        _transport->Shutdown();
    // Before the signals, so that a listener sees an idle manager and may start the next session
    // at once.
    ResetState();

    if (wasServer)
        emit ServerStopped(wasHost);
    if (wasClient)
        emit ClientStopped(wasHost);
}

void NetworkManager::ResetState()
{
    // Clears what belongs to one session. Prefabs, registered scene objects, the approval, the
    // last end and the object id counter stay for the next one.
    _isServer = false;
    _isClient = false;
    _isConnectedClient = false;
    _isShuttingDown = false;
    _localClientId = kServerClientId;
    _connected.clear();
    _playerIds.clear();
    _waiting.clear();
    _held.clear();
    _scenes.Reset();
}

QString NetworkManager::PlayerIdOf(ClientId client) const
{
    // Also empty for the host itself, which never gets an entry here.
    const auto found = _playerIds.find(client);
    return found == _playerIds.end() ? QString() : found->second;
}

void NetworkManager::DisconnectClient(ClientId client)
{
    if (!_isServer || client == kServerClientId)
        return;
    // A client still waiting for approval was never announced, so it goes without
    // ClientDisconnected. With its entry gone, a pending Approve ends without admitting it.
    if (_waiting.erase(client) > 0) {
        _transport->DisconnectRemoteClient(client);
        return;
    }
    if (!Contains(_connected, client))
        return;
    _transport->DisconnectRemoteClient(client);
    // The bookkeeping is done now instead of when the transport reports the loss; such a report
    // then finds the client gone and is ignored.
    OnPeerDisconnected(client);
}

void NetworkManager::SetConnectionApproval(ConnectionApproval approval)
{
    // Clients that wait for the old approval are turned away rather than judged by the new one.
    // The routines are stopped first, so that none of them still decides on a client.
    _approvals.StopAll();
    for (const auto& [client, playerId] : std::exchange(_waiting, {}))
        Refuse(client);
    _approval = std::move(approval);
}

void NetworkManager::RegisterPrefab(const QString& name, PrefabFactory factory)
{
    _prefabs[name] = std::move(factory);
}

NetworkObject* NetworkManager::FindObject(std::uint64_t id) const
{
    const auto found = _objects.find(id);
    // Null for an unknown id, and also for an object that has been deleted while its entry
    // remains.
    return found == _objects.end() ? nullptr : found->second.data();
}

std::vector<NetworkObject*> NetworkManager::SpawnedObjects() const
{
    // A list of its own, so that callers can despawn while they walk through it.
    std::vector<NetworkObject*> objects;
    for (const auto& [id, object] : _objects) {
        if (object)
            objects.push_back(object);
    }
    return objects;
}

// The host's side of objects.

void NetworkManager::Spawn(NetworkObject& object, ClientId owner, bool asPlayerObject)
{
    if (!_isServer) {
        Log::Error("[Network] Only the server spawns objects.");
        return;
    }
    if (object._isSpawned) {
        Log::Warning(QString("[Network] Object %1 is already spawned.").arg(object._id));
        return;
    }
    object._manager = this;
    object._id = _nextObjectId++;
    object._owner = owner;
    object._isPlayerObject = asPlayerObject;
    object._isSpawned = true;
    // Must precede the snapshot, which writes one entry for each behaviour collected here.
    object.CollectBehaviours();
    _objects[object._id] = &object;
    // Guests get the object before the hooks below run, so a variable written or a call made in
    // OnNetworkSpawn finds it on their side. The object already counts as spawned, hence such a
    // write goes out as a message of its own.
    SendToGuests(Snapshot(object));
    for (const auto& behaviour : object._behaviours) {
        // The hook of an earlier behaviour may have destroyed this one.
        if (behaviour && !behaviour->IsDestroyed())
            behaviour->OnNetworkSpawn();
    }
}

void NetworkManager::Despawn(NetworkObject& object, bool destroy)
{
    if (!_isServer || !object._isSpawned || object._manager != this)
        return;
    // Out of the map and marked as not spawned by ForgetObject, the object sends no second message
    // when its destruction reaches OnObjectDestroyed.
    _objects.erase(object._id);
    WireWriter message = Message(MessageType::DestroyObject);
    message.WritePackedClientId(object._id);
    message.WriteBool(destroy);
    SendToGuests(message);
    ForgetObject(object, destroy);
}

void NetworkManager::ChangeOwnership(NetworkObject& object, ClientId owner)
{
    if (!_isServer || !object._isSpawned || object._manager != this)
        return;
    // The new owner is in place before AnnounceOwner runs, so that IsOwner already answers for it
    // there.
    const ClientId previous = std::exchange(object._owner, owner);
    WireWriter message = Message(MessageType::ChangeOwner);
    message.WritePackedClientId(object._id);
    message.WritePackedClientId(owner);
    SendToGuests(message);
    object.AnnounceOwner(previous);
}

void NetworkManager::RegisterSceneObject(NetworkObject& object)
{
    if (!object._manager)
        object._manager = this;
    if (!Contains(_sceneObjects, &object))
        _sceneObjects.emplace_back(&object);
    // While a scene loads its objects only gather here, and the callback of BeginSceneLoad spawns
    // them together. On a guest they wait until a snapshot names their key.
    if (_isServer && !_scenes.IsLoading())
        SpawnWaitingSceneObjects();
}

void NetworkManager::SpawnWaitingSceneObjects()
{
    std::erase_if(_sceneObjects, [](const auto& object) { return !object || object->IsDestroyed(); });
    // A copy, because an OnNetworkSpawn may register further scene objects and so change the list,
    // or even spawn from it in a nested call. The check for _isSpawned below then keeps an object
    // from spawning twice.
    const auto waiting = _sceneObjects;
    for (const auto& object : waiting) {
        if (object && !object->_isSpawned)
            Spawn(*object, kServerClientId, false);
    }
}

void NetworkManager::OnObjectDestroyed(NetworkObject& object)
{
    std::erase_if(_sceneObjects, [&](const auto& each) { return !each || each == &object; });
    // An object that was despawned before has already been reported and forgotten.
    if (!object._isSpawned || object._manager != this)
        return;
    _objects.erase(object._id);
    if (_isServer) {
        // What the host made from a prefab goes on every peer; a scene object goes with each peer's own scene.
        WireWriter message = Message(MessageType::DestroyObject);
        message.WritePackedClientId(object._id);
        message.WriteBool(!object.IsSceneObject());
        SendToGuests(message);
    }
    // Not to be destroyed again, since its destruction is what led here.
    ForgetObject(object, false);
}

void NetworkManager::ForgetObject(NetworkObject& object, bool destroy)
{
    if (!object._isSpawned)
        return;
    // Cleared before the hooks, so that they see IsSpawned as false and a nested call returns at
    // once. The entry in _objects is left to the caller.
    object._isSpawned = false;
    for (const auto& behaviour : object._behaviours) {
        if (behaviour && !behaviour->IsDestroyed())
            behaviour->OnNetworkDespawn();
    }
    if (destroy && !object.IsDestroyed())
        Component::Destroy(object.Root());
}

WireWriter NetworkManager::Snapshot(const NetworkObject& object) const
{
    // CreateFromSnapshot reads these fields in the same order.
    WireWriter out = Message(MessageType::CreateObject);
    out.WritePackedClientId(object._id);
    out.WriteBool(object.IsSceneObject());
    out.WriteText(object.IsSceneObject() ? object.SceneKey() : object.Prefab());
    out.WritePackedClientId(object._owner);
    out.WriteBool(object._isPlayerObject);
    out.WriteByte(static_cast<std::uint8_t>(object._behaviours.size()));
    for (const auto& behaviour : object._behaviours) {
        // A behaviour that is gone still writes a count of 0, so that the later ones keep their
        // index. With variable counts of 2, 0 and 1, the third is still read as behaviour 2.
        const auto& variables = behaviour ? behaviour->_variables : std::vector<NetworkVariableBase*>{};
        out.WriteByte(static_cast<std::uint8_t>(variables.size()));
        for (const NetworkVariableBase* variable : variables)
            WriteValue(out, [&](WireWriter& value) { variable->WriteValue(value); });
    }
    return out;
}

void NetworkManager::ReplicateVariable(const NetworkVariableBase& variable)
{
    const NetworkBehaviour& behaviour = *variable._behaviour;
    WireWriter message = Message(MessageType::Variable);
    message.WritePackedClientId(behaviour.NetworkObjectId());
    message.WriteByte(behaviour._index);
    message.WriteByte(variable._index);
    // Needs no length, unlike in a snapshot, because nothing follows the value in this message.
    variable.WriteValue(message);
    SendToGuests(message);
}

// Calls and messages.

void NetworkManager::SendServerRpc(RpcBase& rpc, const WireWriter& payload)
{
    if (_isServer) {
        // The host runs its own call at once, but reads the arguments from the payload just as it
        // would for a guest.
        Invoke(rpc, _localClientId, payload.Bytes());
        return;
    }
    const NetworkBehaviour& behaviour = *rpc._behaviour;
    WireWriter message = Message(MessageType::Rpc);
    // FindRpc reads this address: object, behaviour, call. The arguments follow without a length
    // and run to the end of the message.
    message.WritePackedClientId(behaviour.NetworkObjectId());
    message.WriteByte(behaviour._index);
    message.WriteUInt32(rpc._id);
    message.WriteBytes(payload.Bytes());
    Send(kServerClientId, message);
}

void NetworkManager::SendClientRpc(RpcBase& rpc, const WireWriter& payload, const std::vector<ClientId>* targets)
{
    const NetworkBehaviour& behaviour = *rpc._behaviour;
    WireWriter message = Message(MessageType::Rpc);
    message.WritePackedClientId(behaviour.NetworkObjectId());
    message.WriteByte(behaviour._index);
    message.WriteUInt32(rpc._id);
    message.WriteBytes(payload.Bytes());

    // The list is copied: a handler that runs here may change who is connected.
    const std::vector<ClientId> clients = targets ? *targets : _connected;
    // For targets 0, 2 and 5 on a host to which 5 is not connected, the call runs here for 0, is
    // sent to 2 and skips 5. The check is made anew each time, because a handler that ran here may
    // have disconnected someone.
    for (const ClientId client : clients) {
        if (client == _localClientId && _isClient)
            Invoke(rpc, kServerClientId, payload.Bytes());
        else if (Contains(_connected, client))
            Send(client, message);
    }
}

void NetworkManager::Invoke(RpcBase& rpc, ClientId sender, std::string_view payload)
{
    NetworkBehaviour& behaviour = *rpc._behaviour;
    if (behaviour.IsDestroyed())
        return;
    // Calls can nest: when the handler of a call from client 3 makes the host call the same
    // behaviour, RpcSender is 3, then 0 for the inner handler, then 3 again.
    const ClientId previousSender = std::exchange(behaviour._rpcSender, sender);
    WireReader reader(payload);
    try {
        rpc.Receive(reader);
    } catch (const WireError& failure) {
        Log::Error(QString("[Network] Call %1 of %2 from client %3 did not read and was dropped: %4")
                       .arg(rpc._id)
                       .arg(behaviour.TypeName())
                       .arg(sender)
                       .arg(failure.what()));
    }
    behaviour._rpcSender = previousSender;
}

void NetworkManager::SendNamed(const QString& name, ClientId to, const WireWriter& payload)
{
    if (!IsListening())
        return;
    // The host's message to itself skips the transport, so its handler has run when this returns.
    if (_isServer && to == _localClientId) {
        _messaging.Deliver(_localClientId, name, payload.Bytes());
        return;
    }
    if (!_isServer && to != kServerClientId) {
        Log::Error(QString("[Network] A guest can send \"%1\" only to the host.").arg(name));
        return;
    }
    WireWriter message = Message(MessageType::Named);
    message.WriteText(name);
    message.WriteBytes(payload.Bytes());
    // A guest has no list of clients and sends to the host without this check; on the host, a
    // message to someone who is not connected is dropped silently.
    if (!_isServer || Contains(_connected, to))
        Send(to, message);
}

void NetworkManager::Send(ClientId to, const WireWriter& message)
{
    if (_transport && IsListening())
        _transport->Send(to, ToBytes(message));
}

void NetworkManager::SendToGuests(const WireWriter& message)
{
    if (!_transport)
        return;
    // Converted once for all guests.
    const QByteArray bytes = ToBytes(message);
    for (const ClientId client : _connected) {
        // The host's own client shares the objects of the host and needs no message. On a guest
        // _connected is empty, so nothing is sent.
        if (client != _localClientId)
            _transport->Send(client, bytes);
    }
}

// Scenes.

void NetworkManager::BeginSceneLoad(const QString& scene)
{
    // The objects of the scene that is replaced go with it, on every peer.
    for (NetworkObject* object : SpawnedObjects())
        Despawn(*object, false);

    // Goes out after the despawns and before the host's own load, so guests drop the old objects
    // first and then load alongside the host.
    WireWriter message = Message(MessageType::LoadScene);
    message.WriteText(scene);
    SendToGuests(message);
    // Objects that register during the load spawn when it is done; guests that are still loading
    // hold the snapshots back until they are ready.
    _scenes.Load(scene, [this] { SpawnWaitingSceneObjects(); });
}

// What arrives.

void NetworkManager::OnTransportStarted(ClientId self)
{
    // The host keeps kServerClientId. What a guest learns here is replaced later by the id in the
    // host's approval message.
    if (!_isServer && _isClient)
        _localClientId = self;
}

void NetworkManager::OnPeerConnected(ClientId client, const QString& playerId)
{
    // A peer reported twice must not be admitted twice, or start a second approval while the first
    // is pending.
    if (!_isServer || Contains(_connected, client) || _waiting.contains(client))
        return;
    if (!_approval) {
        Admit(client, playerId);
        return;
    }
    // Entered before the routine starts, because Approve takes a missing entry as a sign that the
    // client is gone, even if it gets there without suspending.
    _waiting[client] = playerId;
    _approvals.Start(Approve(client, playerId));
}

Routine NetworkManager::Approve(ClientId client, QString playerId)
{
    // An approval that throws counts as a refusal. The player id is taken by value, since this
    // routine may outlive the call that started it.
    bool isApproved = false;
    try {
        isApproved = co_await _approval(client, playerId);
    } catch (const std::exception& failure) {
        Log::Warning(QString("[Network] The approval of client %1 failed: %2").arg(client).arg(failure.what()));
    }
    // Gone meanwhile, or sent away by a new approval.
    if (_waiting.erase(client) == 0)
        co_return;
    if (isApproved)
        Admit(client, playerId);
    else
        Refuse(client);
}

void NetworkManager::Refuse(ClientId client)
{
    Log::Info(QString("[Network] Client %1 was not let in.").arg(client));
    if (_transport && _isServer)
        _transport->DisconnectRemoteClient(client);
}

void NetworkManager::Admit(ClientId client, const QString& playerId)
{
    // In the list before anything is sent, so that the client also gets what the host broadcasts
    // from now on.
    _connected.push_back(client);
    _playerIds[client] = playerId;

    // The order matters to the guest: first its id, then the scene, then the objects, which it
    // holds back until that scene has loaded and its scene objects can be matched.
    WireWriter approval = Message(MessageType::ConnectionApproved);
    approval.WritePackedClientId(client);
    Send(client, approval);
    if (!_scenes.ActiveScene().isEmpty()) {
        WireWriter load = Message(MessageType::LoadScene);
        load.WriteText(_scenes.ActiveScene());
        Send(client, load);
    }
    for (NetworkObject* object : SpawnedObjects())
        Send(client, Snapshot(*object));
    // Last, so that an object which a listener spawns now reaches the client once, by its own
    // spawn, and not a second time through the loop above.
    emit ClientConnected(client);
}

void NetworkManager::OnPeerDisconnected(ClientId client)
{
    // A client that was still waiting is only struck from _waiting, since nobody was told about
    // it.
    if (!_isServer || _waiting.erase(client) > 0 || !Contains(_connected, client))
        return;
    // Gone from both lists before the signal, so listeners no longer reach the client, and
    // PlayerIdOf has nothing left for it.
    std::erase(_connected, client);
    _playerIds.erase(client);
    emit ClientDisconnected(client);
}

void NetworkManager::OnReceived(ClientId from, const QByteArray& message)
{
    if (!IsListening())
        return;
    if (!_isServer) {
        if (from != kServerClientId)
            return;
        // While older messages are held, new ones queue behind them even if the scene is ready.
        // With A and B held, a C that arrives before the drain would otherwise overtake both.
        if (_scenes.IsLoading() || !_held.empty()) {
            _held.push_back(message);
            return;
        }
    }
    Dispatch(from, message);
}

void NetworkManager::Dispatch(ClientId from, const QByteArray& message)
{
    // Only a view, so the message has to live until its handler returns.
    WireReader in(std::string_view(message.constData(), static_cast<std::size_t>(message.size())));
    try {
        // A byte that matches no type is no reading error; it ends in the default case of either
        // handler.
        const auto type = static_cast<MessageType>(in.ReadByte());
        if (_isServer)
            HandleOnHost(from, type, in);
        else
            HandleOnGuest(type, in);
    } catch (const WireError& failure) {
        Log::Error(
            QString("[Network] Dropped a message from client %1 that did not read: %2").arg(from).arg(failure.what()));
    }
}

void NetworkManager::DrainWhileNotLoading()
{
    // Checked before each message, because the one just handled may start another load or end the
    // session. What is left then waits for the callback of that load, or has been cleared.
    while (!_held.empty() && !_scenes.IsLoading() && IsListening()) {
        // Taken out first, since Dispatch can lead to a Shutdown that clears _held.
        const QByteArray next = std::move(_held.front());
        _held.pop_front();
        Dispatch(kServerClientId, next);
    }
}

RpcBase* NetworkManager::FindRpc(WireReader& in, std::uint32_t& rpcId) const
{
    const std::uint64_t objectId = in.ReadPackedClientId();
    const std::uint8_t behaviourIndex = in.ReadByte();
    // Set before the lookup can fail, so that the caller can name the call in its log. On success
    // the reader stands at the arguments.
    rpcId = in.ReadUInt32();
    const NetworkObject* object = FindObject(objectId);
    // The index comes from the other peer and may not fit the behaviours of the object here.
    if (!object || behaviourIndex >= object->_behaviours.size() || !object->_behaviours[behaviourIndex])
        return nullptr;
    const NetworkBehaviour& behaviour = *object->_behaviours[behaviourIndex];
    const auto found = behaviour._rpcs.find(rpcId);
    return found == behaviour._rpcs.end() ? nullptr : found->second;
}

void NetworkManager::HandleOnHost(ClientId from, MessageType type, WireReader& in)
{
    // Clients that still wait for approval are not heard.
    if (!Contains(_connected, from))
        return;
    switch (type) {
    case MessageType::SceneLoaded: emit _scenes.ClientLoadedScene(from, in.ReadText()); return;
    case MessageType::Rpc: {
        std::uint32_t rpcId = 0;
        RpcBase* rpc = FindRpc(in, rpcId);
        // A guest may not set off a call that is meant to run on clients.
        if (!rpc || rpc->_direction != RpcBase::Direction::ToServer) {
            Log::Warning(QString("[Network] Client %1 made call %2, which no object here takes.").arg(from).arg(rpcId));
            return;
        }
        // SendToServer asks the same on the guest, but the host decides by its own record of the
        // owner, which may have changed while the call was under way.
        if (rpc->_senders == RpcSenders::Owner && rpc->_behaviour->OwnerClientId() != from) {
            Log::Error(QString("[Network] Client %1 made call %2 of %3, which only its owner may make.")
                           .arg(from)
                           .arg(rpcId)
                           .arg(rpc->_behaviour->TypeName()));
            return;
        }
        Invoke(*rpc, from, in.ReadRest());
        return;
    }
    case MessageType::Named: {
        const QString name = in.ReadText();
        _messaging.Deliver(from, name, in.ReadRest());
        return;
    }
    default: Log::Warning(QString("[Network] Client %1 sent what only a host may send.").arg(from)); return;
    }
}

void NetworkManager::HandleOnGuest(MessageType type, WireReader& in)
{
    switch (type) {
    case MessageType::ConnectionApproved:
        // From here on IsOwner can hold on this guest, as it compares owners with this id.
        _localClientId = in.ReadPackedClientId();
        _isConnectedClient = true;
        emit ClientConnected(_localClientId);
        return;
    case MessageType::LoadScene: {
        const QString scene = in.ReadText();
        // Objects left from the scene before are forgotten ahead of the load, while snapshots for
        // the new scene are still to come.
        for (const auto& [id, object] : std::exchange(_objects, {})) {
            if (object)
                ForgetObject(*object, !object->IsSceneObject());
        }
        _scenes.Load(scene, [this, scene] {
            // Tells the host first and then turns to the held messages, most likely snapshots of
            // objects in this scene.
            WireWriter loaded = Message(MessageType::SceneLoaded);
            loaded.WriteText(scene);
            Send(kServerClientId, loaded);
            // Handled from the event loop, so that the loader's caller finishes first.
            QMetaObject::invokeMethod(this, &NetworkManager::DrainWhileNotLoading, Qt::QueuedConnection);
        });
        return;
    }
    case MessageType::CreateObject: CreateFromSnapshot(in); return;
    case MessageType::DestroyObject: {
        const std::uint64_t id = in.ReadPackedClientId();
        const bool destroy = in.ReadBool();
        // An object that is already gone here, for instance with its scene, is passed over.
        if (NetworkObject* object = FindObject(id)) {
            _objects.erase(id);
            ForgetObject(*object, destroy);
        }
        return;
    }
    case MessageType::ChangeOwner: {
        const std::uint64_t id = in.ReadPackedClientId();
        const ClientId owner = in.ReadPackedClientId();
        // Behaviours hear of an owner only when it differs from the one known here.
        if (NetworkObject* object = FindObject(id); object && object->_owner != owner)
            object->AnnounceOwner(std::exchange(object->_owner, owner));
        return;
    }
    case MessageType::Variable: {
        const std::uint64_t id = in.ReadPackedClientId();
        const std::uint8_t behaviourIndex = in.ReadByte();
        const std::uint8_t variableIndex = in.ReadByte();
        NetworkObject* object = FindObject(id);
        if (!object || behaviourIndex >= object->_behaviours.size() || !object->_behaviours[behaviourIndex])
            return;
        NetworkBehaviour& behaviour = *object->_behaviours[behaviourIndex];
        // The value is the last field, so an unknown variable can be left unread. True asks for
        // notification, unlike the values of a snapshot.
        if (variableIndex < behaviour._variables.size())
            behaviour._variables[variableIndex]->ReadValue(in, true);
        return;
    }
    case MessageType::Rpc: {
        std::uint32_t rpcId = 0;
        RpcBase* rpc = FindRpc(in, rpcId);
        // The counterpart of the check on the host: a server call does not run on a guest.
        if (!rpc || rpc->_direction != RpcBase::Direction::ToClients) {
            Log::Warning(QString("[Network] The host made call %1, which no object here takes.").arg(rpcId));
            return;
        }
        Invoke(*rpc, kServerClientId, in.ReadRest());
        return;
    }
    case MessageType::Named: {
        const QString name = in.ReadText();
        _messaging.Deliver(kServerClientId, name, in.ReadRest());
        return;
    }
    default: Log::Warning("[Network] The host sent what a host does not send."); return;
    }
}

void NetworkManager::CreateFromSnapshot(WireReader& in)
{
    const std::uint64_t id = in.ReadPackedClientId();
    const bool isSceneObject = in.ReadBool();
    const QString key = in.ReadText();
    const ClientId owner = in.ReadPackedClientId();
    const bool isPlayerObject = in.ReadBool();

    NetworkObject* object = nullptr;
    if (isSceneObject) {
        // Dead entries go first, because the search below uses each one without a check.
        std::erase_if(_sceneObjects, [](const auto& each) { return !each || each->IsDestroyed(); });
        // Takes the first object with this key that is not spawned yet, so objects that share a
        // key are matched in the order of their registration.
        const auto found = std::ranges::find_if(
            _sceneObjects, [&](const auto& each) { return !each->_isSpawned && each->SceneKey() == key; });
        if (found == _sceneObjects.end()) {
            Log::Error(QString("[Network] The scene has no object \"%1\" for the host's.").arg(key));
            return;
        }
        object = *found;
    } else {
        const auto factory = _prefabs.find(key);
        QObject* root = factory == _prefabs.end() ? nullptr : factory->second();
        // The networked object is either the root of the prefab or a direct child of it; deeper
        // ones are not found.
        object = root ? (qobject_cast<NetworkObject*>(root)
                             ? qobject_cast<NetworkObject*>(root)
                             : root->findChild<NetworkObject*>(QString(), Qt::FindDirectChildrenOnly))
                      : nullptr;
        if (!object) {
            Log::Error(QString("[Network] No prefab \"%1\" makes a networked object here.").arg(key));
            // The factory has already made something, which would otherwise be left behind.
            if (root)
                Component::Destroy(root);
            return;
        }
    }

    // If the id already stands for another object here, that one is forgotten before its entry is
    // overwritten.
    if (NetworkObject* previous = FindObject(id); previous && previous != object)
        ForgetObject(*previous, !previous->IsSceneObject());
    object->_manager = this;
    object->_id = id;
    object->_owner = owner;
    object->_isPlayerObject = isPlayerObject;
    // Gives the behaviours their places, by which the values below are assigned.
    object->CollectBehaviours();

    // The counts are the host's, so the loops follow the message even where this peer has fewer
    // behaviours or variables.
    const std::uint8_t behaviourCount = in.ReadByte();
    for (std::uint8_t b = 0; b < behaviourCount; ++b) {
        const std::uint8_t variableCount = in.ReadByte();
        for (std::uint8_t v = 0; v < variableCount; ++v) {
            // Cut out by its length before anything is checked. A value that is skipped or does
            // not read thus leaves the reader at the start of the next one.
            WireReader value(in.ReadBytes(in.ReadUInt32()));
            if (b >= object->_behaviours.size() || !object->_behaviours[b] ||
                v >= object->_behaviours[b]->_variables.size())
                continue;
            try {
                // Without notification, since the object is not spawned yet and its other values
                // may still be missing.
                object->_behaviours[b]->_variables[v]->ReadValue(value, false);
            } catch (const WireError& failure) {
                Log::Error(QString("[Network] A value of object %1 did not read: %2").arg(id).arg(failure.what()));
            }
        }
    }

    // Only after all values are read, so that OnNetworkSpawn sees the state of the host.
    object->_isSpawned = true;
    _objects[id] = object;
    for (const auto& behaviour : object->_behaviours) {
        if (behaviour && !behaviour->IsDestroyed())
            behaviour->OnNetworkSpawn();
    }
}

void NetworkManager::OnTransportStopped(TransportEnd end)
{
    if (!IsListening())
        return;
    // Stored before Shutdown, which leaves it alone, so listeners to the stop signals can already
    // ask for the reason.
    _lastEnd = end;
    Log::Info(_isServer ? "[Network] The host's connection to the relay ended."
                        : "[Network] The connection to the host ended.");
    Shutdown();
}

} // namespace brimlet::net
