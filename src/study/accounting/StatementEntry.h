// One line of a played card as the statement history keeps it, and the saved game stores it.

#pragma once

#include "foundation/config/Enumerations.h"

#include <QString>

namespace brimlet {

struct StatementEntry {
    bool IsEmpty() const { return Label.isEmpty(); }

    bool operator==(const StatementEntry&) const = default;

    QString Label;
    int Value = 0;
    AccountCategory Category = AccountCategory::Cash;
    AccountGroup Group = AccountGroup::Revenue;
};

} // namespace brimlet
