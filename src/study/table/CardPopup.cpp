/*
 * Takes a card through its stages: reset, slide in, flip to the face, for a choice a second flip
 * to the outcome, and removal by a fade or a throw. The entry points copy the lines that they are
 * given and pack what the face shows into a step, which Open runs at the flip, or at once when
 * there is no animator. Paths that draw lines end in RenderTransactions, which also records them
 * for ShownLines. The card itself is captured by reference, so it must outlive the wait for its
 * flip.
 */
#include "study/table/CardPopup.h"

#include "foundation/localization/TextFormat.h"
#include "foundation/localization/TextLocalizers.h"
#include "foundation/ui/AccountColorPalette.h"
#include "platform/engine/Items.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Waits.h"
#include "study/accounting/TransactionOrdering.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/NeutralCard.h"
#include "study/cards/RandomCard.h"
#include "study/table/UICardAnimator.h"

#include <QVariant>

namespace brimlet {

namespace {

constexpr Seconds kCloseFade = 0.2s;
constexpr Seconds kThrowAwayHide = 0.6s;
constexpr double kChosenPunch = 0.25;

// Writes one entry onto a line area. The text holds the amount without its sign, so the "negative"
// property has to carry it. Without a palette the area keeps the fill and ink that it had.
void DrawLine(QQuickItem* line, const TxEntry& entry)
{
    const AccountColorPalette* palette = AccountColorPalette::Instance();
    SetProperty(line, "text", CardPopup::LineText(CardLabelLocalizer::Localize(entry.Label), entry.Value));
    SetProperty(line, "negative", entry.Value < 0);
    SetProperty(line, "signVisible", true);
    if (palette) {
        SetProperty(line, "fill", palette->GetBackground(entry.Group));
        SetProperty(line, "ink", palette->GetText(entry.Group));
    }
}

// Blanks a line area and gives it the fill of the card around it. The sign is switched off
// separately, because it is not part of the text.
void ClearLine(QQuickItem* line, const QColor& fill)
{
    SetProperty(line, "text", QString());
    SetProperty(line, "signVisible", false);
    SetProperty(line, "fill", fill);
}

} // namespace

// An amount of -1500 is written as 1500 with its thousands grouped, just like +1500; DrawLine
// shows the difference through the sign.
QString CardPopup::LineText(const QString& localizedLabel, qint64 amount)
{
    return localizedLabel + ": " + GroupThousands(std::abs(amount));
}

// A choice card marked as neutral takes the neutral colour. Whatever is neither a choice nor a
// neutral card ends at the random colour, a null pointer included, since dynamic_cast of null
// gives null.
QColor CardPopup::GetCardBackgroundColor(const BaseCard* card) const
{
    if (const auto* choice = dynamic_cast<const ChoiceCard*>(card))
        return choice->isNeutral ? _neutralColor : _choiceColor;
    if (dynamic_cast<const NeutralCard*>(card))
        return _neutralColor;
    return _randomColor;
}

void CardPopup::ResetPopup()
{
    // A hide still pending from ThrowAway would otherwise take the window away under the new card.
    _pendingHide.Stop();
    // The disabled colour is read from the yes button while none is stored yet. Both buttons get
    // it back at every reset, because ShowOpponentOutcome tints them through that same property.
    if (_yesButton && !_defaultDisabledColor.isValid())
        _defaultDisabledColor = _yesButton->property("disabledColor").value<QColor>();
    if (_defaultDisabledColor.isValid()) {
        SetProperty(_yesButton, "disabledColor", _defaultDisabledColor);
        SetProperty(_noButton, "disabledColor", _defaultDisabledColor);
    }
    SetVisible(_popupWindow, true);
    // Hide may have left a fade running or the opacity at 0, and a visible window would then still
    // not be seen.
    if (_popupWindow) {
        Tween::Kill(_popupWindow);
        _popupWindow->setOpacity(1);
    }
    SetShowing(true);
    _faceUp = false;
    // faceUp shares this signal with the colour. It is emitted by hand because SetCardColor stays
    // silent when the card is already blank.
    emit CardColorChanged();
    SetProperty(_descriptionText, "text", QString());
    SetCardColor(_blankColor);
    ClearLine(_topLine, _blankColor);
    ClearLine(_bottomLine, _blankColor);
    _shownLines.clear();
    SetVisible(_closeButton, false);
    SetVisible(_yesButton, false);
    SetVisible(_noButton, false);
    SetChoiceButtons(true);
    SetVisible(_funnySprite, false);
}

void CardPopup::ShowCard(const BaseCard& card, std::span<const ResolvedTransaction> lines, FaceShown onFaceShown)
{
    // The span only borrows its lines, and the step runs after the slide, so it needs a copy of
    // its own.
    Lines shown(lines.begin(), lines.end());
    Open(card, [this, &card, shown = std::move(shown), onFaceShown = std::move(onFaceShown)] {
        ShowFace(card);
        // A choice shows no lines and no close button yet: both come with ShowChoiceOutcome, once
        // an answer has been given.
        if (const auto* choice = dynamic_cast<const ChoiceCard*>(&card)) {
            ShowPicture(choice->sprite);
            SetVisible(_yesButton, true);
            SetVisible(_noButton, true);
        } else {
            // A neutral card skips the drawing, so its line areas stay as ShowFace cleared them
            // and LinesShown is not emitted.
            if (dynamic_cast<const NeutralCard*>(&card) == nullptr)
                RenderTransactions(shown);
            ShowPicture(card.sprite);
            SetVisible(_closeButton, true);
        }
        if (onFaceShown)
            onFaceShown();
    });
}

void CardPopup::ShowRestoredCard(const BaseCard& card, std::span<const ResolvedTransaction> lines,
                                 const QString& shownText)
{
    Lines shown(lines.begin(), lines.end());
    Open(card, [this, &card, shown = std::move(shown), shownText] {
        ShowFace(card);
        // The recorded text replaces the card's own description; when it is empty, the one that
        // ShowFace wrote stays.
        if (!shownText.isEmpty())
            SetProperty(_descriptionText, "text", shownText);
        if (shown.empty() && dynamic_cast<const RandomCard*>(&card) == nullptr)
            SetCardColor(_neutralColor);
        RenderTransactions(shown);
        ShowPicture(card.sprite);
        SetVisible(_closeButton, true);
    });
}

void CardPopup::ShowChoiceOutcome(const ChoiceOutcome& outcome, std::span<const ResolvedTransaction> lines)
{
    // Both answers go before the flip starts, so that no second one can be given while the card
    // turns.
    SetVisible(_yesButton, false);
    SetVisible(_noButton, false);
    if (!_cardAnimator)
        return;
    Lines shown(lines.begin(), lines.end());
    _cardAnimator->Flip(
        [this, description = outcome.outcomeDescription, sprite = outcome.outcomeSprite, shown = std::move(shown)] {
            SetProperty(_descriptionText, "text", CardDescriptionLocalizer::Localize(description));
            // An outcome without a picture of its own keeps the one already on the card.
            if (!sprite.isEmpty())
                ShowPicture(sprite);
            // With no lines to draw, RenderTransactions only empties the texts, so the neutral
            // fill and the hidden signs are set here.
            if (shown.empty()) {
                SetCardColor(_neutralColor);
                ClearLine(_topLine, _neutralColor);
                ClearLine(_bottomLine, _neutralColor);
            }
            RenderTransactions(shown);
            SetVisible(_closeButton, true);
        });
}

void CardPopup::ShowOpponentCard(const BaseCard& card, std::span<const ResolvedTransaction> lines,
                                 FaceShown onFaceShown)
{
    Lines shown(lines.begin(), lines.end());
    Open(card, [this, &card, shown = std::move(shown), onFaceShown = std::move(onFaceShown)] {
        // ResetPopup hid all three buttons and none is shown again here, which is what makes the
        // card read-only.
        ShowFace(card);
        ShowPicture(card.sprite);
        RenderTransactions(shown);
        if (onFaceShown)
            onFaceShown();
    });
}

void CardPopup::ShowOpponentOutcome(const QString& outcomeDescription, bool choseYes,
                                    std::span<const ResolvedTransaction> lines, FaceShown onFaceShown)
{
    Lines shown(lines.begin(), lines.end());
    auto outcomeStep = [this, outcomeDescription, choseYes, shown = std::move(shown),
                        onFaceShown = std::move(onFaceShown)] {
        SetProperty(_descriptionText, "text", CardDescriptionLocalizer::Localize(outcomeDescription));
        QQuickItem* chosen = choseYes ? _yesButton : _noButton;
        QQuickItem* other = choseYes ? _noButton : _yesButton;
        // Disabled before they appear, so the buttons can be seen but not pressed. The highlight
        // and the dimming below rely on this too, as they are set as disabled colours.
        SetChoiceButtons(false);
        SetVisible(_yesButton, true);
        SetVisible(_noButton, true);
        SetProperty(chosen, "disabledColor", _choiceHighlight);
        SetProperty(other, "disabledColor", _choiceDim);
        if (chosen)
            Tween::Punch(chosen, "scale", kChosenPunch, 0.4s, 6, 0.5).Play(chosen);
        if (shown.empty()) {
            SetCardColor(_neutralColor);
            ClearLine(_topLine, _neutralColor);
            ClearLine(_bottomLine, _neutralColor);
        }
        RenderTransactions(shown);
        if (onFaceShown)
            onFaceShown();
    };
    // Without an animator the outcome appears at once, and onFaceShown is still called.
    if (_cardAnimator)
        _cardAnimator->Flip(std::move(outcomeStep));
    else
        outcomeStep();
}

void CardPopup::ThrowAway()
{
    SetVisible(_closeButton, false);
    SetVisible(_yesButton, false);
    SetVisible(_noButton, false);
    SetShowing(false);
    if (_cardAnimator)
        _cardAnimator->ThrowAwayDefault();
    _pendingHide.Stop();
    // The window is passed as a parameter, not captured: parameters live in the coroutine's frame,
    // while captures would die with the temporary lambda at the first wait. The QPointer becomes
    // null if the item is destroyed meanwhile.
    _pendingHide = StartRoutine([](QPointer<QQuickItem> window) -> Routine {
        co_await WaitRealtime(kThrowAwayHide);
        if (window)
            window->setVisible(false);
    }(_popupWindow));
}

void CardPopup::Open(const BaseCard& card, std::function<void()> faceStep)
{
    ResetPopup();
    (void)card;
    if (!_cardAnimator) {
        faceStep();
        return;
    }
    // The card is put into its hidden state before it slides in, and the flip starts only from the
    // slide's callback. The step is moved on into Flip, hence the mutable lambda, which is good
    // for one call.
    _cardAnimator->PrepareHiddenStatePopup();
    _cardAnimator->ShowSlidePop(
        true, [this, faceStep = std::move(faceStep)]() mutable { _cardAnimator->Flip(std::move(faceStep)); });
}

void CardPopup::ShowFace(const BaseCard& card)
{
    const QColor color = GetCardBackgroundColor(&card);
    _faceUp = true;
    SetCardColor(color);
    // The face has turned up even if the colour happens to equal the blank one, in which case
    // SetCardColor emits nothing.
    emit CardColorChanged();
    ClearLine(_topLine, color);
    ClearLine(_bottomLine, color);
    SetProperty(_descriptionText, "text", CardDescriptionLocalizer::Localize(card.description));
}

void CardPopup::RenderTransactions(std::span<const ResolvedTransaction> lines)
{
    SetProperty(_topLine, "text", QString());
    SetProperty(_bottomLine, "text", QString());
    // Missing lines become TxEntry::None, so Order always gets two entries. Of three lines the
    // third is neither drawn nor recorded.
    const TxEntry a = !lines.empty() ? TxEntry::FromTuple(lines[0]) : TxEntry::None;
    const TxEntry b = lines.size() > 1 ? TxEntry::FromTuple(lines[1]) : TxEntry::None;
    const auto [first, second] = TransactionOrdering::Order(a, b);
    if (!first.IsEmpty())
        DrawLine(_topLine, first);
    if (!second.IsEmpty())
        DrawLine(_bottomLine, second);
    // Recorded in the order given, which may differ from the order on screen. The signal comes
    // after this, even for an empty list, so that listeners read the new lines.
    _shownLines.assign(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 2));
    emit LinesShown();
}

