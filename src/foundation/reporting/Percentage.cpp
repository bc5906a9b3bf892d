/*
 * Scales a fraction to a percentage and writes number and sign by the given locale, with a
 * no-break space between them for the listed languages.
 */
#include "foundation/reporting/Percentage.h"

#include <algorithm>
#include <array>

namespace brimlet {
namespace {

// These write a no-break space between the number and the sign.
constexpr std::array kSpacedLanguages{
    QLocale::Czech,   QLocale::Slovak,          QLocale::German,           QLocale::French,
    QLocale::Swedish, QLocale::NorwegianBokmal, QLocale::NorwegianNynorsk, QLocale::Danish,
    QLocale::Finnish, QLocale::Russian,         QLocale::Ukrainian,        QLocale::Spanish};

} // namespace

QString FormatPercentage(double fraction, const QLocale& locale)
{
    const QString number = locale.toString(fraction * 100, 'f', 2);
    // Only the language counts, not the country, so German is spaced in Austria as in Germany.
    const bool isSpaced = std::ranges::find(kSpacedLanguages, locale.language()) != kSpacedLanguages.end();
    return number + (isSpaced ? QStringLiteral("\u00a0") : QString()) + locale.percent();
}

} // namespace brimlet
