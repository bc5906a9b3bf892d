/*
 * Turns raw mouse events into the action signals; other events pass without one.
 */
#include "foundation/input/CustomCursorInputs.h"

#include <QMouseEvent>

namespace brimlet {

void CustomCursorInputs::Handle(const QEvent& event)
{
    if (event.type() == QEvent::Wheel) {
        // A wheel has no release, so both signals follow each other directly.
        emit Performed(Action::Scrolling);
        emit Cancelled(Action::Scrolling);
    }
    // Only these two types go on, which makes the cast to QMouseEvent below valid.
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonRelease)
        return;

    for (const auto& [button, action] : {std::pair{Qt::LeftButton, Action::LeftClicking},
                                         {Qt::RightButton, Action::RightClicking},
                                         {Qt::MiddleButton, Action::ScrollClicking}}) {
        if (static_cast<const QMouseEvent&>(event).button() != button)
            continue;
        if (event.type() == QEvent::MouseButtonPress)
            emit Performed(action);
        else
            emit Cancelled(action);
    }
}

} // namespace brimlet
