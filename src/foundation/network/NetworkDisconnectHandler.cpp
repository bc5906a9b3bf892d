/*
 * Turns the manager's stop signals into one of three outcomes: nothing, a call to the lobby, or a
 * toast and a return to the main menu. Marks set beforehand by other code choose between them, and
 * starting a client clears these marks. One flag keeps the return from running twice when several
 * stops arrive for the same session. The signals are bound again at each scene change, so a
 * manager that appears later is still picked up.
 */
#include "foundation/network/NetworkDisconnectHandler.h"

#include "foundation/config/GameStrings.h"
#include "foundation/config/SceneNames.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/SceneManager.h"

#include <map>

namespace brimlet {
namespace {

// Kept apart from the handler, so listeners can be added before one exists.
std::map<int, std::function<void()>>& ForcedReturnListeners()
{
    static std::map<int, std::function<void()>> listeners;
    return listeners;
}

void RaiseForcedReturn()
{
    // Works on a copy, so a listener may add or remove listeners while it runs. One that is
    // removed during the round is still called in it.
    const auto listeners = ForcedReturnListeners();
    for (const auto& [id, listener] : listeners)
        listener();
}

} // namespace

void NetworkDisconnectHandler::CreateIfMissing()
{
    if (!Instance())
        Create<NetworkDisconnectHandler>(SceneManager::Instance().CreatePersistent("NetworkDisconnectHandler"));
}

void NetworkDisconnectHandler::MarkIntentional()
{
    // Without a handler the mark is dropped, not kept for a later one. The same holds for the
    // other marks and the lobby watch.
    if (NetworkDisconnectHandler* handler = Instance())
        handler->_intentionalDisconnect = true;
}

void NetworkDisconnectHandler::MarkKicked()
{
    if (NetworkDisconnectHandler* handler = Instance())
        handler->_wasKicked = true;
}

void NetworkDisconnectHandler::MarkStopHandled()
{
    if (NetworkDisconnectHandler* handler = Instance())
        handler->_isStopHandled = true;
}

void NetworkDisconnectHandler::SetLobbyWatch(std::function<bool()> isWatching, std::function<void()> onSessionLost)
{
    if (NetworkDisconnectHandler* handler = Instance()) {
        handler->_isLobbyWatching = std::move(isWatching);
        handler->_onSessionLost = std::move(onSessionLost);
    }
}

int NetworkDisconnectHandler::AddForcedReturnListener(std::function<void()> listener)
{
    // Ids count up from 1 and are not used again after removal, so an old id cannot remove a newer
    // listener.
    static int lastId = 0;
    ForcedReturnListeners().emplace(++lastId, std::move(listener));
    return lastId;
}

void NetworkDisconnectHandler::RemoveForcedReturnListener(int id)
{
    ForcedReturnListeners().erase(id);
}

void NetworkDisconnectHandler::OnCreate()
{
    // A second handler must stop here, before it binds, or each stop would be handled twice.
    if (!BecomeInstanceOrDestroy())
        return;
    SceneManager::Instance().KeepAcrossScenes(this);
    Bind();
}

void NetworkDisconnectHandler::OnEnable()
{
    _sceneChanges = connect(&SceneManager::Instance(), &SceneManager::ActiveSceneChanged, this,
                            &NetworkDisconnectHandler::OnActiveSceneChanged);
}

void NetworkDisconnectHandler::OnDisable()
{
    disconnect(_sceneChanges);
}

void NetworkDisconnectHandler::Bind()
{
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager)
        return;
    // Bind() runs at each scene change; dropping the earlier connections first keeps one call for
    // each signal.
    disconnect(manager, nullptr, this, nullptr);
    connect(manager, &net::NetworkManager::ClientStopped, this, &NetworkDisconnectHandler::OnClientStopped);
    connect(manager, &net::NetworkManager::ServerStopped, this, &NetworkDisconnectHandler::OnServerStopped);
    // A new session starts with no marks left over from an earlier one.
    connect(manager, &net::NetworkManager::ClientStarted, this, [this] {
        // Because the marks are cleared here, they must be set after the client has started and
        // before the session stops.
        _returnedToMenu = false;
        _intentionalDisconnect = false;
        _wasKicked = false;
        _isStopHandled = false;
    });
}

void NetworkDisconnectHandler::OnActiveSceneChanged(const QString& scene)
{
    Bind();
    // Arriving in the menu completes the return, so a later stop can start another.
    if (scene == SceneNames::MainMenu)
        _returnedToMenu = false;
}

void NetworkDisconnectHandler::OnClientStopped()
{
    if (_isStopHandled)
        return;
    // The lobby is asked before anything is shown or reset. If it takes the stop, the flags stay
    // as they are and no return begins.
    if (!_intentionalDisconnect && !_wasKicked && IsLobbyWatching()) {
        _onSessionLost();
        return;
    }
    // A planned stop shows nothing even after a kick, and neither does a stop that follows a
    // return already begun.
    if (!_returnedToMenu && !_intentionalDisconnect) {
        if (_wasKicked)
            ToastManager::ShowError(LocalizationManager::GetString(GameStrings::ToastKicked));
        else
            ToastManager::ShowWarning(LocalizationManager::GetString(GameStrings::ToastConnectionLost));
    }
    _intentionalDisconnect = false;
    _wasKicked = false;
    StartSafeReturn();
}

void NetworkDisconnectHandler::OnServerStopped()
{
    if (_isStopHandled)
        return;
    // When the client's stop has already started the return, the server's stop must not add a
    // second toast.
    if (_returnedToMenu)
        return;
    if (!_intentionalDisconnect && IsLobbyWatching()) {
        _onSessionLost();
        return;
    }
    if (!_intentionalDisconnect)
        ToastManager::ShowWarning(LocalizationManager::GetString(GameStrings::ToastHostEndedGame));
    _intentionalDisconnect = false;
    StartSafeReturn();
}

void NetworkDisconnectHandler::StartSafeReturn()
{
    if (_returnedToMenu)
        return;
    // Set before Reset(), so that a stop signalled by the shutdown itself finds the return already
    // under way.
    _returnedToMenu = true;
    NetworkManagerSingleton::Reset();
    SceneManager& scenes = SceneManager::Instance();
    // In the main menu no scene needs loading, so the listeners are told instead. The flag then
    // stays set until a client starts or the menu becomes active again.
    if (scenes.ActiveScene() != SceneNames::MainMenu)
        scenes.LoadScene(SceneNames::MainMenu, LoadMode::Single);
    else
        RaiseForcedReturn();
}

} // namespace brimlet
