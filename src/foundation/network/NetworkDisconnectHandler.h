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

    /// The stops until the next session starts are planned, and whoever stops it goes on by itself: no toast, and no
    /// return to the menu. A new session in the same lobby, or a game alone, follows.
    static void MarkStopHandled();

    /// While `isWatching` holds, an unplanned stop of the session (a guest's, or a host's that the lobby is still
    /// setting up) goes to `onSessionLost` instead, with no toast and no return: the lobby gets its player back into a
    /// session, or out of the lobby, by itself. A kick is never the lobby's. Empty functions end the watch.
    static void SetLobbyWatch(std::function<bool()> isWatching, std::function<void()> onSessionLost);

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
    bool IsLobbyWatching() const { return _isLobbyWatching && _isLobbyWatching(); }

    bool _returnedToMenu = false;
    bool _intentionalDisconnect = false;
    bool _wasKicked = false;
    bool _isStopHandled = false;
    std::function<bool()> _isLobbyWatching;
    std::function<void()> _onSessionLost;
    QMetaObject::Connection _sceneChanges;
};

} // namespace brimlet
