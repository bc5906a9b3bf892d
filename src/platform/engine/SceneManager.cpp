/*
 * Queues loads and unloads of QML scenes and applies them in order from a clock alarm, outside the
 * call that asked. A load fetches the compiled file from a cache, creates its root under the stage
 * and notes it in _scenes; an unload destroys roots and drops their entries. Whatever lies under
 * the stage without an entry is persistent and is left alone until Clear().
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Waits.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace brimlet {
namespace {

bool Contains(const QObject* root, const QObject* object)
{
    while (object && object != root)
        object = object->parent();
    return object != nullptr;
}

void Delete(QQuickItem* root)
{
    // Destroying the components may take the item with it; the pointer then reads null and the
    // delete does nothing.
    const QPointer alive = root;
    Component::Destroy(root);
    delete alive;
}

} // namespace

SceneManager& SceneManager::Instance()
{
    return Engine::Instance().Scenes();
}

SceneManager::SceneManager(QQmlEngine& qml, QQuickItem& stage, ResourceFolder scenes)
    : _qml(qml), _stage(stage), _folder(std::move(scenes))
{}

SceneManager::~SceneManager() = default;

void SceneManager::Clear()
{
    UnloadIf([](const Scene&) { return true; });
    // The children are read anew each time, because one deletion can remove or add others.
    while (!_stage.children().isEmpty())
        Delete(static_cast<QQuickItem*>(_stage.children().last()));
}

void SceneManager::Prepare(const QString& name)
{
    // Under a manual clock, how many frames a load takes must not depend on another thread.
    FileOf(name, !Clock::Instance().IsManual());
}

Routine SceneManager::WaitUntilPrepared(QString name)
{
    Prepare(name);
    // Entries stay in _files once made, and a map does not move them, so this reference holds
    // across the waits.
    const QQmlComponent& file = *_files.at(name);
    while (file.isLoading())
        co_await Signalled(&file, &QQmlComponent::statusChanged);
}

void SceneManager::LoadScene(const QString& name, LoadMode mode)
{
    Enqueue([this, name, mode] { Load(name, mode); });
}

Routine SceneManager::LoadSceneAsync(QString name, LoadMode mode)
{
    co_await WaitUntilPrepared(name);
    LoadScene(name, mode);
    co_await Signalled(this, &SceneManager::ChangesApplied);
}

void SceneManager::UnloadScene(const QString& name)
{
    Enqueue([this, name] { UnloadIf([&](const Scene& scene) { return scene.name == name; }); });
}

void SceneManager::SetActiveScene(const QString& name)
{
    _activeScene = name;
    emit ActiveSceneChanged(name);
}

QString SceneManager::SceneOf(const QObject* object) const
{
    const auto scene = std::ranges::find_if(_scenes, [&](const Scene& each) { return Contains(each.root, object); });
    return scene == _scenes.end() ? QString() : scene->name;
}

void SceneManager::KeepAcrossScenes(const QObject* object)
{
    // Without its entry the tree stays under the stage, but no unload finds it.
    std::erase_if(_scenes, [&](const Scene& scene) { return Contains(scene.root, object); });
}

QQuickItem* SceneManager::CreatePersistent(const QString& name)
{
    auto* item = new QQuickItem(&_stage);
    item->setObjectName(name);
    return item;
}

QQuickItem* SceneManager::InstantiatePersistent(const QString& name)
{
    const Component::Batch batch;
    return Instantiate(name);
}

QQmlComponent& SceneManager::FileOf(const QString& name, bool inBackground)
{
    // The first request fixes how the file is compiled; later ones get the same component, even a
    // faulty one.
    auto& file = _files[name];
    if (!file) {
        const auto mode = inBackground ? QQmlComponent::Asynchronous : QQmlComponent::PreferSynchronous;
        file = std::make_unique<QQmlComponent>(&_qml, _folder.UrlOf(name + ".qml"), mode);
    }
    return *file;
}

QQuickItem* SceneManager::Instantiate(const QString& name)
{
    // A second, synchronous request for a file waits for the one in the background, and shares its result.
    QQmlComponent file(&_qml, FileOf(name, false).url());
    std::unique_ptr<QObject> object(file.isReady() ? file.beginCreate(_qml.rootContext()) : nullptr);
    auto* root = qobject_cast<QQuickItem*>(object.get());
    if (root) {
        // The stage owns the root from here on. Parent and size are set before completeCreate, so
        // the first run of the bindings already sees them.
        object.release()->setParent(&_stage);
        root->setParentItem(&_stage);
        root->setSize(_stage.size());
        connect(&_stage, &QQuickItem::widthChanged, root, [this, root] { root->setWidth(_stage.width()); });
        connect(&_stage, &QQuickItem::heightChanged, root, [this, root] { root->setHeight(_stage.height()); });
    } else {
        Log::Error(QString("[SceneManager] Scene '%1' could not be loaded: %2").arg(name, file.errorString()));
    }
    // After release() object is null, so root covers the item, and object a root of another type,
    // which is deleted on return.
    if (root || object)
        file.completeCreate();
    return root;
}

void SceneManager::Enqueue(std::function<void()> change)
{
    _changes.push_back(std::move(change));
    _nextChange = Clock::Instance().After(0s, TimeBase::Real, [this] {
        // The batch is taken out first: a change that asks for another puts it into the next
        // batch, and ChangesApplied waits for that one.
        for (const auto& each : std::exchange(_changes, {}))
            each();
        if (_changes.empty())
            emit ChangesApplied();
    });
}

void SceneManager::Load(const QString& name, LoadMode mode)
{
    // A faulty file must not cost the player the scene that works.
    if (mode == LoadMode::Single && !FileOf(name, false).isError()) {
        UnloadIf([](const Scene&) { return true; });
        // Set before the scene is built, so its components already find the new name and start
        // time.
        _loadedAt = Clock::Instance().Now();
        SetActiveScene(name);
    }
    {
        const Component::Batch batch;
        if (QQuickItem* root = Instantiate(name))
            _scenes.push_back({name, root});
    }
    emit SceneLoaded(name);
}

void SceneManager::UnloadIf(const std::function<bool(const Scene&)>& isUnwanted)
{
    // Deletion can run code that changes _scenes, so the loop walks a copy.
    for (const Scene& scene : std::vector(_scenes)) {
        if (isUnwanted(scene))
            Delete(scene.root);
    }
    std::erase_if(_scenes, [](const Scene& scene) { return !scene.root; });
}

} // namespace brimlet
