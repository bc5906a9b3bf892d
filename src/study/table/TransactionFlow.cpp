/*
 * Turns the account groups of a card into at most one mark, and a mark into the item that draws
 * it. ChooseFlow fills either the arrow or the point, ItemOf looks up the matching item, and
 * PulseMark animates it. Pulses play on the mark's own item, so HideAll and a new PulseMark can
 * stop an earlier one without keeping a handle.
 */
#include "study/table/TransactionFlow.h"

#include "platform/engine/Tween.h"

#include <QQuickItem>

#include <algorithm>

namespace brimlet {

FlowMark ChooseFlow(std::span<const AccountGroup> groups)
{
    // Repeats and order don't matter: Expenses, Assets, Expenses leaves two distinct groups and
    // gives ExpensesToAssets, as Assets, Expenses would. An empty span leaves none and gives an
    // empty mark.
    std::vector<AccountGroup> distinct;
    for (const AccountGroup group : groups) {
        if (std::ranges::find(distinct, group) == distinct.end())
            distinct.push_back(group);
    }
    if (distinct.size() == 1)
        return {FlowArrow::None, distinct.front()};
    if (distinct.size() != 2 || std::ranges::find(distinct, AccountGroup::Assets) == distinct.end())
        return {};

    // One of the two groups is known to be Assets here, so the other one alone picks the arrow.
    switch (distinct[0] == AccountGroup::Assets ? distinct[1] : distinct[0]) {
    case AccountGroup::Expenses: return {FlowArrow::ExpensesToAssets, std::nullopt};
    case AccountGroup::Revenue: return {FlowArrow::AssetsToRevenue, std::nullopt};
    case AccountGroup::Liabilities: return {FlowArrow::AssetsToLiabilities, std::nullopt};
    case AccountGroup::Equity: return {FlowArrow::AssetsToEquity, std::nullopt};
    case AccountGroup::Assets: break;
    }
    return {};
}

QQuickItem* FlowMarks::ItemOf(const FlowMark& mark) const
{
    // A point wins over an arrow when a mark carries both.
    if (mark.point) {
        switch (*mark.point) {
        case AccountGroup::Revenue: return revenuePoint;
        case AccountGroup::Assets: return assetsPoint;
        case AccountGroup::Expenses: return expensesPoint;
        case AccountGroup::Liabilities: return liabilitiesPoint;
        case AccountGroup::Equity: return equityPoint;
        }
        return nullptr;
    }
    switch (mark.arrow) {
    case FlowArrow::ExpensesToAssets: return expensesToAssets;
    case FlowArrow::AssetsToRevenue: return assetsToRevenue;
    case FlowArrow::AssetsToLiabilities: return assetsToLiabilities;
    case FlowArrow::AssetsToEquity: return assetsToEquity;
    case FlowArrow::None: break;
    }
    return nullptr;
}

std::vector<QQuickItem*> FlowMarks::All() const
{
    return {expensesToAssets, assetsToRevenue, assetsToLiabilities, assetsToEquity, revenuePoint,
            assetsPoint,      expensesPoint,   liabilitiesPoint,    equityPoint};
}

void FlowMarks::HideAll() const
{
    for (QQuickItem* mark : All()) {
        if (!mark)
            continue;
        // The pulse is stopped before the scale is reset, or its next step would overwrite the 1.
        Tween::Kill(mark);
        mark->setVisible(false);
        mark->setScale(1);
    }
}

void PulseMark(QQuickItem* mark, Seconds half, int loops)
{
    if (!mark)
        return;
    Tween::Kill(mark);
    mark->setVisible(true);
    // A mark caught in mid-swell goes back to its own size first, so repeated pulses don't start
    // from an enlarged scale.
    mark->setScale(1);
    Tween::To(mark, "scale", 1.1, half)
        .Ease(QEasingCurve::InOutSine)
        .Loops(loops, Tween::Loop::BackAndForth)
        .Play(mark);
}

} // namespace brimlet
