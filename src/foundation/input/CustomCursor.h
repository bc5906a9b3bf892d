// Draws the pointer in place of the system's while a mouse is in use, with a picture for what it points at or does.

#pragma once

#include "foundation/input/CustomCursorInputs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Singleton.h"

#include <QQuickItem>

namespace brimlet {

// Two sources compete for the one picture: what lies under the pointer and what the buttons or the
// wheel are doing. Both set it through SetTemporarySprite, and the last call wins. The alarm links
// them, as hovering over nothing special resets the picture only while no return is pending.
class CustomCursor : public brimlet::Component, public Singleton<CustomCursor> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* cursorImage MEMBER _cursorImage)
    Q_PROPERTY(QString defaultState MEMBER _defaultState)
    Q_PROPERTY(QString leftClickHeld MEMBER _leftClickHeld)
    Q_PROPERTY(QString rightClickHeld MEMBER _rightClickHeld)
    Q_PROPERTY(QString scrollButtonHeld MEMBER _scrollButtonHeld)
    Q_PROPERTY(QString scrolling MEMBER _scrolling)
    Q_PROPERTY(QString textFieldCursor MEMBER _textFieldCursor)

public:
    void ResetToDefault() { SetTemporarySprite(_defaultState); }
    // An empty name keeps the present picture, so optional pictures may stay unset.
    void SetTemporarySprite(const QString& sprite);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    using Action = CustomCursorInputs::Action;

    void OnPointerEvent(const QEvent* event);
    void UpdateHoverPicture();
    QString SpriteOf(Action action) const;

    QPointer<QQuickItem> _cursorImage;
    // Required along with the image; without either, OnCreate stops early.
    QString _defaultState;
    QString _leftClickHeld;
    QString _rightClickHeld;
    QString _scrollButtonHeld;
    QString _scrolling;
    QString _textFieldCursor;
    CustomCursorInputs _controls;
    // Empty until the first mouse event; UpdateHoverPicture reads it unchecked and so must run
    // after it is set.
    std::optional<QPointF> _lastCursorPos;
    Alarm _returnToDefault;
};

} // namespace brimlet
