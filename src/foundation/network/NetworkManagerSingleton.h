// Holds the application's network manager for the whole run, with its two transports: the relay for online
// sessions, and a local one for a host that plays alone. Reset() is the one safe way to end whatever session runs.

#pragma once

#include "platform/engine/Singleton.h"
#include "platform/net/LocalTransport.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/RelayTransport.h"

#include <QtQml/qqmlregistration.h>

namespace brimlet {

class NetworkManagerSingleton : public brimlet::Component, public Singleton<NetworkManagerSingleton> {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The holder's manager, or null when there is no holder.
    static net::NetworkManager* Manager();

    /// Shuts a listening session down, delivering what it had sent. Anything it throws is swallowed.
    static void Reset();
    /// Ends a session that still listens as a planned stop, which the disconnect handler lets pass without a toast or
    /// a way back to the menu.
    static void EndPlannedSession();

    net::NetworkManager& NetworkManager() { return _manager; }
    net::RelayTransport& Relay() { return _relay; }

    /// Makes the manager use the relay (online) or the local transport (a host alone) for its next session.
    void UseRelay() { _manager.SetTransport(&_relay); }
    void UseLocalTransport() { _manager.SetTransport(&_local); }
    /// Whether the session is this device's own, a host alone.
    bool IsLocal() const { return _manager.GetTransport() == &_local; }

protected:
    void OnCreate() override;

private:
    net::RelayTransport _relay;
    net::LocalTransport _local;
    net::NetworkManager _manager;
};

} // namespace brimlet
