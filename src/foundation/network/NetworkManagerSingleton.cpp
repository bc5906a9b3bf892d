/*
 * Owns the network manager across scenes, starts it on the relay, and ends its sessions. Both ways
 * of ending one do nothing unless the manager is listening, so they can be called repeatedly.
 */
#include "foundation/network/NetworkManagerSingleton.h"

#include "foundation/network/NetworkDisconnectHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace brimlet {

void NetworkManagerSingleton::OnCreate()
{
    if (!BecomeInstanceOrDestroy())
        return;
    SceneManager::Instance().KeepAcrossScenes(this);
    _manager.MakeSingleton();
    UseRelay();
}

net::NetworkManager* NetworkManagerSingleton::Manager()
{
    NetworkManagerSingleton* holder = Instance();
    return holder ? &holder->_manager : nullptr;
}

void NetworkManagerSingleton::Reset()
{
    net::NetworkManager* manager = Manager();
    if (!manager || !manager->IsListening())
        return;
    try {
        manager->Shutdown();
    } catch (const std::exception& failure) {
        // The exception goes no further, so a caller on its way back to the menu still gets there.
        Log::Warning(QString("[NetworkManagerSingleton] Shutdown failed: ") + failure.what());
    } catch (...) {
    }
}

void NetworkManagerSingleton::EndPlannedSession()
{
    const net::NetworkManager* manager = Manager();
    if (!manager || !manager->IsListening())
        return;
    // The mark must come before the shutdown, since the disconnect handler reads it when the stop
    // arrives.
    NetworkDisconnectHandler::MarkStopHandled();
    Reset();
}

} // namespace brimlet
