// Fills the placeholders of a table entry, and groups long numbers.

#pragma once

#include <QVariantList>

namespace brimlet {

/// "{0}" becomes an argument, and "{0:plural:card|cards}" the form that suits it: one and other, or, where three are
/// given as in Czech, one, two to four, and other. Arguments are never searched for placeholders themselves.
QString FillPlaceholders(const QString& entry, const QVariantList& arguments);

/// Writes every run of four or more digits that stands alone with "," between its thousands, and keeps each amount on
/// the line of the "€" that follows it.
QString FormatNumbers(const QString& text);

QString GroupThousands(qint64 number);

/// An amount and the euro sign after it, joined by a space that no line breaks at.
QString WithEuroSign(const QString& amount);

} // namespace brimlet
