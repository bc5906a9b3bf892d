// What a player would see in the game's window, and what a click there would reach.

#pragma once

#include <QQuickItem>

#include <optional>

namespace brimlet::Inspection {

/// The named items that are neither hidden nor wholly transparent.
QList<QQuickItem*> ShownItems();

/// The shown item of a name; among several, the first that can be clicked.
QQuickItem* ShownItem(const QString& name);

/// The same, or else a hidden item or a component of that name.
QObject* AnyObject(const QString& name);

/// The item's own text, or else the texts shown within it, one a line.
QString TextOf(const QQuickItem& item);

QPoint CentreOf(const QQuickItem& item);

/// Why a click at the item's centre would not reach it, if it would not.
std::optional<QString> ObstacleTo(const QQuickItem& item);

} // namespace brimlet::Inspection
