/*
 * Moves a card between a hidden pose, its home position and a thrown-away pose. Each movement
 * first calls KillTweens, which brings the running sequence to its end, so the next one starts
 * from a finished pose rather than a half-way one. A usual showing begins with one of the
 * PrepareHiddenState methods, which set the start pose, and goes on with ShowSlidePop, which
 * slides from wherever the card stands. Visibility, opacity and interactivity are separate states,
 * and not every movement touches all three.
 */
#include "study/table/UICardAnimator.h"

#include "foundation/audio/AudioManager.h"

#include <cmath>
#include <numbers>

namespace brimlet {

void UICardAnimator::OnCreate()
{
    if (!_card)
        _card = Item();
    // Without a group of its own, the card itself is faded and enabled or disabled.
    if (!_canvasGroup)
        _canvasGroup = _card;
    // Home has to be read before the hidden state below moves the card off it.
    if (_card)
        _originalAnchoredPos = _card->position();
    PrepareHiddenStateNormal();
}

void UICardAnimator::KillTweens()
{
    // Completing comes before the kills: killing first would leave the card stuck part of the way.
    if (_seq.IsActive())
        _seq.Complete();
    Tween::Kill(_card);
    Tween::Kill(_canvasGroup);
    Tween::Kill(this);
}

void UICardAnimator::PrepareHiddenState(QPointF start)
{
    if (!_card)
        return;
    KillTweens();
    // With the default normal start of (0, -800), a card at home in (100, 200) is put at (100,
    // 1000), below its place, as the scene's y grows downwards.
    _card->setPosition(Away(start));
    _card->setScale(startScale);
    SetFlipAngle(0);
    SetSqueeze(1);
    if (_canvasGroup) {
        _canvasGroup->setOpacity(0);
        SetInteractive(false);
    }
    // The item itself is shown again, since ThrowAway ends by making it invisible and ShowSlidePop
    // doesn't undo that; until the fade, opacity is what hides the card.
    _card->setVisible(true);
}

TweenHandle UICardAnimator::ShowSlidePop(bool withFade, std::function<void()> onComplete)
{
    // Without a card the handle is empty and `onComplete` is never called.
    if (!_card)
        return {};
    KillTweens();
    PlaySound(slideInClip);

    Tween pop = Tween::To(_card, "scale", 1, popUpDownDuration).Ease(QEasingCurve::InCubic);
    const bool fades = withFade && _canvasGroup;
    if (fades) {
        _canvasGroup->setOpacity(0);
        // The fade runs beside the settling step; by default it takes max(0.2, 0.75 × 0.4) = 0.3
        // s, longer than the 0.12 s of the settling.
        pop =
            std::move(pop).With(Tween::To(_canvasGroup, "opacity", 1, std::max(fadeInDuration, 0.75 * slideDuration)));
    }
    Tween sequence = SlideTo(Home(), slideDuration, QEasingCurve::OutCubic)
                         .Then(Tween::To(_card, "scale", popUpScale, popUpUpDuration).Ease(QEasingCurve::OutBack))
                         .Then(std::move(pop))
                         .Realtime();
    if (onComplete)
        sequence = std::move(sequence).OnComplete(std::move(onComplete));
    else if (fades)
        sequence = std::move(sequence).OnComplete([this] { SetInteractive(true); });
    _seq = std::move(sequence).Play(_card);
    return _seq;
}

TweenHandle UICardAnimator::Flip(std::function<void()> onHalfTurn)
{
    if (!_card)
        return {};
    KillTweens();
    PlaySound(popClip);

    auto halfTurn = [action = std::move(onHalfTurn)] {
        if (action)
            action();
    };
    // The angle goes to 90 and back to 0 rather than on to 180, where the cosine would be -1 and
    // the new face mirrored. The squeeze reaches the same zero width without the angle. Just one
    // branch is evaluated, so `halfTurn` is moved once.
    Tween sequence = useRotationFlip
                         ? Tween::Call([this] { PlaySound(flipClip); })
                               .With(Tween::To(this, "flipAngle", 90, halfFlipDuration).Ease(QEasingCurve::InCubic))
                               .Then(Tween::Call(std::move(halfTurn)))
                               .Then(Tween::To(this, "flipAngle", 0, halfFlipDuration).Ease(QEasingCurve::OutCubic))
                         : Tween::To(this, "squeeze", 0, halfFlipDuration)
                               .Ease(QEasingCurve::InCubic)
                               .Then(Tween::Call(std::move(halfTurn)))
                               .Then(Tween::To(this, "squeeze", 1, halfFlipDuration).Ease(QEasingCurve::OutCubic));
    _seq = std::move(sequence).Realtime().Play(_card);
    return _seq;
}

void UICardAnimator::HideFade(bool slideAway)
{
    if (!_card)
        return;
    KillTweens();
    Tween sequence = Tween::To(_card, "scale", 0.9, fadeOutDuration);
    if (_canvasGroup)
        sequence = std::move(sequence).With(Tween::To(_canvasGroup, "opacity", 0, fadeOutDuration));
    if (slideAway)
        sequence = std::move(sequence).With(SlideTo(Away(normalStartPos), fadeOutDuration, QEasingCurve::InCubic));
    // The card stops taking input when the fade ends, not when it starts, and it keeps its scale
    // of 0.9 until a later movement resets it.
    _seq = std::move(sequence).Realtime().OnComplete([this] { SetInteractive(false); }).Play(_card);
}

void UICardAnimator::ThrowAway(QPointF direction, double distance, double duration)
{
    if (!_card)
        return;
    KillTweens();
    PlaySound(throwClip);

    const double length = std::hypot(direction.x(), direction.y());
    // A zero direction can't be normalised; the card then spins, shrinks and fades on the spot.
    const QPointF unit = length > 0 ? direction / length : QPointF();
    // For the default throw, (1, 1) becomes about (0.707, 0.707), and over 1200 that gives an
    // offset of about (849, -849): to the right and up the screen.
    const QPointF offset(unit.x() * distance, -unit.y() * distance);
    const Seconds time(duration);
    Tween sequence = SlideTo(_card->position() + offset, time, QEasingCurve::InBack)
                         .With(Tween::To(_card, "rotation", _spin.Real(-50, 50), time))
                         .With(Tween::To(_card, "scale", 0.6, time));
    if (_canvasGroup)
        sequence = std::move(sequence).With(Tween::To(_canvasGroup, "opacity", 0, 0.8 * time));
    _seq = std::move(sequence)
               .Realtime()
               .OnComplete([this] {
                   SetInteractive(false);
                   // The pose is restored for the next showing while the card is made invisible.
                   // Its opacity isn't, so InstantShow or a fade has to bring that back.
                   _card->setRotation(0);
                   _card->setScale(1);
                   _card->setPosition(Home());
                   _card->setVisible(false);
               })
               .Play(_card);
}

void UICardAnimator::InstantShow()
{
    if (!_card)
        return;
    KillTweens();
    _card->setPosition(Home());
    _card->setScale(1);
    // A flip may have left either factor of the width changed, so both go back to full width.
    SetFlipAngle(0);
    SetSqueeze(1);
    if (_canvasGroup) {
        _canvasGroup->setOpacity(1);
        SetInteractive(true);
    }
    _card->setVisible(true);
}

void UICardAnimator::SetFlipAngle(double angle)
{
    // Both setters raise the same signal because the scene binds to the product of the two; an
    // unchanged value raises none.
    if (std::exchange(_flipAngle, angle) != angle)
        emit HorizontalScaleChanged();
}

void UICardAnimator::SetSqueeze(double squeeze)
{
    if (std::exchange(_squeeze, squeeze) != squeeze)
        emit HorizontalScaleChanged();
}

double UICardAnimator::HorizontalScale() const
{
    // Seen from straight ahead, a card turned about its vertical axis is as wide as the cosine of its angle.
    return _squeeze * std::cos(_flipAngle * std::numbers::pi / 180);
}

QPointF UICardAnimator::Away(QPointF offset) const
{
    return Home() + QPointF(offset.x(), -offset.y());
}

Tween UICardAnimator::SlideTo(QPointF target, Seconds duration, QEasingCurve::Type easing)
{
    // Both coordinates share one duration and curve, so the card travels in a straight line.
    return Tween::To(_card, "x", target.x(), duration)
        .Ease(easing)
        .With(Tween::To(_card, "y", target.y(), duration).Ease(easing));
}

void UICardAnimator::SetInteractive(bool isInteractive)
{
    if (_canvasGroup)
        _canvasGroup->setEnabled(isInteractive);
}

void UICardAnimator::PlaySound(const QString& clip)
{
    if (!clip.isEmpty())
        AudioManager::PlayOneShot(clip);
}

} // namespace brimlet
