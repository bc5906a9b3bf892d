/*
 * Adds one button per available locale and keeps the codes in _locales in the same order, so that
 * a position in the list is also a button's index. A click turns the index into a code, and a
 * locale change turns the code back into an index.
 */
#include "menus/LanguagePickerUI.h"

#include "foundation/localization/LocalizationManager.h"
#include "menus/LocaleFlagDatabase.h"

#include <QLocale>

namespace brimlet {

QString LanguagePickerUI::NativeName(const QString& code)
{
    // The world's variant of a language names it plainly: "English", where the default English is "American English".
    const QLocale locale(QLocale(code).language(), QLocale::World);
    const QString name = locale.nativeLanguageName();
    // A language without a native name shows its code. Otherwise only the first letter is raised.
    return name.isEmpty() ? code : locale.toUpper(name.left(1)) + name.mid(1);
}

void LanguagePickerUI::OnStart()
{
    _locales = LocalizationManager::AvailableLocales();
    for (const QString& code : _locales)
        AddButton({{"objectName", "language_" + code},
                   {"source", LocaleFlagDatabase::GetFlag(code)},
                   {"text", NativeName(code)}});
    FollowCurrentLocale();
    connect(&LocalizationManager::Instance(), &LocalizationManager::LocaleChanged, this,
            &LanguagePickerUI::FollowCurrentLocale);
}

void LanguagePickerUI::OnButtonClicked(int index)
{
    SelectSilently(index);
    LocalizationManager::SetLocale(_locales[index]);
}

void LanguagePickerUI::FollowCurrentLocale()
{
    // A locale that is not in the list gives -1 and leaves the selection alone.
    if (const auto index = _locales.indexOf(LocalizationManager::CurrentLocale()); index >= 0 && !IsDestroyed())
        SelectSilently(static_cast<int>(index));
}

} // namespace brimlet
