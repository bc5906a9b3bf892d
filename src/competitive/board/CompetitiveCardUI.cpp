/*
 * Draws a quiz round's card by writing properties of the scene items that `ui` points to. A round
 * runs from ShowBlankCard through ShowDescriptionOnly, with picks coloured by PreviewGroupColor,
 * to ShowReveal. The transaction lines arrive with the description, wait in _roundTxs and are
 * drawn only at the reveal. Both turning faces go through AtHalfTurn, so their changes may come
 * after the call has returned.
 */
#include "competitive/board/CompetitiveCardUI.h"

#include "competitive/board/CompetitiveUIBasic.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/TextLocalizers.h"
#include "foundation/ui/AccountColorPalette.h"
#include "platform/engine/Items.h"
#include "platform/engine/Tween.h"
#include "study/accounting/TransactionOrdering.h"
#include "study/cards/BaseCard.h"
#include "study/table/UICardAnimator.h"

#include <QLocale>
#include <QVariant>

namespace brimlet {

namespace {

// `otherwise` stands in both for a missing group and for a missing palette.
QColor GroupColor(std::optional<AccountGroup> group, const QColor& otherwise)
{
    const AccountColorPalette* palette = AccountColorPalette::Instance();
    return group && palette ? palette->GetBackground(group) : otherwise;
}

} // namespace

// Without an animator the face is set before this returns; with one it is left to Flip. A face
// must therefore own what it captures and check `ui` again.
void CompetitiveCardUI::AtHalfTurn(std::function<void()> face)
{
    if (ui && ui->cardAnimator)
        ui->cardAnimator->Flip(std::move(face));
    else
        face();
}

void CompetitiveCardUI::ShowBlankCard()
{
    // Dropped here so that a reveal with no description before it cannot show the last round's
    // amounts.
    _roundTxs.clear();
    ResetCardVisuals();
    if (!ui)
        return;
    SetVisible(ui->popupWindow, true);
    if (ui->cardAnimator) {
        ui->cardAnimator->PrepareHiddenStatePopup();
        ui->cardAnimator->ShowSlidePop(true);
    }
}

void CompetitiveCardUI::ResetCardVisuals()
{
    if (!ui)
        return;
    ui->ClearAllGridEntries();
    // A count still running from the last reveal would write its number over the emptied text, so
    // it is stopped first.
    for (QQuickItem* text : {ui->popupTopTransactionText, ui->popupBottomTransactionText}) {
        if (text)
            Tween::Kill(text);
    }
    SetProperty(ui->popupDescriptionText, "text", QString());
    SetProperty(ui->popupTopTransactionText, "text", QString());
    SetProperty(ui->popupBottomTransactionText, "text", QString());
    SetProperty(ui->topImage, "color", blankCardBackgroundToken);
    SetProperty(ui->bottomImage, "color", blankCardBackgroundToken);
    SetVisible(ui->topImageIcon, false);
    SetVisible(ui->bottomImageIcon, false);
    SetVisible(ui->funnySprite, false);
}

void CompetitiveCardUI::ShowDescriptionOnly(const BaseCard& card, std::span<const ResolvedTransaction> lines)
{
    // Copied at once, since the span does not own its lines and the reveal comes later.
    _roundTxs.assign(lines.begin(), lines.end());
    // The face takes copies because `card` is only a reference and may be gone when the turn is
    // halfway.
    AtHalfTurn([this, description = card.description, sprite = card.sprite] {
        if (!ui)
            return;
        SetProperty(ui->popupDescriptionText, "text", CardDescriptionLocalizer::Localize(description));
        for (QQuickItem* text : {ui->popupTopTransactionText, ui->popupBottomTransactionText}) {
            if (text)
                Tween::Kill(text);
            SetProperty(text, "text", QStringLiteral("?"));
        }
        SetProperty(ui->topImage, "color", hiddenCardBackgroundToken);
        SetProperty(ui->bottomImage, "color", hiddenCardBackgroundToken);
        SetVisible(ui->topImageIcon, false);
        SetVisible(ui->bottomImageIcon, false);
        // The asset is set while the picture stays hidden; ShowReveal reads it back, and an empty
        // one means that the card has no picture.
        SetProperty(ui->funnySprite, "asset", sprite.isEmpty() ? QString() : "cards/" + sprite);
        SetVisible(ui->funnySprite, false);
    });
}

void CompetitiveCardUI::PreviewGroupColor(AccountGroup group, bool isPositive, bool isTop)
{
    if (!ui)
        return;
    QQuickItem* half = isTop ? ui->topImage : ui->bottomImage;
    QQuickItem* icon = isTop ? ui->topImageIcon : ui->bottomImageIcon;
    SetProperty(half, "color", GroupColor(group, hiddenCardBackgroundToken));
    SetProperty(icon, "name", isPositive ? ui->plusSprite : ui->minusSprite);
    SetVisible(icon, true);
}

void CompetitiveCardUI::ShowReveal(std::optional<AccountGroup> correctPos, std::optional<AccountGroup> correctNeg)
{
    AtHalfTurn([this, correctPos, correctNeg] {
        if (!ui)
            return;
        SetProperty(ui->topImage, "color", GroupColor(correctPos, hiddenCardBackgroundToken));
        SetProperty(ui->bottomImage, "color", GroupColor(correctNeg, hiddenCardBackgroundToken));
        if (ui->funnySprite)
            SetVisible(ui->funnySprite, !ui->funnySprite->property("asset").toString().isEmpty());
        // Without lines the halves keep the solution's colours, and no amount, account or flow is
        // drawn.
        if (_roundTxs.empty())
            return;
        RenderTransactionLines(_roundTxs);
        // The flow gets the groups in the order of _roundTxs, not in the top and bottom order that
        // RenderTransactionLines works out.
        std::vector<AccountGroup> groups;
        for (const ResolvedTransaction& line : _roundTxs) {
            ui->AddOrUpdateEntry(line.category, line.label, line.amount, line.group);
            groups.push_back(line.group);
        }
        ui->ShowTransactionFlow(groups);
    });
}

void CompetitiveCardUI::RenderTransactionLines(std::span<const ResolvedTransaction> lines)
{
    // A line that is not there becomes TxEntry::None, and an empty entry leaves its half as it
    // was, with the "?" of the description. Lines after the second get no place on the card.
    const TxEntry a = !lines.empty() ? TxEntry::FromTuple(lines[0]) : TxEntry::None;
    const TxEntry b = lines.size() > 1 ? TxEntry::FromTuple(lines[1]) : TxEntry::None;
    const auto [top, bottom] = TransactionOrdering::Order(a, b);
    if (!top.IsEmpty())
        RenderLine(top, ui->popupTopTransactionText, ui->topImageIcon, ui->plusSprite, ui->minusSprite);
    if (!bottom.IsEmpty())
        RenderLine(bottom, ui->popupBottomTransactionText, ui->bottomImageIcon, ui->plusSprite, ui->minusSprite);
}

void CompetitiveCardUI::RenderLine(const TxEntry& tx, QQuickItem* text, QQuickItem* icon, const QString& plus,
                                   const QString& minus)
{
    // The sign shows only in the icon, with zero as a plus: -250 gets the minus icon and a count
    // from 0 to 250.
    SetProperty(icon, "name", tx.Value < 0 ? minus : plus);
    SetVisible(icon, true);
    if (!text)
        return;
    const QString label = CardLabelLocalizer::Localize(tx.Label);
    Tween::Kill(text);
    // Widened before std::abs so that -2147483648 has a magnitude, 2147483648, which is then
    // capped at INT_MAX, 2147483647, for the int counter.
    Tween::Count(0, static_cast<int>(std::min<qint64>(std::abs(qint64{tx.Value}), INT_MAX)), kLineCountDuration,
                 [text = QPointer(text), label](int count) {
                     if (text)
                         // Counted as numbers read in the game's language, thousands separator included.
                         text->setProperty("text",
                                           QStringLiteral("%1: %2").arg(
                                               label, QLocale(LocalizationManager::CurrentLocale()).toString(count)));
                 })
        .Ease(QEasingCurve::OutQuad)
        .Play(text);
}

void CompetitiveCardUI::HideCard()
{
    if (ui && ui->cardAnimator)
        ui->cardAnimator->HideFade(true);
}

void CompetitiveCardUI::HideCardImmediately()
{
    if (ui)
        SetVisible(ui->popupWindow, false);
}

void CompetitiveCardUI::ShowCardImmediately()
{
    if (ui)
        SetVisible(ui->popupWindow, true);
}

bool CompetitiveCardUI::IsCardShown() const
{
    return ui && ui->popupWindow && ui->popupWindow->isVisible();
}

} // namespace brimlet
