/*
 * Looks texts up in JSON tables, one file for each locale and table, which are read when first
 * asked for and then kept in the one shared instance. A lookup tries the current locale, then the
 * fallback, and groups the long numbers of what it finds. Changing the locale only changes which
 * files are looked in and emits a signal; tables already read stay.
 */
#include "foundation/localization/LocalizationManager.h"

#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/TextFormat.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ResourceFolder.h"

#include <QJsonDocument>
#include <QLocale>

namespace brimlet {

namespace {

ResourceFolder StringsFolder()
{
    return ResourceFolder::Content() / "strings";
}

LocalizationManager::Table ReadTable(const QString& file)
{
    const QJsonDocument document = QJsonDocument::fromJson(StringsFolder().Read(file).value_or(""));
    if (!document.isObject())
        Log::Error(QString("[Localization] strings/%1 is not a JSON object.").arg(file));

    LocalizationManager::Table table;
    const QJsonObject entries = document.object();
    // A value that is not a JSON string becomes an empty text, but its key still counts as
    // present, so the fallback locale is not asked for it.
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        table.insert(entry.key(), entry.value().toString());
    return table;
}

} // namespace

LocalizationManager& LocalizationManager::Instance()
{
    static LocalizationManager manager;
    return manager;
}

void LocalizationManager::Initialize()
{
    // The saved locale is selected last, so it wins over the system's. A code without a strings
    // folder changes nothing, which leaves the earlier choice in place. Only the first two letters
    // count: "de-AT" selects "de".
    Select(QLocale::system().uiLanguages().value(0).left(2));
    Select(Preferences::Instance().GetString(PlayerPrefsKeys::SelectedLocale));
}

QStringList LocalizationManager::AvailableLocales()
{
    return StringsFolder().FolderNames();
}

void LocalizationManager::SetLocale(const QString& locale)
{
    Select(locale);
    // Stores what is selected now, not the argument, so a locale that was refused is never saved.
    Preferences::Instance().SetString(PlayerPrefsKeys::SelectedLocale, CurrentLocale());
    Preferences::Instance().Save();
}

QString LocalizationManager::GetString(const QString& key, const QVariantList& arguments)
{
    // Placeholders are filled before numbers are grouped, so an argument of 12500 appears as
    // "12,500". A key that stands in for its missing entry passes through both steps too.
    return FormatNumbers(FillPlaceholders(FindEntry(UITable, key).value_or(key), arguments));
}

std::optional<QString> LocalizationManager::TryGetTableString(const QString& table, const QString& key)
{
    const auto entry = FindEntry(table, key);
    return entry ? std::optional(FormatNumbers(*entry)) : std::nullopt;
}

LocalizationManager::Table LocalizationManager::TableOf(const QString& locale, const QString& table)
{
    const QString file = locale + '/' + table + ".json";
    auto& tables = Instance()._tablesByFile;
    // A file that could not be parsed is kept as an empty table, so its error is logged once and
    // not at each lookup.
    if (!tables.contains(file))
        tables.insert(file, ReadTable(file));
    return tables.value(file);
}

void LocalizationManager::Select(const QString& locale)
{
    if (locale == CurrentLocale() || !AvailableLocales().contains(locale))
        return;
    Instance()._locale = locale;
    emit Instance().LocaleChanged();
}

std::optional<QString> LocalizationManager::FindEntry(const QString& table, const QString& key)
{
    for (const QString& locale : {CurrentLocale(), QString(FallbackLocale)}) {
        if (const Table entries = TableOf(locale, table); entries.contains(key))
            return entries.value(key);
    }
    return std::nullopt;
}

} // namespace brimlet
