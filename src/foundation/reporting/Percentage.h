// A share written as a percentage with two decimals, the way the player's device writes numbers.

#pragma once

#include <QLocale>
#include <QString>

namespace brimlet {

/// 0.4 becomes "40.00%" in the United States and "40,00 %" in Czechia.
QString FormatPercentage(double fraction, const QLocale& locale = QLocale::system());

} // namespace brimlet
