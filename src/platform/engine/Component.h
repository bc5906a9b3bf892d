// A behaviour attached to a scene object: declared inside an item in QML, or made by code with Create().
//
// The components of a scene or template first all hear OnCreate and, if their item is visible, OnEnable, in the order
// of their declaration; then, before anything is drawn, the enabled ones hear OnStart. A component is enabled while
// its item is visible (always, when it has none), and its routines stop when it is disabled. Parents hear OnDisable
// and OnDestroy before their children.

#pragma once

#include "platform/engine/RoutineScope.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace brimlet {

class Component : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

public:
    /// While one of these lives, new components wait, so that they wake together in a finished scene.
    class Batch {
    public:
        Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();
    };

    /// Makes a component that `owner` owns, and wakes it.
    template <class T, class... Arguments>
    static T* Create(QObject* owner, Arguments&&... arguments)
    {
        auto* component = new T(std::forward<Arguments>(arguments)...);
        component->setParent(owner);
        static_cast<Component*>(component)->classBegin();
        static_cast<Component*>(component)->componentComplete();
        return component;
    }

    /// Hides the object and ends its components now, and deletes it once control has returned to the event loop.
    static void Destroy(QObject* object);

    /// Tells every component below `root` that the application is about to quit.
    static void AnnounceQuit(QObject* root);

    ~Component() override;

    /// The scene object that this component is attached to, if any.
    QQuickItem* Item() const;

    bool IsEnabled() const { return _isEnabled; }
    bool IsDestroyed() const { return _stage == Stage::Destroyed; }

    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines() { _routines.StopAll(); }

    /// Destroys the scene object that this component is attached to, or the component alone when it has none.
    void DestroyItem();

protected:
    explicit Component(QObject* parent = nullptr) : QObject(parent) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void classBegin() override;
    void componentComplete() override;

private:
    enum class Stage { Declared, Created, Started, Destroyed };

    static void WakeWaiting();

    void Wake();
    void SetEnabled(bool isEnabled);
    void StartOnce();
    void End();

    Stage _stage = Stage::Declared;
    bool _isEnabled = false;
    std::optional<Batch> _construction;
    RoutineScope _routines;
};

} // namespace brimlet
