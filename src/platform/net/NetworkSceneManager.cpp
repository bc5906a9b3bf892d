/*
 * Tracks the session's current scene load and reports its end. LoadScene hands the server's
 * request to the manager, while Load drives the loader, by default the engine's. A generation
 * count ties each completion to its load.
 */
#include "platform/net/NetworkSceneManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/NetworkManager.h"

namespace brimlet::net {
namespace {

void LoadInEngine(const QString& scene, std::function<void()> loaded)
{
    SceneManager& scenes = SceneManager::Instance();
    auto* listener = new QObject(&scenes);
    // Connected before the load starts, so that one finishing at once is still heard.
    QObject::connect(&scenes, &SceneManager::SceneLoaded, listener,
                     [scene, listener, loaded = std::move(loaded)](const QString& name) {
                         if (name != scene || !listener->parent())
                             return;
                         // The listener lives on until the deferred delete; without a parent it
                         // ignores a repeated signal.
                         listener->setParent(nullptr);
                         listener->deleteLater();
                         loaded();
                     });
    scenes.LoadScene(scene, LoadMode::Single);
}

} // namespace

NetworkSceneManager::NetworkSceneManager(NetworkManager& manager) : _manager(manager), _loader(LoadInEngine) {}

bool NetworkSceneManager::LoadScene(const QString& scene)
{
    if (!_manager.IsServer()) {
        Log::Error("[Network] Only the server loads scenes for the session.");
        return false;
    }
    _manager.BeginSceneLoad(scene);
    return true;
}

void NetworkSceneManager::Load(const QString& scene, std::function<void()> then)
{
    _activeScene = scene;
    _isLoading = true;
    // If A takes 1 and B then takes 2, A's late completion compares 1 with 2 and is dropped.
    const int generation = ++_generation;
    _loader(scene, [this, generation, scene, then = std::move(then)] {
        // A newer load, or the end of the session, has overtaken this one.
        if (generation != _generation)
            return;
        // Cleared first, so that then() already finds the load over.
        _isLoading = false;
        then();
        emit SceneLoaded(scene);
    });
}

void NetworkSceneManager::Reset()
{
    // Turns a pending completion stale, so its then() never runs.
    ++_generation;
    _isLoading = false;
    _activeScene.clear();
}

} // namespace brimlet::net
