/*
 * Translates English texts in two steps: from the text to a key, then from the key to the entry in
 * the current locale. The key maps are built on first use and kept, which works across changes of
 * locale because they depend only on the English side. Descriptions and tutorial texts take their
 * keys from the English table itself, while labels use a fixed list and the UI table.
 */
#include "foundation/localization/TextLocalizers.h"

#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/engine/Log.h"

namespace brimlet {

namespace {

using KeyMap = QHash<QString, QString>;

// A text that two keys share would find one of them at random, so the first key by name keeps it.
KeyMap KeysByEnglishText(const QString& table)
{
    // The texts are taken as they stand in the file, before numbers are grouped. A caller must
    // pass "1500" to find an entry with "1500", not the "1,500" that is shown.
    KeyMap keys;
    const auto english = LocalizationManager::TableOf(LocalizationManager::FallbackLocale, table);
    QStringList names = english.keys();
    // A hash has no fixed order; sorting makes the same key win in each run.
    names.sort();
    for (const QString& name : names) {
        const QString text = english.value(name);
        if (const auto earlier = keys.constFind(text); earlier != keys.cend())
            Log::Error(QString("[Localization] strings/%1/%2.json: %3 has the same text as %4.")
                           .arg(QString(LocalizationManager::FallbackLocale), table, name, *earlier));
        else
            keys.insert(text, name);
    }
    return keys;
}

KeyMap KeysByLabel()
{
    // These two have keys of their own. The labels below get theirs from the prefix and the label
    // without spaces, so "Fixed Assets" ends in "FixedAssets".
    KeyMap keys{{"Operating Services", GameStrings::CardLabelOperatingServices},
                {"Liabilities", GameStrings::CardLabelLiabilities}};
    for (const char* label :
         {"Cash", "Fixed Assets", "Director Loan", "Share Capital", "Sales", "Other Income", "Advertising",
          "Taxes Fines", "Professional Services", "Operating Expenses", "Deferred Income", "Accumulated Depreciation",
          "Depreciation Expense", "Accumulated Profit", "Debtors", "Trade Payables", "Bad Debts Written Off"})
        keys.insert(label, GameStrings::CategoryPrefix + QString(label).remove(' '));
    return keys;
}

QString Translate(const KeyMap& keys, const QString& table, const QString& text)
{
    // An entry that the current locale lacks comes back in English with its numbers grouped,
    // whereas an unknown text is returned untouched.
    return keys.contains(text) ? LocalizationManager::TryGetTableString(table, keys[text]).value_or(text) : text;
}

} // namespace

QString CardDescriptionLocalizer::Localize(const QString& text)
{
    static const KeyMap keys = KeysByEnglishText(LocalizationManager::CardsTable);
    return Translate(keys, LocalizationManager::CardsTable, text);
}

QString CardLabelLocalizer::Localize(const QString& label)
{
    static const KeyMap keys = KeysByLabel();
    // GetString falls back to the key, so each key in the map needs a UI entry, or the player sees
    // the key itself.
    return keys.contains(label) ? LocalizationManager::GetString(keys[label]) : label;
}

QString TutorialTextLocalizer::Localize(const QString& text)
{
    static const KeyMap keys = KeysByEnglishText(LocalizationManager::TutorialTable);
    return Translate(keys, LocalizationManager::TutorialTable, text);
}

} // namespace brimlet
