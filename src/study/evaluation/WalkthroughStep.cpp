#include "study/evaluation/WalkthroughStep.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/TextLocalizers.h"

namespace brimlet {

QString WalkthroughStep::Words() const
{
    if (!text.isEmpty())
        return TutorialTextLocalizer::Localize(text);
    return LocalizationManager::TryGetTableString(LocalizationManager::TutorialTable, textKey).value_or(textKey);
}

QList<QQuickItem*> WalkthroughStep::HighlightItems() const
{
    QList<QQuickItem*> items;
    for (const QVariant& entry : highlights)
        if (auto* item = qobject_cast<QQuickItem*>(entry.value<QObject*>()))
            items.append(item);
    return items;
}

} // namespace brimlet
