/*
 * Connects the variables and calls of a behaviour with the session. Their constructors enter them
 * in the behaviour, where NetworkManager later finds variables by index and calls by id. Writes
 * and calls check the role of this peer first and then go to the manager; the role queries ask the
 * manager and the behaviour's NetworkObject afresh each time.
 */
#include "platform/net/NetworkBehaviour.h"

#include "platform/engine/Log.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"

#include <limits>

namespace brimlet::net {

NetworkVariableBase::NetworkVariableBase(NetworkBehaviour* behaviour, const char* name)
    : _behaviour(behaviour), _name(name)
{
    // The index and the count travel as one byte each, so a behaviour holds at most 255 variables,
    // with indices 0 to 254.
    Q_ASSERT(behaviour->_variables.size() < std::numeric_limits<std::uint8_t>::max());
    _index = static_cast<std::uint8_t>(behaviour->_variables.size());
    behaviour->_variables.push_back(this);
}

bool NetworkVariableBase::MayWrite() const
{
    // Before the spawn a value is local and any peer may set it; a guest's value is then
    // overwritten by the snapshot.
    if (!_behaviour->IsSpawned() || _behaviour->IsServer())
        return true;
    Log::Error(QString("[Network] %1.%2 can only be written by the server.").arg(_behaviour->TypeName(), _name));
    return false;
}

void NetworkVariableBase::Replicate() const
{
    if (_behaviour->IsSpawned() && _behaviour->IsServer())
        _behaviour->Manager()->ReplicateVariable(*this);
}

RpcBase::RpcBase(NetworkBehaviour* behaviour, std::uint32_t id, Direction direction, RpcSenders senders)
    : _behaviour(behaviour), _id(id), _direction(direction), _senders(senders)
{
    // Ids must differ within a behaviour, since a second call with the same id would take the
    // place of the first.
    Q_ASSERT(!behaviour->_rpcs.contains(id));
    behaviour->_rpcs[id] = this;
}

NetworkManager* RpcBase::Session() const
{
    NetworkManager* manager = _behaviour->Manager();
    if (manager && manager->IsListening() && _behaviour->IsSpawned())
        return manager;
    Log::Error(
        QString("[Network] Call %1 of %2 was not sent: no session is running.").arg(_id).arg(_behaviour->TypeName()));
    return nullptr;
}

void RpcBase::SendToServer(const WireWriter& payload)
{
    NetworkManager* manager = Session();
    if (!manager)
        return;
    // Anyone still means a client of the session; a server that is not also a client may not call.
    const bool mayCall = _senders == RpcSenders::Anyone ? manager->IsClient() : _behaviour->IsOwner();
    if (!mayCall) {
        Log::Error(QString("[Network] Only the owner of %1 may send call %2.").arg(_behaviour->TypeName()).arg(_id));
        return;
    }
    manager->SendServerRpc(*this, payload);
}

void RpcBase::SendToClients(const WireWriter& payload, const std::vector<ClientId>* targets)
{
    NetworkManager* manager = Session();
    if (!manager)
        return;
    // Unlike a refused server call, this leaves no line in the log.
    if (manager->IsServer())
        manager->SendClientRpc(*this, payload, targets);
}

NetworkManager* NetworkBehaviour::Manager() const
{
    // A behaviour that has no object yet answers for the singleton, which may be null.
    return _object ? _object->Manager() : NetworkManager::Singleton();
}

bool NetworkBehaviour::IsSpawned() const
{
    return _object && _object->IsSpawned();
}

bool NetworkBehaviour::IsServer() const
{
    const NetworkManager* manager = Manager();
    return manager && manager->IsServer();
}

bool NetworkBehaviour::IsHost() const
{
    const NetworkManager* manager = Manager();
    return manager && manager->IsHost();
}

bool NetworkBehaviour::IsClient() const
{
    const NetworkManager* manager = Manager();
    return manager && manager->IsClient();
}

bool NetworkBehaviour::IsOwner() const
{
    const NetworkManager* manager = Manager();
    // Client 0 owns objects by default, so the check for IsClient keeps a server without a client
    // of its own from passing as owner.
    return _object && manager && manager->IsClient() && _object->OwnerClientId() == manager->LocalClientId();
}

ClientId NetworkBehaviour::OwnerClientId() const
{
    return _object ? _object->OwnerClientId() : kServerClientId;
}

std::uint64_t NetworkBehaviour::NetworkObjectId() const
{
    return _object ? _object->NetworkObjectId() : 0;
}

} // namespace brimlet::net
