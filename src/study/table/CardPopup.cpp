#include "study/table/CardPopup.h"

#include "foundation/localization/TextFormat.h"
#include "foundation/localization/TextLocalizers.h"
#include "foundation/ui/AccountColorPalette.h"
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

void Set(QQuickItem* item, const char* property, const QVariant& value)
{
    if (item)
        item->setProperty(property, value);
}

void Show(QQuickItem* item, bool isVisible)
{
    if (item)
        item->setVisible(isVisible);
}

void DrawLine(QQuickItem* line, const TxEntry& entry)
{
    const AccountColorPalette* palette = AccountColorPalette::Instance();
    Set(line, "text", CardPopup::LineText(CardLabelLocalizer::Localize(entry.Label), entry.Value));
    Set(line, "negative", entry.Value < 0);
    Set(line, "signVisible", true);
    if (palette) {
        Set(line, "fill", palette->GetBackground(entry.Group));
        Set(line, "ink", palette->GetText(entry.Group));
    }
}

void ClearLine(QQuickItem* line, const QColor& fill)
{
    Set(line, "text", QString());
    Set(line, "signVisible", false);
    Set(line, "fill", fill);
}

} // namespace

QString CardPopup::LineText(const QString& localizedLabel, qint64 amount)
{
    return localizedLabel + ": " + GroupThousands(std::abs(amount));
}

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
    _pendingHide.Stop();
    if (_yesButton && !_defaultDisabledColor.isValid())
        _defaultDisabledColor = _yesButton->property("disabledColor").value<QColor>();
    if (_defaultDisabledColor.isValid()) {
        Set(_yesButton, "disabledColor", _defaultDisabledColor);
        Set(_noButton, "disabledColor", _defaultDisabledColor);
    }
    Show(_popupWindow, true);
    if (_popupWindow) {
        Tween::Kill(_popupWindow);
        _popupWindow->setOpacity(1);
    }
    SetShowing(true);
    _faceUp = false;
    emit CardColorChanged();
    Set(_descriptionText, "text", QString());
    SetCardColor(_blankColor);
    ClearLine(_topLine, _blankColor);
    ClearLine(_bottomLine, _blankColor);
    _shownLines.clear();
    Show(_closeButton, false);
    Show(_yesButton, false);
    Show(_noButton, false);
    SetChoiceButtons(true);
    Show(_cardPicture, false);
}

