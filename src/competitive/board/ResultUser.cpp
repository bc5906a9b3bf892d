/*
 * Fills one podium place and plays its two animations, which run independently of each other:
 * SetData() counts the score and PlayReveal() moves, fades and scales the item. Each keeps its
 * tween in a handle and kills the previous run before starting a new one.
 */
#include "competitive/board/ResultUser.h"

#include "foundation/ui/NumberAnimator.h"

namespace brimlet {

// The count's callback captures `this`, so it must not run once the object is gone; the handles
// are killed here as well as in OnDestroy().
ResultUser::~ResultUser()
{
    _count.Kill();
    _reveal.Kill();
}

void ResultUser::OnDestroy()
{
    _count.Kill();
    _reveal.Kill();
}

void ResultUser::SetData(int rank, const QString& name, int score, const QUrl& avatar)
{
    if (_rankText)
        _rankText->setProperty("text", QString::number(rank));
    if (_playerNameText)
        _playerNameText->setProperty("text", name);
    if (_circleImage) {
        _circleImage->setProperty("source", avatar);
        _circleImage->setVisible(!avatar.isEmpty());
    }
    // The old count stops before _currentScore is read. If that holds 40 and `score` is 70, the
    // new count runs from 40 to 70.
    _count.Kill();
    ShowScore(_currentScore);
    _count = Tween::Count(_currentScore, score, CountDuration, [this](int count) { ShowScore(count); })
                 .Ease(QEasingCurve::OutQuad)
                 .Play(this);
}

void ResultUser::ShowScore(int score)
{
    _currentScore = score;
    if (_scoreText)
        _scoreText->setProperty("text", NumberAnimator::FormatMoney(score, false, false));
}

TweenHandle ResultUser::PlayReveal(double startHeight, double targetHeight)
{
    _reveal.Kill();
    QQuickItem* slot = Item();
    if (!slot)
        return {};
    // The item's opacity is its fade group.
    const double bottom = slot->y() + slot->height();
    // y grows downwards, so a block's top is its bottom minus its height. With y 400 and height
    // 160, `bottom` is 560; a target height of 300 ends at y 260, and the bottom is still at 560.
    const double endY = bottom - startHeight;

    slot->setHeight(startHeight);
    slot->setY(endY + RiseDistance);
    slot->setScale(0.6);
    slot->setOpacity(0);

    // Height and y grow with the same duration and easing, so their sum stays at `bottom`
    // throughout; changing just one of them would make the lower edge drift.
    _reveal = Tween::To(slot, "y", endY, RiseDuration)
                  .Ease(QEasingCurve::OutBack)
                  .With(Tween::To(slot, "opacity", 1, FadeInDuration).Ease(QEasingCurve::OutQuad))
                  .With(Tween::To(slot, "scale", 1, RiseDuration).Ease(QEasingCurve::OutBack))
                  .Then(Tween::To(slot, "height", targetHeight, GrowDuration).Ease(QEasingCurve::OutCubic))
                  .With(Tween::To(slot, "y", bottom - targetHeight, GrowDuration).Ease(QEasingCurve::OutCubic))
                  .Then(Tween::Punch(slot, "scale", 0.12, PunchDuration, 6, 0.4))
                  .Play(this);
    return _reveal;
}

} // namespace brimlet
