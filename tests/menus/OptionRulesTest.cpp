// The rules of the menus' fields: numbers as typed, a game fitted to the deck, and names as kept.

#include "menus/OptionRules.h"
#include "foundation/localization/LocalizationManager.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <limits>

namespace brimlet {
namespace {

// These tables hold the menu fields' rules to account: reading whole numbers, writing a float so
// that it fits its field, fitting a game's length to the deck, and tidying names. Each test walks
// its rows through one free function and compares the result. They share no state except the
// locale, which the number text test changes and puts back.
TEST(ReadWholeNumber, TakesOnlyWholeNumbersOfThirtyTwoBits)
{
    // Both ends of the int range are covered, and one past the upper end gives nothing instead of
    // wrapping. The lowest value is written as a subtraction because 2147483648 does not fit an
    // int before the minus is applied.
    const struct {
        const char* typed = nullptr;
        std::optional<int> number;
    } cases[] = {
        {"15", 15},
        {" 7 ", 7},
        {"-2", -2},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"5.5", std::nullopt},
        {"NaN", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-Infinity", std::nullopt},
        {"1e3", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadWholeNumber(QString::fromUtf8(c.typed)), c.number) << '"' << c.typed << '"';
}

TEST(NumberFieldText, WritesWhatAFieldHasRoomForAndReadsBackAsTheSameNumberInEveryLanguage)
{
    // The locale is shared by the whole process, so it goes back to English however the test is
    // left.
    const auto restore = qScopeGuard([] { LocalizationManager::SetLocale("en"); });
    const struct {
        float value;
        const char* en; ///< null: only read back
        const char* cs;
    } cases[] = {
        {15, "15", "15"},
        {20.5F, "21", "21"},
        {9999999, "9999999", "9999999"},
        {1e7F, "1E+07", "1E+07"},
        {123456792, "1.2345679E+08", "1,2345679E+08"},
        {3.4e38F, "3.4E+38", "3,4E+38"},
        {std::numeric_limits<float>::max(), nullptr, nullptr},
    };
    for (const char* locale : {"en", "cs", "de"}) {
        LocalizationManager::SetLocale(locale);
        for (const auto& c : cases) {
            const QString shown = NumberFieldText(c.value);
            if (c.en) {
                // German shares the Czech column, since both write a decimal comma.
                EXPECT_EQ(shown, QString(locale) == "en" ? c.en : c.cs) << locale << " " << c.value;
            }
            // Smaller values may be rounded for show, as 20.5 becomes 21, so only those from 1e7
            // up must read back exactly.
            if (c.value >= 1e7F) {
                EXPECT_EQ(ReadNumber(shown), c.value) << locale << " " << shown.toStdString();
            }
        }
    }
}

TEST(FitToDistinctCards, GivesUpYearsBeforeCardsAndNeverGoesBelowOneYearOfFive)
{
    // Three years of 15 cards need 45. Within 40, two years fit (30); within 12 not even one does,
    // so the cards drop to 12, but never below five. A game already within five cards, or with a
    // negative number, is left as typed. The largest ints must not overflow when multiplied.
    const struct {
        GameLength typed;
        int limit = 0;
        GameLength fitted;
    } cases[] = {
        {{3, 15}, 40, {2, 15}},
        {{3, 15}, 12, {1, 12}},
        {{3, 15}, 45, {3, 15}},
        {{3, 15}, 3, {1, 5}},
        {{1, 4}, 3, {1, 4}},
        {{5, 20}, 0, {1, 5}},
        {{1, 15}, 100, {1, 15}},
        {{2147483647, 2147483647}, 60, {1, 60}},
        {{2147483647, 5}, 60, {12, 5}},
        {{-3, 15}, 40, {-3, 15}},
        {{3, -15}, 40, {3, -15}},
    };
    for (const auto& c : cases) {
        const GameLength fitted = FitToDistinctCards(c.typed, c.limit);
        EXPECT_EQ(fitted, c.fitted) << c.typed.years << " × " << c.typed.cardsPerYear << " within " << c.limit
                                    << " gave " << fitted.years << " × " << fitted.cardsPerYear;
    }
}

TEST(TidyPlayerName, CutsBetweenWholeCharactersAndSaysSo)
{
    // The family is several code points joined into one visible character, and the accented letter
    // is two. A limit of 20 must count what a reader sees, not UTF-16 units.
    const QString family = QString::fromUtf8("👩‍👩‍👧");
    const QString accented = QString::fromUtf8("e\u0301");
    const struct {
        QString typed;
        QString kept;
        bool wasCut;
    } cases[] = {
        {"  Ada  ", "Ada", false},
        {"Ada Lovelace Byron King", "Ada Lovelace Byron K", true},
        {"Twenty characters ok", "Twenty characters ok", false},
        {"     ", "", false},
        {family.repeated(21), family.repeated(20), true},
        {accented.repeated(25), accented.repeated(20), true},
        {QString::fromUtf8("Žluťoučký kůň úpěl ďábelské"), QString::fromUtf8("Žluťoučký kůň úpěl ď"), true},
    };
    for (const auto& c : cases) {
        const PlayerName name = TidyPlayerName(c.typed, 20);
        EXPECT_EQ(name.text, c.kept) << c.typed.toStdString();
        EXPECT_EQ(name.wasCut, c.wasCut) << c.typed.toStdString();
    }
}

} // namespace
} // namespace brimlet
