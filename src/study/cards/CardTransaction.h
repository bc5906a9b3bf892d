// One line of a card: the account that it moves and the direction, before and after the amount is known.

#pragma once

#include "foundation/config/Enumerations.h"

#include <QString>

namespace brimlet {

struct ResolvedTransaction {
    AccountCategory category = AccountCategory::Cash;
    QString label;
    AccountGroup group = AccountGroup::Revenue;
    int amount = 0;

    bool operator==(const ResolvedTransaction&) const = default;
};

struct CardTransaction {
    AccountCategory category = AccountCategory::Cash;
    QString label; ///< In English; translated when it is shown.
    AccountGroup group = AccountGroup::Revenue;
    bool isPositive = false;

    ResolvedTransaction Resolve(int amount) const { return {category, label, group, isPositive ? amount : -amount}; }
};

} // namespace brimlet
