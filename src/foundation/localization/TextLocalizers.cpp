#include "foundation/localization/TextLocalizers.h"

#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"

namespace brimlet {

namespace {

using KeyMap = QHash<QString, QString>;

KeyMap KeysByEnglishText(const QString& table)
{
    KeyMap keys;
    const auto english = LocalizationManager::TableOf(LocalizationManager::FallbackLocale, table);
    for (auto entry = english.begin(); entry != english.end(); ++entry)
        keys.insert(entry.value(), entry.key());
    return keys;
}

KeyMap KeysByLabel()
{
    KeyMap keys{{"Operating Services", GameStrings::CardLabelOperatingServices},
                {"Liabilities", GameStrings::CardLabelLiabilities}};
    for (const char* label :
         {"Cash", "Fixed Assets", "Director Loan", "Share Capital", "Sales", "Other Income", "Advertising",
          "Taxes Fines", "Professional Services", "Operating Expenses", "Deferred Income", "Accumulated Depreciation",
          "Depreciation Expense", "Debtors", "Trade Payables", "Bad Debts Written Off"})
        keys.insert(label, GameStrings::CategoryPrefix + QString(label).remove(' '));
    return keys;
}

QString Translate(const KeyMap& keys, const QString& table, const QString& text)
{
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
    return keys.contains(label) ? LocalizationManager::GetString(keys[label]) : label;
}

QString TutorialTextLocalizer::Localize(const QString& text)
{
    static const KeyMap keys = KeysByEnglishText(LocalizationManager::TutorialTable);
    return Translate(keys, LocalizationManager::TutorialTable, text);
}

} // namespace brimlet
