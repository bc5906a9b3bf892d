// Lets its item swell while `hovered` holds.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

#include <QQuickItem>

namespace brimlet {

// Each target is worked out from the scale read at creation and not from the present one, so
// repeated hovers do not add up: 1 swells to 1.05 and returns to 1.
class UIHoverScale : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double hoverScale MEMBER _hoverScale)
    Q_PROPERTY(double duration MEMBER _duration)
    Q_PROPERTY(bool hovered MEMBER _isHovered WRITE SetHovered)

public:
    void SetHovered(bool isHovered)
    {
        // Setting the same value again must not restart the animation.
        if (std::exchange(_isHovered, isHovered) == isHovered)
            return;
        // The pointer may leave while the item still grows.
        Tween::Kill(this);
        Tween::To(Item(), "scale", _originalScale * (isHovered ? _hoverScale : 1), Seconds(_duration))
            .Ease(QEasingCurve::OutCubic)
            .Play(this);
    }

protected:
    void OnCreate() override { _originalScale = Item()->scale(); }

private:
    double _hoverScale = 1.05;
    double _duration = 0.15;
    double _originalScale = 1;
    bool _isHovered = false;
};

} // namespace brimlet
