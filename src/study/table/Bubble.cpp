/*
 * Turns a message key into localized text and shows it in a bubble that grows in while the letters
 * are typed, then shrinks away on request. Show picks the text and makes hidden ancestors visible
 * before it hands over to ShowText, which can also be called directly. ShowText and Hide animate
 * the same scale, so each first kills the tween that is running on the bubble.
 */
#include "study/table/Bubble.h"

#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/Typewriter.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Tween.h"

#include <stdexcept>

namespace brimlet {

namespace {

constexpr Seconds kGrowDuration = 0.35s;
constexpr Seconds kShrinkDuration = 0.2s;

} // namespace

QString Bubble::KeyOf(BubbleMessageKey key)
{
    switch (key) {
    case BubbleMessageKey::InitialCards: return GameStrings::BubbleInitialCardsFormat;
    case BubbleMessageKey::LastCard: return GameStrings::BubbleLastCard;
    case BubbleMessageKey::FewCardsLeft: return GameStrings::BubbleFewCardsLeftFormat;
    case BubbleMessageKey::EvaluationStart: return GameStrings::BubbleEvaluationStart;
    case BubbleMessageKey::FinalEvaluation: return GameStrings::BubbleFinalEvaluation;
    }
    // Reached only by a value outside the enumeration's handled cases, such as a number cast to
    // the type.
    throw std::out_of_range("key");
}

void Bubble::Show(BubbleMessageKey key, const QVariantList& args)
{
    // Nothing stored counts as on, since the default is 1; only a stored 0 silences this hint.
    if (key == BubbleMessageKey::InitialCards &&
        Preferences::Instance().GetInt(PlayerPrefsKeys::ShowInitialBubble, 1) == 0)
        return;
    const QString text = LocalizationManager::GetString(KeyOf(key), args);

    // An item's own flag cannot be read apart from its ancestors', and showing a shown item changes nothing.
    for (QQuickItem* ancestor = Item()->parentItem(); ancestor && !ancestor->isVisible();
         ancestor = ancestor->parentItem())
        ancestor->setVisible(true);
    ShowText(text);
}

void Bubble::ShowText(const QString& message)
{
    QQuickItem* bubble = Item();
    bubble->setVisible(true);
    // A shrink still under way would fight over the scale and hide the bubble at its end.
    Tween::Kill(bubble);
    bubble->setScale(0);
    Tween::To(bubble, "scale", 1, kGrowDuration).Ease(QEasingCurve::OutBack).Play(bubble);

    // The previous message stops typing first, so that two routines never write into one text
    // field.
    _typing.Stop();
    _typing = Typewriter::Play(this, _textField, message, _letterDelay);
}

void Bubble::Hide()
{
    QQuickItem* bubble = Item();
    if (!bubble->isVisible())
        return;
    Tween::Kill(bubble);
    // The bubble stays visible until the shrink has ended; otherwise the animation could not be
    // seen.
    Tween::To(bubble, "scale", 0, kShrinkDuration)
        .Ease(QEasingCurve::InBack)
        .OnComplete([bubble] { bubble->setVisible(false); })
        .Play(bubble);
}

} // namespace brimlet
