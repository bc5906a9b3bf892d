// Fades a single item in or out, evenly and in game time.

#pragma once

#include "platform/engine/Tween.h"

#include <QQuickItem>

namespace brimlet {

struct UIAnimations {
    static TweenHandle FadeIn(QQuickItem* image, Seconds duration)
    {
        image->setVisible(true);
        image->setOpacity(duration > 0s ? 0 : 1);
        return Tween::To(image, "opacity", 1, duration).Ease(QEasingCurve::Linear).Play();
    }

    static TweenHandle FadeOut(QQuickItem* image, Seconds duration)
    {
        image->setOpacity(1);
        return Tween::To(image, "opacity", 0, duration)
            .Ease(QEasingCurve::Linear)
            .OnComplete([image] { image->setVisible(false); })
            .Play();
    }
};

} // namespace brimlet
