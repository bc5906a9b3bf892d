/*
 * Fills the card pop-up and the five account grids of the quiz's table, and pulses the mark of a
 * card's money flow. A value comes in through AddOrUpdateEntry, which picks the group's map and
 * grid, finds or makes the row and hands it the number; a row that reaches zero is taken out of
 * its map by signal. ShowCardPopup clears the pop-up before it writes the new card, and reads the
 * pending lines from localPlayer, which OnStart has to find first.
 */
#include "competitive/board/CompetitiveUIBasic.h"

#include "foundation/localization/TextLocalizers.h"
#include "foundation/ui/AccountColorPalette.h"
#include "foundation/ui/NumberAnimator.h"
#include "platform/engine/Items.h"
#include "platform/engine/Template.h"
#include "platform/engine/Tween.h"
#include "study/accounting/TransactionOrdering.h"
#include "study/cards/RandomCard.h"
#include "study/player/Player.h"
#include "study/table/CardPopup.h"
#include "study/table/TransactionEntry.h"
#include "study/table/UICardAnimator.h"

#include <QVariant>

namespace brimlet {

void CompetitiveUIBasic::OnCreate()
{
    Marks().HideAll();
}

void CompetitiveUIBasic::OnStart()
{
    QQuickItem* root = Item();
    while (root && root->parentItem())
        root = root->parentItem();
    // localPlayer stays null when there is no item or no Player below it; ShowCardPopup then shows
    // the description without lines.
    if (root)
        localPlayer = root->findChild<Player*>();
}

CompetitiveUIBasic::Entries* CompetitiveUIBasic::MapOf(AccountGroup group)
{
    switch (group) {
    case AccountGroup::Revenue: return &_revenueEntries;
    case AccountGroup::Assets: return &_assetEntries;
    case AccountGroup::Expenses: return &_expenseEntries;
    case AccountGroup::Liabilities: return &_liabilityEntries;
    case AccountGroup::Equity: return &_equityEntries;
    }
    // Reached for a value outside the five groups. AddOrUpdateEntry and GetDict both test for this
    // null.
    return nullptr;
}

const CompetitiveUIBasic::Entries& CompetitiveUIBasic::GetDict(AccountGroup group) const
{
    // One shared empty map, so that a reference can be returned even for a value that is no group.
    static const Entries none;
    // The cast lets this const getter reuse MapOf's switch; the map is only read here.
    const Entries* entries = const_cast<CompetitiveUIBasic*>(this)->MapOf(group);
    return entries ? *entries : none;
}

QQuickItem* CompetitiveUIBasic::GetGrid(AccountGroup group) const
{
    switch (group) {
    case AccountGroup::Revenue: return revenueGrid;
    case AccountGroup::Assets: return assetsGrid;
    case AccountGroup::Expenses: return expensesGrid;
    case AccountGroup::Liabilities: return liabilitiesGrid;
    case AccountGroup::Equity: return equityGrid;
    }
    return nullptr;
}

void CompetitiveUIBasic::AddOrUpdateEntry(AccountCategory category, const QString& label, int value, AccountGroup group)
{
    const QString shown = CardLabelLocalizer::Localize(label);
    Entries* entries = MapOf(group);
    QQuickItem* grid = GetGrid(group);
    if (!entries || !grid)
        return;

    TransactionEntry* entry = nullptr;
    if (const auto found = entries->find(category); found != entries->end())
        entry = found->second;
    if (!entry) {
        QQuickItem* row = Instantiate(_entryTemplate, grid, this);
        entry = row ? row->findChild<TransactionEntry*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!entry)
            return;
        // A new row starts at 0 and then takes the same UpdateValue call as an old one, so a first
        // value of 300 arrives as a change from 0 to 300.
        entry->Setup(category, shown, 0);
        connect(entry, &TransactionEntry::OnZeroReached, this, [this, group](TransactionEntry* gone) {
            Entries* map = MapOf(group);
            const auto found = map->find(gone->Category());
            // The pointer is compared as well as the category: after a clear, a newer row may
            // stand under the same category, and a late signal from the old row must not remove
            // it.
            if (found != map->end() && found->second == gone)
                map->erase(found);
        });
        (*entries)[category] = entry;
    }
    entry->UpdateValue(value);
}

void CompetitiveUIBasic::OnTransactionApplied(AccountCategory category, const QString& label, int value,
                                              AccountGroup group, int newValue)
{
    (void)value;
    // Passes newValue and not value, because AddOrUpdateEntry takes the figure that the row should
    // end at.
    AddOrUpdateEntry(category, label, newValue, group);
}

