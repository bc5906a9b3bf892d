#include "study/table/TransactionFlow.h"

#include <algorithm>
#include <vector>

namespace brimlet {

FlowMark ChooseFlow(std::span<const AccountGroup> groups)
{
    std::vector<AccountGroup> distinct;
    for (const AccountGroup group : groups) {
        if (std::ranges::find(distinct, group) == distinct.end())
            distinct.push_back(group);
    }
    if (distinct.size() == 1)
        return {FlowArrow::None, distinct.front()};
    if (distinct.size() != 2 || std::ranges::find(distinct, AccountGroup::Assets) == distinct.end())
        return {};

    switch (distinct[0] == AccountGroup::Assets ? distinct[1] : distinct[0]) {
    case AccountGroup::Expenses: return {FlowArrow::ExpensesToAssets, std::nullopt};
    case AccountGroup::Revenue: return {FlowArrow::AssetsToRevenue, std::nullopt};
    case AccountGroup::Liabilities: return {FlowArrow::AssetsToLiabilities, std::nullopt};
    case AccountGroup::Equity: return {FlowArrow::AssetsToEquity, std::nullopt};
    case AccountGroup::Assets: break;
    }
    return {};
}

} // namespace brimlet