void CardPopup::ShowPicture(const QString& sprite)
{
    if (!_funnySprite)
        return;
    // The name "fox" becomes the asset "cards/fox"; an empty name clears the asset and hides the
    // picture.
    _funnySprite->setProperty("asset", sprite.isEmpty() ? QString() : "cards/" + sprite);
    _funnySprite->setVisible(!sprite.isEmpty());
}

void CardPopup::SetChoiceButtons(bool interactable)
{
    SetProperty(_yesButton, "interactable", interactable);
    SetProperty(_noButton, "interactable", interactable);
}

void CardPopup::Hide()
{
    SetVisible(_closeButton, false);
    SetShowing(false);
    if (!_popupWindow)
        return;
    Tween::Kill(_popupWindow);
    // isShowing is already false while the window fades; the window itself goes only when the fade
    // has ended.
    Tween::To(_popupWindow, "opacity", 0, kCloseFade)
        .OnComplete([window = _popupWindow] {
            if (window)
                window->setVisible(false);
        })
        .Play(_popupWindow);
}

void CardPopup::SetCardColor(const QColor& color)
{
    // std::exchange stores the new colour and returns the old one, so the signal is emitted only
    // on a real change.
    if (std::exchange(_cardColor, color) != color)
        emit CardColorChanged();
}

void CardPopup::SetShowing(bool isShowing)
{
    if (std::exchange(_isShowing, isShowing) != isShowing)
        emit IsShowingChanged();
}

} // namespace brimlet
