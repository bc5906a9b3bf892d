// Small writes to scene objects that may not be there: a scene leaves out what it does not show.

#pragma once

#include <QQuickItem>
#include <QVariant>

namespace brimlet {

/// Sets a property of the item, when there is one.
inline void SetProperty(QQuickItem* item, const char* property, const QVariant& value)
{
    if (item)
        item->setProperty(property, value);
}

/// Shows or hides the item, when there is one.
inline void SetVisible(QQuickItem* item, bool isVisible)
{
    if (item)
        item->setVisible(isVisible);
}

} // namespace brimlet
