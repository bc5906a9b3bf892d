// Loads a scene on the host and on every guest. A guest keeps what arrives while it loads, and handles it once the
// scene is there, so that nothing reaches an object that does not exist yet.

#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace brimlet::net {

class NetworkManager;

class NetworkSceneManager : public QObject {
    Q_OBJECT

public:
    /// Loads a scene in place of all others, and calls `loaded` once its objects have started.
    using Loader = std::function<void(const QString& scene, std::function<void()> loaded)>;

    explicit NetworkSceneManager(NetworkManager& manager);

    /// By default the engine's scene manager.
    void SetLoader(Loader loader) { _loader = std::move(loader); }

    /// On the host: every peer loads the scene in place of its own. False, with an error in the log, elsewhere.
    bool LoadScene(const QString& scene);

    /// The scene that the session last loaded, empty before the first.
    QString ActiveScene() const { return _activeScene; }

    bool IsLoading() const { return _isLoading; }

signals:
    /// On the host: a guest has loaded the scene.
    void ClientLoadedScene(quint64 client, const QString& scene);

    /// Here: the scene is loaded and its objects spawned.
    void SceneLoaded(const QString& scene);

private:
    friend class NetworkManager;

    void Load(const QString& scene, std::function<void()> then);
    void Reset();

    NetworkManager& _manager;
    Loader _loader;
    QString _activeScene;
    bool _isLoading = false;
    int _generation = 0;
};

} // namespace brimlet::net
