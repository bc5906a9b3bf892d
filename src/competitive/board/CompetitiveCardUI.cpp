#include "competitive/board/CompetitiveCardUI.h"

#include "competitive/board/CompetitiveUIBasic.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/TextLocalizers.h"
#include "foundation/ui/AccountColorPalette.h"
#include "platform/engine/Tween.h"
#include "study/accounting/TransactionOrdering.h"
#include "study/cards/BaseCard.h"
#include "study/table/UICardAnimator.h"

#include <QLocale>
#include <QVariant>

namespace brimlet {

namespace {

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

QColor GroupColor(std::optional<AccountGroup> group, const QColor& otherwise)
{
    const AccountColorPalette* palette = AccountColorPalette::Instance();
    return group && palette ? palette->GetBackground(group) : otherwise;
}

} // namespace

void CompetitiveCardUI::AtHalfTurn(std::function<void()> face)
{
    if (ui && ui->cardAnimator)
        ui->cardAnimator->Flip(std::move(face));
    else
        face();
}

void CompetitiveCardUI::ShowBlankCard()
{
    _roundTxs.clear();
    ResetCardVisuals();
    if (!ui)
        return;
    Show(ui->popupWindow, true);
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
    for (QQuickItem* text : {ui->popupTopTransactionText, ui->popupBottomTransactionText}) {
        if (text)
            Tween::Kill(text);
    }
    Set(ui->popupDescriptionText, "text", QString());
    Set(ui->popupTopTransactionText, "text", QString());
    Set(ui->popupBottomTransactionText, "text", QString());
    Set(ui->topImage, "color", blankCardBackgroundToken);
    Set(ui->bottomImage, "color", blankCardBackgroundToken);
    Show(ui->topImageIcon, false);
    Show(ui->bottomImageIcon, false);
    Show(ui->funnySprite, false);
}

void CompetitiveCardUI::ShowDescriptionOnly(const BaseCard& card, std::span<const ResolvedTransaction> lines)
{
    _roundTxs.assign(lines.begin(), lines.end());
    AtHalfTurn([this, description = card.description, sprite = card.sprite] {
        if (!ui)
            return;
        Set(ui->popupDescriptionText, "text", CardDescriptionLocalizer::Localize(description));
        for (QQuickItem* text : {ui->popupTopTransactionText, ui->popupBottomTransactionText}) {
            if (text)
                Tween::Kill(text);
            Set(text, "text", QStringLiteral("?"));
        }
        Set(ui->topImage, "color", hiddenCardBackgroundToken);
        Set(ui->bottomImage, "color", hiddenCardBackgroundToken);
        Show(ui->topImageIcon, false);
        Show(ui->bottomImageIcon, false);
        Set(ui->funnySprite, "asset", sprite.isEmpty() ? QString() : "cards/" + sprite);
        Show(ui->funnySprite, false);
    });
}

void CompetitiveCardUI::PreviewGroupColor(AccountGroup group, bool isPositive, bool isTop)
{
    if (!ui)
        return;
    QQuickItem* half = isTop ? ui->topImage : ui->bottomImage;
    QQuickItem* icon = isTop ? ui->topImageIcon : ui->bottomImageIcon;
    Set(half, "color", GroupColor(group, hiddenCardBackgroundToken));
    Set(icon, "name", isPositive ? ui->plusSprite : ui->minusSprite);
    Show(icon, true);
}

void CompetitiveCardUI::ShowReveal(std::optional<AccountGroup> correctPos, std::optional<AccountGroup> correctNeg)
{
    AtHalfTurn([this, correctPos, correctNeg] {
        if (!ui)
            return;
        Set(ui->topImage, "color", GroupColor(correctPos, hiddenCardBackgroundToken));
        Set(ui->bottomImage, "color", GroupColor(correctNeg, hiddenCardBackgroundToken));
        if (ui->funnySprite)
            Show(ui->funnySprite, !ui->funnySprite->property("asset").toString().isEmpty());
        if (_roundTxs.empty())
            return;
        RenderTransactionLines(_roundTxs);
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
    const TxEntry a = lines.size() > 0 ? TxEntry::FromTuple(lines[0]) : TxEntry::None;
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
    Set(icon, "name", tx.Value < 0 ? minus : plus);
    Show(icon, true);
    if (!text)
        return;
    const QString label = CardLabelLocalizer::Localize(tx.Label);
    Tween::Kill(text);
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
        Show(ui->popupWindow, false);
}

} // namespace brimlet
