/*
 * Creates a template's item in two phases, so that its bindings first run with the initial
 * properties and the parent in place.
 */
#include "platform/engine/Template.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

namespace brimlet {

QQuickItem* Instantiate(QQmlComponent* component, QQuickItem* parent, const QObject* owner,
                        const QVariantMap& properties)
{
    if (!component || !component->isReady() || !parent)
        return nullptr;
    QQmlContext* context = component->creationContext() ? component->creationContext() : qmlContext(owner);
    QObject* object = component->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(object);
    // Nothing owns the object yet, so one that is no item is deleted here.
    if (!item) {
        delete object;
        return nullptr;
    }
    if (!properties.isEmpty())
        component->setInitialProperties(item, properties);
    item->setParent(parent);
    item->setParentItem(parent);
    component->completeCreate();
    return item;
}

QObject* InstantiateUnder(QQmlComponent* component, QObject* parent, const QObject* owner)
{
    // The cast gives null for a parent that is no item, which Instantiate turns away.
    return Instantiate(component, qobject_cast<QQuickItem*>(parent), owner);
}

} // namespace brimlet
