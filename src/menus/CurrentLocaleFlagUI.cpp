/*
 * Sets the image's source from the current locale at creation and again on each locale change,
 * until the component is destroyed.
 */
#include "menus/CurrentLocaleFlagUI.h"

#include "foundation/localization/LocalizationManager.h"
#include "menus/LocaleFlagDatabase.h"

#include <QQuickItem>

namespace brimlet {

void CurrentLocaleFlagUI::OnCreate()
{
    // Called directly once, since the signal only tells of later changes.
    ShowFlag();
    _localeChanged = connect(&LocalizationManager::Instance(), &LocalizationManager::LocaleChanged, this,
                             &CurrentLocaleFlagUI::ShowFlag);
}

void CurrentLocaleFlagUI::OnDestroy()
{
    disconnect(_localeChanged);
}

void CurrentLocaleFlagUI::ShowFlag() const
{
    if (QQuickItem* image = Item())
        image->setProperty("source", LocaleFlagDatabase::GetFlag(LocalizationManager::CurrentLocale()));
}

} // namespace brimlet
