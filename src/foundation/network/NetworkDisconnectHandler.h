// Watches the network session and brings the player back to the main menu, once, whenever it stops: with a toast
// that says why, unless the stop was announced as planned.

#pragma once

#include "platform/engine/Singleton.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

namespace brimlet {

class NetworkDisconnectHandler : public Component, public Singleton<NetworkDisconnectHandler> {
    Q_OBJECT

public:
    /// Made before the first scene loads, and kept for the whole run.
    static void CreateIfMissing();

    /// The next stop is planned: no toast for it.
    static void MarkIntentional();

    /// The host has told this client that it is being kicked.
    static void MarkKicked();

    /// Raised when a forced return happens while the main menu is already the active scene.
    static int AddForcedReturnListener(std::function<void()> listener);
    static void RemoveForcedReturnListener(int id);

    bool HasReturnedToMenu() const { return _returnedToMenu; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind();
    void OnActiveSceneChanged(const QString& scene);
    void OnClientStopped();
    void OnServerStopped();
    void StartSafeReturn();

    bool _returnedToMenu = false;
    bool _intentionalDisconnect = false;
    bool _wasKicked = false;
    QMetaObject::Connection _sceneChanges;
};

} // namespace brimlet
