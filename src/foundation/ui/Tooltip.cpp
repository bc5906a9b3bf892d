/*
 * Remembers where the pointer last was and sets the tooltip 10 units right of it and below.
 * Triggers turn changes of hover into calls that show or hide the one instance.
 */
#include "foundation/ui/Tooltip.h"

#include "foundation/localization/LocalizationManager.h"
#include "platform/engine/GameWindow.h"

namespace brimlet {

void Tooltip::ShowTooltip_Static(const QString& text)
{
    if (Tooltip* tooltip = Instance()) {
        tooltip->_tooltipText->setProperty("text", text);
        tooltip->Item()->setVisible(true);
        // Placed last, because Place measures the item and the new text may have resized it.
        tooltip->Place();
    }
}

void Tooltip::HideTooltip_Static()
{
    if (Instance())
        Instance()->Item()->setVisible(false);
}

void Tooltip::OnCreate()
{
    BecomeInstance();
    Item()->setVisible(false);
    connect(&GameWindow::Instance(), &GameWindow::PointerEvent, this, [this](const QEvent* event) {
        if (!event->isPointerEvent())
            return;
        // Stored even while the component is not enabled, so that the next show starts from the
        // current position.
        _pointer = static_cast<const QPointerEvent*>(event)->points().value(0).scenePosition();
        if (IsEnabled())
            Place();
    });
}

void Tooltip::Place()
{
    const QQuickItem* area = Item()->parentItem();
    const QPointF wanted = area->mapFromScene(_pointer) + QPointF(10, 10);
    Item()->setPosition({std::min(wanted.x(), area->width() - Item()->width()),
                         std::min(wanted.y(), area->height() - Item()->height())});
}

void TooltipTrigger::SetHovered(bool isHovered)
{
    // Without this test, disabling a trigger that was not hovered would hide the tooltip of
    // another.
    if (std::exchange(_isHovered, isHovered) == isHovered)
        return;
    if (isHovered)
        Tooltip::ShowTooltip_Static(_tooltipKey.isEmpty() ? _tooltipMessage
                                                          : LocalizationManager::GetString(_tooltipKey));
    else
        Tooltip::HideTooltip_Static();
}

} // namespace brimlet
