/*
 * Copies lines from a resolved card or the statement history into TxEntry values, with their signs
 * unchanged.
 */
#include "study/accounting/TxEntry.h"

#include "study/accounting/StatementEntry.h"
#include "study/cards/CardTransaction.h"

namespace brimlet {

TxEntry TxEntry::FromTuple(const ResolvedTransaction& line)
{
    // Follows the member order of TxEntry, label first; ResolvedTransaction begins with the
    // category.
    return {line.label, line.amount, line.category, line.group};
}

TxEntry TxEntry::FromStatementEntry(const std::optional<StatementEntry>& entry)
{
    if (!entry || entry->IsEmpty())
        return None;
    return {entry->Label, entry->Value, entry->Category, entry->Group};
}

} // namespace brimlet
