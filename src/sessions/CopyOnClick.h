// Copies the text of an item, such as the lobby code, when its own item is clicked, and says so in a toast.

#pragma once

#include "platform/engine/Component.h"

#include <QQuickItem>

namespace brimlet {

class CopyOnClick : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* textToCopy MEMBER textToCopy)

public:
    Q_INVOKABLE void OnClick();

    /// An item with a `text`. Without it a click does nothing.
    QPointer<QQuickItem> textToCopy;
};

} // namespace brimlet
