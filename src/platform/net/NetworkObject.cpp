/*
 * Passes requests and the component's start and destruction on to the manager, which is looked up
 * anew each time; without one, nothing happens. The behaviours come from the children of Root(),
 * so their list and indices follow child order.
 */
#include "platform/net/NetworkObject.h"

#include "platform/engine/Log.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/NetworkManager.h"

namespace brimlet::net {

NetworkManager* NetworkObject::Manager() const
{
    return _manager ? _manager.data() : NetworkManager::Singleton();
}

void NetworkObject::Spawn(ClientId owner)
{
    if (NetworkManager* manager = Manager())
        manager->Spawn(*this, owner, false);
}

void NetworkObject::SpawnAsPlayerObject(ClientId owner)
{
    if (NetworkManager* manager = Manager())
        manager->Spawn(*this, owner, true);
}

void NetworkObject::Despawn(bool destroy)
{
    if (NetworkManager* manager = Manager())
        manager->Despawn(*this, destroy);
}

void NetworkObject::ChangeOwnership(ClientId owner)
{
    if (NetworkManager* manager = Manager())
        manager->ChangeOwnership(*this, owner);
}

QString NetworkObject::SceneKey() const
{
    if (!_sceneKey.isEmpty())
        return _sceneKey;
    // Worked out on each call, so renaming the parent changes the key unless one was set.
    return parent() ? parent()->objectName() : objectName();
}

QObject* NetworkObject::Root() const
{
    return parent() ? parent() : const_cast<NetworkObject*>(this);
}

void NetworkObject::CollectBehaviours()
{
    _behaviours.clear();
    // Other children take no number: A, a timer and B give A index 0 and B index 1. Eight bits
    // hold 0 to 255.
    std::uint8_t index = 0;
    for (QObject* sibling : Root()->children()) {
        if (auto* behaviour = qobject_cast<NetworkBehaviour*>(sibling)) {
            behaviour->_object = this;
            behaviour->_index = index++;
            _behaviours.emplace_back(behaviour);
        }
    }
}

void NetworkObject::AnnounceOwner(ClientId previous)
{
    // A handler may destroy behaviours or cause a new collection; the copy keeps the loop valid,
    // and its pointers turn null. _owner must already hold the new owner.
    for (const auto& behaviour : std::vector(_behaviours)) {
        if (behaviour && !behaviour->IsDestroyed())
            behaviour->OnOwnershipChanged(previous, _owner);
    }
}

void NetworkObject::OnStart()
{
    if (!IsSceneObject())
        return;
    if (NetworkManager* manager = Manager())
        manager->RegisterSceneObject(*this);
}

void NetworkObject::OnDestroy()
{
    if (NetworkManager* manager = Manager())
        manager->OnObjectDestroyed(*this);
}

} // namespace brimlet::net
