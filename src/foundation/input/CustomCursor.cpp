/*
 * Every pointer event moves the picture, and a changed position also picks it anew from the items
 * underneath. Buttons and the wheel then go through the action signals, whose picture outlasts the
 * action by a short delay before the default returns.
 */
#include "foundation/input/CustomCursor.h"

#include "platform/engine/GameWindow.h"
#include "platform/engine/Log.h"

#include <QCursor>
#include <QGuiApplication>

namespace brimlet {

void CustomCursor::SetTemporarySprite(const QString& sprite)
{
    if (_cursorImage && !sprite.isEmpty())
        _cursorImage->setProperty("asset", sprite);
}

void CustomCursor::OnCreate()
{
    // Checked before anything is connected, since OnPointerEvent uses the image without a check of
    // its own.
    if (!_cursorImage || _defaultState.isEmpty()) {
        Log::Error(_cursorImage ? "You need to set the DefaultState sprite!"
                                : "CustomCursor needs an Image component.");
        return;
    }
    connect(&_controls, &CustomCursorInputs::Performed, this, [this](Action action) {
        // Otherwise the alarm of an earlier action would put the default back in the middle of
        // this one.
        _returnToDefault.Cancel();
        SetTemporarySprite(SpriteOf(action));
    });
    connect(&_controls, &CustomCursorInputs::Cancelled, this, [this](Action action) {
        // A wheel step is performed and cancelled at once, so this delay is all the time its
        // picture has.
        const Seconds delay = action == Action::Scrolling ? 0.5s : 0.15s;
        _returnToDefault = Clock::Instance().After(delay, TimeBase::Game, [this] { ResetToDefault(); });
    });
    connect(&GameWindow::Instance(), &GameWindow::PointerEvent, this, &CustomCursor::OnPointerEvent);

    BecomeInstance();
    ResetToDefault();
    _cursorImage->setVisible(false);
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

void CustomCursor::OnDestroy()
{
    QGuiApplication::restoreOverrideCursor();
}

void CustomCursor::OnPointerEvent(const QEvent* event)
{
    // The type is tested before the cast; events without a single point count as no mouse and hide
    // the picture.
    const auto* pointer = event->isSinglePointEvent() ? static_cast<const QSinglePointEvent*>(event) : nullptr;
    const bool isMouse = pointer && pointer->deviceType() != QInputDevice::DeviceType::TouchScreen;
    _cursorImage->setVisible(isMouse);
    if (!isMouse)
        return;

    const QPointF position = pointer->scenePosition();
    // Centres the picture on the pointer: one of 32 by 32 is placed 16 up and 16 to the left.
    _cursorImage->setPosition(_cursorImage->parentItem()->mapFromScene(position) -
                              _cursorImage->boundingRect().center());
    // The first event compares with an empty optional, which differs from any position.
    if (std::exchange(_lastCursorPos, position) != position)
        UpdateHoverPicture();
    _controls.Handle(*event);
}

void CustomCursor::UpdateHoverPicture()
{
    bool isOverButton = false;
    for (const QQuickItem* item : GameWindow::Instance().ItemsAt(*_lastCursorPos)) {
        // A text field wins at once, even when a button was found before it.
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return SetTemporarySprite(_textFieldCursor);
        // Beside the controls, anything else that takes a click says so by the pointing hand as its cursor. A mouse
        // area's own "enabled" stands beside the item's and says whether it takes the mouse.
        const bool takesClicks =
            item->inherits("QQuickAbstractButton") || item->inherits("QQuickSlider") ||
            (item->cursor().shape() == Qt::PointingHandCursor && item->property("enabled").toBool());
        isOverButton |= item->isEnabled() && takesClicks;
    }
    // The held-click picture doubles as the one for hovering. Elsewhere a pending alarm is left to
    // run, so moving the mouse does not cut an action's picture short.
    if (isOverButton)
        SetTemporarySprite(_leftClickHeld.isEmpty() ? _defaultState : _leftClickHeld);
    else if (!_returnToDefault.IsPending())
        ResetToDefault();
}

QString CustomCursor::SpriteOf(Action action) const
{
    switch (action) {
    case Action::LeftClicking: return _leftClickHeld;
    case Action::RightClicking: return _rightClickHeld;
    case Action::ScrollClicking: return _scrollButtonHeld;
    case Action::Scrolling: return _scrolling;
    }
    return {};
}

} // namespace brimlet
