// One step of a guided walk-through, made in the scene: where the text panel stands, what it says, which parts of
// the table it points at and which it switches on, and whether it waits for one of those parts to be used.

#pragma once

#include <QObject>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace brimlet {

class WalkthroughStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString textKey MEMBER textKey)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QVariantList highlightObjects MEMBER highlightObjects)
    Q_PROPERTY(QVariantList activeObjects MEMBER activeObjects)
    Q_PROPERTY(QPointF panelPosition MEMBER panelPosition)
    Q_PROPERTY(QSizeF panelSize MEMBER panelSize)
    Q_PROPERTY(bool waitForInteraction MEMBER waitForInteraction)

public:
    using QObject::QObject;

    /// The words typed into the panel: `description` (English, shown in the game's language) when it has one, else
    /// the "Tutorial" table's `textKey`.
    QString Words() const;

    /// The items of `highlightObjects` that still exist.
    QList<QQuickItem*> HighlightItems() const { return ItemsOf(highlightObjects); }
    /// The items of `activeObjects` that still exist.
    QList<QQuickItem*> ActiveItems() const { return ItemsOf(activeObjects); }

    QString textKey;
    QString description;
    QVariantList highlightObjects;
    /// Shown while the step is on screen, hidden when it is left.
    QVariantList activeObjects;
    /// Where the panel stands and how large it is, on a table laid out 1280 units wide; a height of 0 fits the words.
    QPointF panelPosition;
    QSizeF panelSize;
    /// The step is left by using one of its highlighted parts, which then take the pointer; the panel offers no way on.
    bool waitForInteraction = false;

signals:
    /// The step has begun; a scene binding may start what belongs to it.
    void stepEnter(); // NOLINT(readability-identifier-naming): scenes bind it as onStepEnter

private:
    static QList<QQuickItem*> ItemsOf(const QVariantList& entries);
};

} // namespace brimlet