void CardPopup::ShowCard(const BaseCard& card, std::span<const ResolvedTransaction> lines, FaceShown onFaceShown)
{
    Lines shown(lines.begin(), lines.end());
    Open(card, [this, &card, shown = std::move(shown), onFaceShown = std::move(onFaceShown)] {
        ShowFace(card);
        if (const auto* choice = dynamic_cast<const ChoiceCard*>(&card)) {
            ShowPicture(choice->sprite);
            Show(_yesButton, true);
            Show(_noButton, true);
        } else {
            if (dynamic_cast<const NeutralCard*>(&card) == nullptr)
                RenderTransactions(shown);
            ShowPicture(card.sprite);
            Show(_closeButton, true);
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
        if (!shownText.isEmpty())
            Set(_descriptionText, "text", shownText);
        if (shown.empty() && dynamic_cast<const RandomCard*>(&card) == nullptr)
            SetCardColor(_neutralColor);
        RenderTransactions(shown);
        ShowPicture(card.sprite);
        Show(_closeButton, true);
    });
}

void CardPopup::ShowChoiceOutcome(const ChoiceOutcome& outcome, std::span<const ResolvedTransaction> lines)
{
    Show(_yesButton, false);
    Show(_noButton, false);
    if (!_cardAnimator)
        return;
    Lines shown(lines.begin(), lines.end());
    _cardAnimator->Flip(
        [this, description = outcome.outcomeDescription, sprite = outcome.outcomeSprite, shown = std::move(shown)] {
            Set(_descriptionText, "text", CardDescriptionLocalizer::Localize(description));
            if (!sprite.isEmpty())
                ShowPicture(sprite);
            if (shown.empty()) {
                SetCardColor(_neutralColor);
                ClearLine(_topLine, _neutralColor);
                ClearLine(_bottomLine, _neutralColor);
            }
            RenderTransactions(shown);
            Show(_closeButton, true);
        });
}

void CardPopup::ShowOpponentCard(const BaseCard& card, std::span<const ResolvedTransaction> lines,
                                 FaceShown onFaceShown)
{
    Lines shown(lines.begin(), lines.end());
    Open(card, [this, &card, shown = std::move(shown), onFaceShown = std::move(onFaceShown)] {
        ShowFace(card);
        ShowPicture(card.sprite);
        RenderTransactions(shown);
        Show(_closeButton, true);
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
        Set(_descriptionText, "text", CardDescriptionLocalizer::Localize(outcomeDescription));
        QQuickItem* chosen = choseYes ? _yesButton : _noButton;
        QQuickItem* other = choseYes ? _noButton : _yesButton;
        SetChoiceButtons(false);
        Show(_yesButton, true);
        Show(_noButton, true);
        Set(chosen, "disabledColor", _choiceHighlight);
        Set(other, "disabledColor", _choiceDim);
        if (chosen)
            Tween::Punch(chosen, "scale", kChosenPunch, 0.4s, 6, 0.5).Play(chosen);
        if (shown.empty()) {
            SetCardColor(_neutralColor);
            ClearLine(_topLine, _neutralColor);
            ClearLine(_bottomLine, _neutralColor);
        }
        RenderTransactions(shown);
        Show(_closeButton, true);
        if (onFaceShown)
            onFaceShown();
    };
    if (_cardAnimator)
        _cardAnimator->Flip(std::move(outcomeStep));
    else
        outcomeStep();
}

void CardPopup::ThrowAway()
{
    Show(_closeButton, false);
    Show(_yesButton, false);
    Show(_noButton, false);
    SetShowing(false);
    if (_cardAnimator)
        _cardAnimator->ThrowAwayDefault();
    _pendingHide.Stop();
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
    _cardAnimator->PrepareHiddenStatePopup();
    _cardAnimator->ShowSlidePop(
        true, [this, faceStep = std::move(faceStep)]() mutable { _cardAnimator->Flip(std::move(faceStep)); });
}

void CardPopup::ShowFace(const BaseCard& card)
{
    const QColor color = GetCardBackgroundColor(&card);
    _faceUp = true;
    SetCardColor(color);
    emit CardColorChanged();
    ClearLine(_topLine, color);
    ClearLine(_bottomLine, color);
    Set(_descriptionText, "text", CardDescriptionLocalizer::Localize(card.description));
}

void CardPopup::RenderTransactions(std::span<const ResolvedTransaction> lines)
{
    Set(_topLine, "text", QString());
    Set(_bottomLine, "text", QString());
    const TxEntry a = lines.size() > 0 ? TxEntry::FromTuple(lines[0]) : TxEntry::None;
    const TxEntry b = lines.size() > 1 ? TxEntry::FromTuple(lines[1]) : TxEntry::None;
    const auto [first, second] = TransactionOrdering::Order(a, b);
    if (!first.IsEmpty())
        DrawLine(_topLine, first);
    if (!second.IsEmpty())
        DrawLine(_bottomLine, second);
    _shownLines.assign(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 2));
    emit LinesShown();
}

void CardPopup::ShowPicture(const QString& sprite)
{
    if (!_cardPicture)
        return;
    _cardPicture->setProperty("asset", sprite.isEmpty() ? QString() : "cards/" + sprite);
    _cardPicture->setVisible(!sprite.isEmpty());
}

void CardPopup::SetChoiceButtons(bool interactable)
{
    Set(_yesButton, "interactable", interactable);
    Set(_noButton, "interactable", interactable);
}

void CardPopup::Hide()
{
    Show(_closeButton, false);
    SetShowing(false);
    if (!_popupWindow)
        return;
    Tween::Kill(_popupWindow);
    Tween::To(_popupWindow, "opacity", 0, kCloseFade)
        .OnComplete([window = _popupWindow] {
            if (window)
                window->setVisible(false);
        })
        .Play(_popupWindow);
}

void CardPopup::SetCardColor(const QColor& color)
{
    if (std::exchange(_cardColor, color) != color)
        emit CardColorChanged();
}

void CardPopup::SetShowing(bool isShowing)
{
    if (std::exchange(_isShowing, isShowing) != isShowing)
        emit IsShowingChanged();
}

} // namespace brimlet
