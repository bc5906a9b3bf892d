/*
 * Carries components from construction to their end. classBegin() opens a batch and queues the
 * component; when the last open batch closes, WakeWaiting() takes the queue and passes over it
 * twice, first with Wake(), then with StartOnce(). From then on the item's visibility drives
 * SetEnabled(). Destroy() or the parent's destruction leads to End(), and _stage keeps starting
 * and ending from happening twice.
 */
#include "platform/engine/Component.h"

#include <QQuickItem>

#include <algorithm>
#include <vector>

namespace brimlet {
namespace {

using Components = std::vector<QPointer<Component>>;

int openBatches = 0;
Components waiting;

// Delegates of a Repeater hang in the tree of items only, so both trees are walked.
void Collect(QObject* object, Components& found)
{
    if (auto* component = qobject_cast<Component*>(object))
        found.emplace_back(component);
    QObjectList children = object->children();
    // Components go before other children, so an item's own are listed ahead of those in its child
    // items; stable, to keep the declared order.
    std::ranges::stable_partition(children, [](QObject* child) { return qobject_cast<Component*>(child) != nullptr; });
    for (QObject* child : children)
        Collect(child, found);
    if (const auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) {
            // An item with a QObject parent is left to the walk over children(), or its components
            // could be listed twice.
            if (!child->parent())
                Collect(child, found);
        }
    }
}

void ForEach(const Components& components, void (Component::*step)())
{
    for (const auto& component : components) {
        if (component && !component->IsDestroyed())
            (component->*step)();
    }
}

Components ComponentsBelow(QObject* root)
{
    Components found;
    Collect(root, found);
    return found;
}

} // namespace

Component::Batch::Batch()
{
    ++openBatches;
}

Component::Batch::~Batch()
{
    if (--openBatches == 0)
        WakeWaiting();
}

Component::~Component()
{
    // Marked first, as closing the batch below may wake the queue while its pointer to this
    // component is not yet null; ForEach() then skips it.
    _stage = Stage::Destroyed;
    _construction.reset();
}

void Component::Destroy(QObject* object)
{
    if (!object)
        return;
    // Ended before hiding, so that the visibility change finds them destroyed and OnDisable() is
    // not called again.
    ForEach(ComponentsBelow(object), &Component::End);
    if (auto* item = qobject_cast<QQuickItem*>(object))
        item->setVisible(false);
    object->deleteLater();
}

void Component::AnnounceQuit(QObject* root)
{
    ForEach(ComponentsBelow(root), &Component::OnApplicationQuit);
}

QQuickItem* Component::Item() const
{
    return qobject_cast<QQuickItem*>(parent());
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return IsDestroyed() ? RoutineHandle() : _routines.Start(std::move(routine));
}

void Component::DestroyItem()
{
    Destroy(Item() ? parent() : this);
}

void Component::classBegin()
{
    _construction.emplace();
    waiting.emplace_back(this);
}

void Component::componentComplete()
{
    _construction.reset();
}

void Component::WakeWaiting()
{
    // Emptied before the walk, so a component created in OnCreate() joins a new queue and, unless
    // a batch is open, wakes at once.
    const Components batch = std::exchange(waiting, {});
    ForEach(batch, &Component::Wake);
    ForEach(batch, &Component::StartOnce);
}

void Component::Wake()
{
    // An owner announces its death before it deletes its children, which is the last moment for a virtual call.
    if (parent())
        connect(parent(), &QObject::destroyed, this, &Component::End);

    _stage = Stage::Created;
    OnCreate();

    QQuickItem* item = Item();
    if (item) {
        connect(item, &QQuickItem::visibleChanged, this, [this, item] {
            SetEnabled(item->isVisible());
            StartOnce();
        });
    }
    SetEnabled(!item || item->isVisible());
}

void Component::SetEnabled(bool isEnabled)
{
    if (IsDestroyed() || std::exchange(_isEnabled, isEnabled) == isEnabled)
        return;
    if (isEnabled) {
        OnEnable();
    } else {
        StopAllRoutines();
        OnDisable();
    }
}

void Component::StartOnce()
{
    if (_stage != Stage::Created || !_isEnabled)
        return;
    _stage = Stage::Started;
    OnStart();
}

void Component::End()
{
    // Marked before the callbacks, so a Destroy() from within OnDisable() does not end it again. A
    // component still Declared never heard OnCreate(), so it hears no OnDestroy().
    const Stage reached = std::exchange(_stage, Stage::Destroyed);
    if (reached == Stage::Declared || reached == Stage::Destroyed)
        return;
    StopAllRoutines();
    if (std::exchange(_isEnabled, false))
        OnDisable();
    OnDestroy();
}

} // namespace brimlet
