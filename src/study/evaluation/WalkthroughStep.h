// One step of a guided walk-through, made in the scene: where the text panel stands, what it says, and which parts of
// the table it points at.

#pragma once

#include <QObject>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace brimlet {

class WalkthroughStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString textKey MEMBER textKey)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QVariantList highlights MEMBER highlights)
    Q_PROPERTY(QRectF panel MEMBER panel)

public:
    using QObject::QObject;

    /// The words typed into the panel: `text` when the code has set one, else the "Tutorial" table's `textKey`.
    QString Words() const;

    /// The items of `highlights` that still exist.
    QList<QQuickItem*> HighlightItems() const;

    QString textKey;
    QString text;
    QVariantList highlights;
    QRectF panel; ///< In the walk-through's stage, which is laid out at 1280×720.

signals:
    /// The step has begun; a scene binding may start what belongs to it.
    void entered();
};

} // namespace brimlet
