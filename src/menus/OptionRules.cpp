/*
 * Plain functions that turn typed text into values and values back into text, and bring both
 * within their limits. Reading follows the game's current language, and NumberFieldText tests its
 * own output with ReadNumber, so those two must keep to the same locale.
 */
#include "menus/OptionRules.h"

#include "foundation/localization/LocalizationManager.h"
#include "platform/protocol/Limits.h"

#include <QLocale>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace brimlet {

std::optional<int> ReadWholeNumber(const QString& text)
{
    QLocale locale(LocalizationManager::CurrentLocale());
    // A group separator is refused rather than skipped: in English "1,000" is no number here,
    // while "1000" is.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool isNumber = false;
    const int value = locale.toInt(text.trimmed(), &isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

int FitPlayers(int players)
{
    return std::clamp(players, protocol::kMinLobbyPlayers, protocol::kMaxLobbyPlayers);
}

std::optional<float> ReadNumber(const QString& text)
{
    bool isNumber = false;
    const float value = QLocale(LocalizationManager::CurrentLocale()).toFloat(text.trimmed(), &isNumber);
    // Words for infinity or NaN can pass the conversion, so the value itself is checked too.
    return isNumber && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QString WholeNumberText(float value)
{
    return QString::number(std::round(static_cast<double>(value)), 'f', 0);
}

QString NumberFieldText(float value)
{
    constexpr double kFirstOfEightDigits = 1e7;
    constexpr int kMostDecimals = 8; // a float's 9 significant digits
    if (std::abs(std::round(static_cast<double>(value))) < kFirstOfEightDigits)
        return WholeNumberText(value);
    QLocale locale(LocalizationManager::CurrentLocale());
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // For 12,000,000, no decimals read back as 10,000,000, which differs; one decimal gives 1.2
    // with exponent 7, which matches and is returned.
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        QString text = locale.toString(static_cast<double>(value), 'e', decimals);
        if (ReadNumber(text) == value)
            return text;
    }
    // Next to the largest float, only the whole digits read back.
    return WholeNumberText(value);
}

GameLength FitToDistinctCards(GameLength length, int limit)
{
    constexpr int kFewestCards = 5;
    limit = std::max(limit, 0);
    // The product is taken in 64 bits, as two large ints would overflow 32.
    const auto draws = [&] { return std::int64_t{length.years} * length.cardsPerYear; };
    if (draws() <= limit)
        return length;
    // The product exceeds a limit of at least 0 with more than one year, so there are cards in a year.
    if (length.years > 1 && length.cardsPerYear > 0)
        length.years = std::max(1, limit / length.cardsPerYear);
    // Only a single year that is still too long gets here. With a limit of 100, 10 years of 30
    // cards become 3 years and stop at 90 draws, but 10 years of 200 cards become 1 year and then
    // 100 cards.
    if (draws() > limit && length.cardsPerYear > kFewestCards)
        length.cardsPerYear = std::max(kFewestCards, limit / length.years);
    return length;
}

PlayerName TidyPlayerName(const QString& typed, int maxCharacters)
{
    PlayerName name{typed.trimmed()};
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name.text);
    qsizetype end = 0;
    for (int count = 0; count < maxCharacters; ++count) {
        // The finder returns -1 once the text has ended, so the name is shorter than the maximum
        // and stays whole. A letter with a combining accent counts as one step.
        const qsizetype next = characters.toNextBoundary();
        if (next == -1)
            return name;
        end = next;
    }
    // A name of exactly the maximum length ends at its last boundary and does not count as cut.
    if (end < name.text.size()) {
        name.text.truncate(end);
        name.wasCut = true;
    }
    return name;
}

} // namespace brimlet
