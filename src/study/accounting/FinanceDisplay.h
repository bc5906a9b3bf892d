// Where a player's books show themselves: the table view implements it, tests and simulations may leave it out.

#pragma once

#include "foundation/config/Enumerations.h"

#include <QString>

namespace brimlet {

class FinanceDisplay {
public:
    virtual ~FinanceDisplay() = default;

    /// An account has a new total. `label` is already in the player's language.
    virtual void AddOrUpdateEntry(AccountCategory category, const QString& label, int value, AccountGroup group) = 0;
};

} // namespace brimlet
