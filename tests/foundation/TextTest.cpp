/*
 * Checks how amounts, numbers, plurals and translations are turned into text, and how the small
 * catalogues answer odd requests, by calling the services directly without building a game. Most
 * checks set inputs beside the exact text expected. The locale is shared by the whole process: a
 * test that changes it sets it back to English at its end, since later lookups depend on it.
 * Tables of a given language can be read without switching to it, which is how expected
 * translations are found.
 */
#include "foundation/config/AppConfig.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/TextFormat.h"
#include "foundation/localization/TextLocalizers.h"
#include "foundation/ui/AccountColorPalette.h"
#include "foundation/ui/AvatarDatabase.h"
#include "foundation/ui/NumberAnimator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <climits>

namespace brimlet {
namespace {

// The space before "€" is one that a line never breaks at.
TEST(MoneyText, IsWrittenAndReadBack)
{
    // The magnitude of INT_MIN is one more than an int can hold, so neither direction may simply
    // negate an int.
    for (auto [value, text] : {std::pair{0, "0\u00A0€"},
                               {1500, "1,500\u00A0€"},
                               {-1500, "(1,500)\u00A0€"},
                               {INT_MAX, "2,147,483,647\u00A0€"},
                               {INT_MIN, "(2,147,483,648)\u00A0€"}}) {
        EXPECT_EQ(NumberAnimator::FormatMoney(value).toStdString(), text);
        EXPECT_EQ(NumberAnimator::ParseMoney(text), value);
    }
    EXPECT_EQ(NumberAnimator::FormatMoney(1500, true, true).toStdString(), "(1,500)\u00A0€");
    // The first flag adds a closing bracket between alpha tags to an amount that has none. Text
    // with these tags is not read back: the next line gets 0, not 1500.
    EXPECT_EQ(NumberAnimator::FormatMoney(1500, true).toStdString(), "1,500<alpha=#00>)<alpha=#FF>\u00A0€");
    EXPECT_EQ(NumberAnimator::ParseMoney(NumberAnimator::FormatMoney(1500, true)), 0);
    // An ordinary space before the sign is read as well, though it is never written.
    EXPECT_EQ(NumberAnimator::ParseMoney("1,500 €"), 1500);
}

// Whatever a sentence says of money, in every language, no line breaks between an amount and its "€".
TEST(MoneyText, StaysOnTheLineOfItsAmountInEveryLanguage)
{
    // Matches a digit or closing bracket, an ordinary space and the sign. A non-breaking space
    // does not match, nor does a sign that follows a word.
    static const QRegularExpression apart(R"([\d)] €)");
    const auto breakable = [](const QString& text) { return apart.match(text).hasMatch(); };
    for (const char* locale : {"en", "cs", "de"}) {
        LocalizationManager::SetLocale(locale);
        for (const int amount : {0, 500, 20000, 1234567}) {
            const QString loss = LocalizationManager::GetString("EvaluationLossMessageFormat", {amount});
            EXPECT_FALSE(breakable(loss)) << locale << ": " << loss.toStdString();
        }
        for (const char* table : {"UI", "Cards", "Tutorial"}) {
            const auto entries = LocalizationManager::TableOf(locale, table);
            for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
                // The table supplies only the key; the text is fetched by lookup, so what is
                // checked is what a caller would get.
                const QString text = LocalizationManager::TryGetTableString(table, entry.key()).value_or("");
                EXPECT_FALSE(breakable(text))
                    << locale << " " << entry.key().toStdString() << ": " << text.toStdString();
            }
        }
    }
    LocalizationManager::SetLocale("en");
}

TEST(TextFormat, GroupsOnlyNumbersThatStandAlone)
{
    // A letter or underscore before the digits, even a non-ASCII letter, keeps them ungrouped. The
    // 25 digits at the end exceed any 64-bit integer and must come through unchanged.
    for (auto [text, grouped] : {std::pair{"1000 and 20000", "1,000 and 20,000"},
                                 {"-5000 €", "-5,000\u00A0€"},
                                 {"(20000) € and 500 €", "(20,000)\u00A0€ and 500\u00A0€"},
                                 {"5 x €", "5 x €"},
                                 {"1234.56", "1,234.56"},
                                 {"999 A1234 x_1234 č1234", "999 A1234 x_1234 č1234"},
                                 {"1234567890123456789012345", "1234567890123456789012345"}})
        EXPECT_EQ(FormatNumbers(text).toStdString(), grouped);
}

TEST(TextFormat, PicksPluralsAndLeavesArgumentsAlone)
{
    // With three forms, 1 takes the first, 2 to 4 the second, and 0 and 5 the third.
    for (auto [count, text] : {std::pair{1, "1 karta"}, {2, "2 karty"}, {4, "4 karty"}, {5, "5 karet"}, {0, "0 karet"}})
        EXPECT_EQ(FillPlaceholders("{0} {0:plural:karta|karty|karet}", {count}).toStdString(), text);
    EXPECT_EQ(FillPlaceholders("{0:plural:card|cards}", {2}), "cards");
    // An inserted argument is not searched for placeholders again, so "{1}" stays as text. A
    // placeholder without an argument also stays.
    EXPECT_EQ(FillPlaceholders("{0} {1} {2}", {"{1}", "b"}), "{1} b {2}");
}

TEST(TextLocalizers, TranslateExactEnglishTextsOnly)
{
    const QString english = LocalizationManager::TableOf("en", "Cards").value("Raccoon");
    LocalizationManager::SetLocale("de");
    EXPECT_EQ(CardDescriptionLocalizer::Localize(english),
              LocalizationManager::TableOf("de", "Cards").value("Raccoon"));
    // One added space makes the text unknown, and unknown text comes back unchanged.
    EXPECT_EQ(CardDescriptionLocalizer::Localize(english + ' '), english + ' ');
    EXPECT_EQ(CardLabelLocalizer::Localize("Debtors"), "Forderungen");
    EXPECT_EQ(CardLabelLocalizer::Localize("Bank Loan"), "Bank Loan");
    EXPECT_FALSE(LocalizationManager::TryGetString("NoSuchKey"));

    const auto tutorial = [](const char* locale, const char* key) {
        return LocalizationManager::TableOf(locale, "Tutorial").value(key);
    };
    EXPECT_EQ(TutorialTextLocalizer::Localize(tutorial("en", "Study_Tut_DrawCard")),
              tutorial("de", "Study_Tut_DrawCard"));
    // Here the added space leads to another key's translation, so trimming before the lookup would
    // confuse the two.
    EXPECT_EQ(TutorialTextLocalizer::Localize(tutorial("en", "Study_Tut_DrawCard") + ' '),
              tutorial("de", "Study_Tut_DrawCardAlt"));
    LocalizationManager::SetLocale("en");
}

// A text shared by two keys would be translated by either of them.
TEST(TextLocalizers, EveryEnglishTextNamesOneKey)
{
    for (const char* table : {"Cards", "Tutorial"}) {
        const auto english = LocalizationManager::TableOf("en", table);
        QHash<QString, QString> keysByText;
        for (auto entry = english.begin(); entry != english.end(); ++entry) {
            // An unseen text yields an empty string, so only a repeated one fails, and the message
            // names both keys.
            const QString other = keysByText.value(entry.value());
            EXPECT_TRUE(other.isEmpty()) << table << ": " << entry.key().toStdString() << " and "
                                         << other.toStdString();
            keysByText.insert(entry.value(), entry.key());
        }
    }
}

TEST(Catalogues, ForgiveWhatIsOutOfRange)
{
    EXPECT_EQ(AvatarDatabase::GetAvatarName(-3), "Ada");
    // The fallback of -1 would show if the name given for 999 were not in the list.
    EXPECT_EQ(AvatarDatabase::GetIndexByName(AvatarDatabase::GetAvatarName(999), -1), 11);
    // Names are compared with regard to case, so "ada" is not found and the fallback 7 returns.
    EXPECT_EQ(AvatarDatabase::GetIndexByName("ada", 7), 7);
    EXPECT_EQ(AccountColorPalette::Instance()->GetText(AccountGroup::Assets), QColor("#17496e"));
    EXPECT_EQ(AccountColorPalette::Instance()->GetText(AccountGroup{7}), QColor("#33211a"));
    // All the trailing slashes are dropped before the path is added, not just one.
    EXPECT_EQ(AppConfig{"http://host///"}.VersionCheckUrl(), "http://host/api/game/version");
}

} // namespace
} // namespace brimlet
