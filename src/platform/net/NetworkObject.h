// Makes the scene object that holds it one object on every peer of a session: same identifier, same owner, same
// networked behaviours (the NetworkBehaviour components beside it, in their order). An object made from a prefab is
// spawned by the host and made by every guest from the prefab of the same name; an object placed in a scene is
// matched on each peer by its scene key.

#pragma once

#include "platform/engine/Component.h"
#include "platform/net/Wire.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace brimlet::net {

class NetworkBehaviour;
class NetworkManager;

class NetworkObject : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString prefab MEMBER _prefab)
    Q_PROPERTY(QString sceneKey READ SceneKey WRITE SetSceneKey)

public:
    explicit NetworkObject(QObject* parent = nullptr) : Component(parent) {}

    /// The application's manager, unless a manager of its own has taken this object.
    NetworkManager* Manager() const;

    // On the host.
    void Spawn(ClientId owner = kServerClientId);
    void SpawnAsPlayerObject(ClientId owner);
    void Despawn(bool destroy = true);
    void ChangeOwnership(ClientId owner);

    bool IsSpawned() const { return _isSpawned; }
    bool IsPlayerObject() const { return _isPlayerObject; }
    bool IsSceneObject() const { return _prefab.isEmpty(); }
    ClientId OwnerClientId() const { return _owner; }
    std::uint64_t NetworkObjectId() const { return _id; }

    QString Prefab() const { return _prefab; }
    void SetPrefab(const QString& prefab) { _prefab = prefab; }

    /// Unique among the scene objects of a scene; the object name of the scene object by default.
    QString SceneKey() const;
    void SetSceneKey(const QString& key) { _sceneKey = key; }

    /// The scene object that this component belongs to: what a spawn makes and a despawn destroys.
    QObject* Root() const;

    const std::vector<QPointer<NetworkBehaviour>>& Behaviours() const { return _behaviours; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    friend class NetworkManager;

    void CollectBehaviours();
    /// Tells the behaviours that the owner changed from `previous`.
    void AnnounceOwner(ClientId previous);

    QString _prefab;
    QString _sceneKey;
    QPointer<NetworkManager> _manager;
    std::vector<QPointer<NetworkBehaviour>> _behaviours;
    std::uint64_t _id = 0;
    ClientId _owner = kServerClientId;
    bool _isSpawned = false;
    bool _isPlayerObject = false;
};

} // namespace brimlet::net
