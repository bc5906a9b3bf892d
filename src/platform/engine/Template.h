// Makes a scene object from a template (a QML Component) under a parent item, as a scene's own children are made.

#pragma once

#include <QVariantMap>

class QObject;
class QQmlComponent;
class QQuickItem;

namespace brimlet {

/// Null when the template is missing, not ready, or makes no item. `properties` are set before its bindings run. The
/// template's own context is used, or else that of `owner`.
QQuickItem* Instantiate(QQmlComponent* component, QQuickItem* parent, const QObject* owner,
                        const QVariantMap& properties = {});

/// The same for code that knows the parent item only as an object; null also when `parent` is no item.
QObject* InstantiateUnder(QQmlComponent* component, QObject* parent, const QObject* owner);

} // namespace brimlet
