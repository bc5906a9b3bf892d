// One transaction line held as a value: what the views order and show of a played card.

#pragma once

#include "foundation/config/Enumerations.h"

#include <QString>

#include <optional>

namespace brimlet {

struct ResolvedTransaction;
struct StatementEntry;

struct TxEntry {
    /// No label, no amount: the account Cash in the group Revenue.
    static const TxEntry None;

    static TxEntry FromTuple(const ResolvedTransaction& line);
    /// None for an absent entry or one without a label.
    static TxEntry FromStatementEntry(const std::optional<StatementEntry>& entry);

    /// Decided by the label alone: a labelled line of 0 is not empty.
    bool IsEmpty() const { return Label.isEmpty(); }

    bool operator==(const TxEntry&) const = default;

    QString Label; ///< As stored; the views translate it when they show it.
    int Value = 0;
    AccountCategory Category = AccountCategory::Cash;
    AccountGroup Group = AccountGroup::Revenue;
};

inline const TxEntry TxEntry::None{};

} // namespace brimlet