FlowMarks CompetitiveUIBasic::Marks() const
{
    // The braces fill FlowMarks by position, so this order has to follow the order that FlowMarks
    // expects.
    return {expensesToAssetsImage, assetsToRevenueImage,  assetsToLiabilitiesImage,
            assetsToEquityImage,   revenuePointImage,     assetsPointImage,
            expensesPointImage,    liabilitiesPointImage, equityPointImage};
}

void CompetitiveUIBasic::ShowTransactionFlow(std::span<const AccountGroup> groups)
{
    Marks().HideAll();
    PulseMark(Marks().ItemOf(ChooseFlow(groups)), kPulseHalf, kPulseLoops);
}

void CompetitiveUIBasic::ClearGroup(Entries& entries)
{
    // The map is emptied before its rows are destroyed. A zero signal raised meanwhile finds no
    // entry to erase, and the loop walks a copy that the handler can't change.
    for (const auto& [category, entry] : std::exchange(entries, {})) {
        if (!entry)
            continue;
        if (QQuickItem* row = entry->Item())
            row->setVisible(false);
        entry->DestroyItem();
    }
}

void CompetitiveUIBasic::ClearAllGridEntries()
{
    for (Entries* entries : {&_revenueEntries, &_assetEntries, &_expenseEntries, &_liabilityEntries, &_equityEntries})
        ClearGroup(*entries);
    Marks().HideAll();
}

void CompetitiveUIBasic::ResetPopup()
{
    SetProperty(popupDescriptionText, "text", QString());
    for (QQuickItem* text : {popupTopTransactionText, popupBottomTransactionText}) {
        // A tween still running on the text could write into it again after it is emptied.
        if (text)
            Tween::Kill(text);
        SetProperty(text, "text", QString());
    }
    SetVisible(topImageIcon, false);
    SetVisible(bottomImageIcon, false);
}

void CompetitiveUIBasic::ShowCardPopup(const BaseCard& card)
{
    ResetPopup();
    SetVisible(popupWindow, true);
    SetProperty(popupDescriptionText, "text", CardDescriptionLocalizer::Localize(card.description));
    // Other kinds of card keep the blank lines and hidden icons that ResetPopup left.
    if (dynamic_cast<const RandomCard*>(&card) && localPlayer)
        RenderTransactions(localPlayer->PendingTransactions());
}

void CompetitiveUIBasic::RenderTransactions(std::span<const ResolvedTransaction> lines)
{
    // A missing line becomes TxEntry::None, so Order gets two entries even for a card with one
    // line or none. Order's result, not the list's order, decides which line stands on top; empty
    // entries are skipped below and their half keeps its colour.
    const TxEntry a = !lines.empty() ? TxEntry::FromTuple(lines[0]) : TxEntry::None;
    const TxEntry b = lines.size() > 1 ? TxEntry::FromTuple(lines[1]) : TxEntry::None;
    const auto [top, bottom] = TransactionOrdering::Order(a, b);
    const auto line = [](const TxEntry& entry) {
        return ResolvedTransaction{entry.Category, entry.Label, entry.Group, entry.Value};
    };
    if (!top.IsEmpty())
        RenderLine(line(top), popupTopTransactionText, topImageIcon, topImage);
    if (!bottom.IsEmpty())
        RenderLine(line(bottom), popupBottomTransactionText, bottomImageIcon, bottomImage);
}

void CompetitiveUIBasic::RenderLine(const ResolvedTransaction& line, QQuickItem* text, QQuickItem* icon,
                                    QQuickItem* half)
{
    SetProperty(text, "text", CardPopup::LineText(CardLabelLocalizer::Localize(line.label), line.amount));
    // An amount of 0 gets the plus sign.
    SetProperty(icon, "name", line.amount < 0 ? minusSprite : plusSprite);
    SetVisible(icon, true);
    if (const AccountColorPalette* palette = AccountColorPalette::Instance())
        SetProperty(half, "color", palette->GetBackground(line.group));
}

void CompetitiveUIBasic::AnimateText(QQuickItem* text, int newValue)
{
    if (!text)
        return;
    const int from = _lastValues.value(text, newValue);
    Tween::Kill(text);
    NumberAnimator::AnimateNumber(text, from, newValue, kTextCountDuration);
    _lastValues[text] = newValue;
}

} // namespace brimlet
