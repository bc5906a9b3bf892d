/*
 * Plays the click sound and scales the button around the size it had at creation. The blocked flag
 * ties the steps together: OnClick raises it, OnHover stays still while it holds, and OnEnable
 * clears it.
 */
#include "foundation/ui/PlaySoundOnClickButton.h"

#include "foundation/audio/AudioManager.h"
#include "platform/engine/Tween.h"

#include <QQuickItem>

namespace brimlet {

void PlaySoundOnClickButton::OnClick()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySoundEffect();
    if (_allowDoubleClick || !IsEnabled())
        return;
    // Set through the property rather than the field, since that is what emits Changed for the
    // bindings.
    setProperty("blocked", true);
    ScaleTo(_originalScale, 0.1s);
}

void PlaySoundOnClickButton::OnHover(bool isOver)
{
    if (IsEnabled() && !_isBlocked)
        ScaleTo(_originalScale * (isOver && Item()->isEnabled() ? _hoverScale : 1), Seconds(_hoverDuration));
}

void PlaySoundOnClickButton::OnCreate()
{
    _originalScale = Item()->scale();
}

void PlaySoundOnClickButton::OnEnable()
{
    setProperty("blocked", false);
    Item()->setScale(_originalScale);
}

void PlaySoundOnClickButton::OnDisable()
{
    Tween::Kill(this);
}

void PlaySoundOnClickButton::ScaleTo(double scale, Seconds duration)
{
    Tween::Kill(this);
    Tween::To(Item(), "scale", scale, duration).Ease(QEasingCurve::OutCubic).Play(this);
}

} // namespace brimlet
