// Loads and unloads scenes. A scene is a QML file whose root item is stretched over the stage; changes take place
// between events, never under the feet of the code that asked for them.

#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/ResourceFolder.h"
#include "platform/engine/Task.h"

#include <QObject>
#include <QPointer>

#include <map>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

namespace brimlet {

enum class LoadMode { Single, Additive };

class SceneManager : public QObject {
    Q_OBJECT

public:
    /// The manager of the running engine.
    static SceneManager& Instance();

    SceneManager(QQmlEngine& qml, QQuickItem& stage, ResourceFolder scenes);
    ~SceneManager() override;

    /// Starts compiling a scene in the background. Nothing of it exists until it is loaded, which is then quick.
    void Prepare(const QString& name);
    Routine WaitUntilPrepared(QString name);

    /// Asks for a scene in place of all loaded ones, which makes it the active scene, or on top of them.
    void LoadScene(const QString& name, LoadMode mode = LoadMode::Single);

    /// The same, prepared in the background and awaited.
    Routine LoadSceneAsync(QString name, LoadMode mode = LoadMode::Single);

    void UnloadScene(const QString& name);

    /// Ends every scene at once, and then the persistent objects, the newest first.
    void Clear();

    QString ActiveScene() const { return _activeScene; }
    void SetActiveScene(const QString& name);

    /// The name of the loaded scene that an object belongs to; empty for a persistent object.
    QString SceneOf(const QObject* object) const;

    /// Game time since a scene was last loaded in place of the others.
    Seconds TimeSinceSceneLoad() const { return Clock::Instance().Now() - _loadedAt; }

    /// Lets the whole tree that an object belongs to survive scene loads. Its bindings need the tree's root.
    void KeepAcrossScenes(const QObject* object);

    /// An empty persistent scene object, for components that are made by code.
    QQuickItem* CreatePersistent(const QString& name);

    /// A persistent scene object made from a QML file of the scene folder.
    QQuickItem* InstantiatePersistent(const QString& name);

signals:
    /// Comes after the scene's components have started, and also when its file was faulty.
    void SceneLoaded(const QString& name);
    void ActiveSceneChanged(const QString& name);

    /// Every load and unload that was asked for has taken place.
    void ChangesApplied();

private:
    struct Scene {
        QString name;
        QPointer<QQuickItem> root;
    };

    QQmlComponent& FileOf(const QString& name, bool inBackground);
    QQuickItem* Instantiate(const QString& name);
    void Enqueue(std::function<void()> change);
    void Load(const QString& name, LoadMode mode);
    void UnloadIf(const std::function<bool(const Scene&)>& isUnwanted);

    QQmlEngine& _qml;
    QQuickItem& _stage;
    ResourceFolder _folder;
    std::map<QString, std::unique_ptr<QQmlComponent>> _files;
    std::vector<Scene> _scenes;
    QString _activeScene;
    Seconds _loadedAt{};
    std::vector<std::function<void()>> _changes;
    Alarm _nextChange;
};

} // namespace brimlet
