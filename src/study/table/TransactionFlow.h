// Which mark of a table shows where a card moved money: the arrow between the two groups of its lines, or the point of
// its one group. The Study table and the quiz's board choose it, and pulse it, alike.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/engine/Time.h"

#include <optional>
#include <span>
#include <vector>

class QQuickItem;

namespace brimlet {

enum class FlowArrow { None, ExpensesToAssets, AssetsToRevenue, AssetsToLiabilities, AssetsToEquity };

struct FlowMark {
    FlowArrow arrow = FlowArrow::None;
    std::optional<AccountGroup> point;

    bool operator==(const FlowMark&) const = default;
};

/// Over the distinct groups of `groups`: one group gives its point; two give the arrow between them when the assets are
/// one of them; anything else gives no mark.
FlowMark ChooseFlow(std::span<const AccountGroup> groups);

/// The items of a table that show the marks; any may be missing.
struct FlowMarks {
    QQuickItem* expensesToAssets = nullptr;
    QQuickItem* assetsToRevenue = nullptr;
    QQuickItem* assetsToLiabilities = nullptr;
    QQuickItem* assetsToEquity = nullptr;
    QQuickItem* revenuePoint = nullptr;
    QQuickItem* assetsPoint = nullptr;
    QQuickItem* expensesPoint = nullptr;
    QQuickItem* liabilitiesPoint = nullptr;
    QQuickItem* equityPoint = nullptr;

    /// The item that shows `mark`, or null.
    QQuickItem* ItemOf(const FlowMark& mark) const;
    std::vector<QQuickItem*> All() const;
    /// Stops every pulse, and hides every mark at its own size.
    void HideAll() const;
};

/// Shows the mark and lets it swell and shrink back `loops` times, `half` each way.
void PulseMark(QQuickItem* mark, Seconds half, int loops);

} // namespace brimlet
