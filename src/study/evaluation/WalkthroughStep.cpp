/*
 * Picks the text a step shows from its two sources, and turns the scene's loosely typed lists into
 * items.
 */
#include "study/evaluation/WalkthroughStep.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/TextLocalizers.h"

namespace brimlet {

QString WalkthroughStep::Words() const
{
    if (!description.isEmpty())
        return TutorialTextLocalizer::Localize(description);
    // A key that the table lacks is shown as it stands.
    return LocalizationManager::TryGetTableString(LocalizationManager::TutorialTable, textKey).value_or(textKey);
}

QList<QQuickItem*> WalkthroughStep::ItemsOf(const QVariantList& entries)
{
    QList<QQuickItem*> items;
    // Null entries and objects that are not QQuickItems are skipped.
    for (const QVariant& entry : entries)
        if (auto* item = qobject_cast<QQuickItem*>(entry.value<QObject*>()))
            items.append(item);
    return items;
}

} // namespace brimlet
