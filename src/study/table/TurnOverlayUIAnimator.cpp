/*
 * Plays the caption as one sequence that is restarted from a fixed pose, so a new turn can
 * interrupt an old one. Both PlayTurnAnim and HideAll first stop what is running, because the two
 * animate the same opacity and scale. When no separate rectangle is set, the caption's text item
 * is scaled in its place.
 */
#include "study/table/TurnOverlayUIAnimator.h"

#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"

namespace brimlet {

void TurnOverlayUIAnimator::OnCreate()
{
    if (QQuickItem* rect = TextRect())
        _defaultPosition = rect->position();
}

void TurnOverlayUIAnimator::OnDisable()
{
    KillAll();
}

void TurnOverlayUIAnimator::PlayTurnAnim(const QString& playerName)
{
    if (Item())
        Item()->setVisible(true);
    if (!_overlayText)
        return;
    _overlayText->setProperty("text",
                              playerName.trimmed().isEmpty()
                                  ? LocalizationManager::GetString(GameStrings::OpponentLabel)
                                  : LocalizationManager::GetString(GameStrings::PlayerTurnFormat, {playerName}));

    QQuickItem* rect = TextRect();
    KillAll();
    _overlayText->setOpacity(0);
    rect->setScale(0);
    rect->setPosition(_defaultPosition);

    // With the default durations the text is opaque after 0.2 s, the pop peaks at 0.4 s, the
    // caption settles by 0.6 s, stays until 2.6 s and is gone at 2.9 s.
    _sequence = Tween::To(_overlayText, "opacity", 1, _textScaleDuration * 0.5)
                    .With(Tween::To(rect, "scale", kPopScale, _textScaleDuration).Ease(QEasingCurve::OutBack))
                    .Then(Tween::To(rect, "scale", 1, kSettleDuration).Ease(QEasingCurve::InOutSine))
                    .Then(Tween::Pause(_textStayDuration))
                    .Then(Tween::To(rect, "scale", 0, kHideDuration)
                              .Ease(QEasingCurve::InBack)
                              .With(Tween::To(_overlayText, "opacity", 0, kHideDuration)))
                    .Play(this);
}

void TurnOverlayUIAnimator::HideAll()
{
    if (!_overlayText) {
        if (Item())
            Item()->setVisible(false);
        return;
    }
    KillAll();
    // These two tweens start from the present opacity and scale, so a caption interrupted in
    // mid-pop shrinks from where it is.
    Tween::To(_overlayText, "opacity", 0, kHideDuration).Play();
    Tween::To(TextRect(), "scale", 0, kHideDuration).Ease(QEasingCurve::InBack).Play();
}

void TurnOverlayUIAnimator::KillAll()
{
    // The handle stops the main sequence; the kills by item below also reach the tweens of
    // HideAll, for which no handle is kept.
    _sequence.Kill();
    if (_overlayText)
        Tween::Kill(_overlayText);
    if (_textRect)
        Tween::Kill(_textRect);
}

} // namespace brimlet
