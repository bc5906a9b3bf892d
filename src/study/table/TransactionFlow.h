// Which mark of a table shows where a card moved money: the arrow between the two groups of its lines, or the point of
// its one group. The Study table and the quiz's board choose it alike.

#pragma once

#include "foundation/config/Enumerations.h"

#include <optional>
#include <span>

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

} // namespace brimlet
