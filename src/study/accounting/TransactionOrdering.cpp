/*
 * Puts a card's two lines in display order, deciding first by emptiness, then by the assets group,
 * then by sign and size.
 */
#include "study/accounting/TransactionOrdering.h"

#include <cstdlib>

namespace brimlet {
namespace {

bool IsOutflow(const TxEntry& entry)
{
    return entry.Value > 0;
}

bool IsInflow(const TxEntry& entry)
{
    return entry.Value < 0;
}

// Without overflow, even for the smallest amount.
long long Size(const TxEntry& entry)
{
    return std::llabs(entry.Value);
}

} // namespace

std::pair<TxEntry, TxEntry> TransactionOrdering::Order(const TxEntry& a, const TxEntry& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return {a.IsEmpty() ? TxEntry::None : a, b.IsEmpty() ? TxEntry::None : b};

    const bool aIsAsset = a.Group == AccountGroup::Assets;
    const bool bIsAsset = b.Group == AccountGroup::Assets;
    if (aIsAsset != bIsAsset) {
        const TxEntry& asset = aIsAsset ? a : b;
        const TxEntry& other = aIsAsset ? b : a;
        // An asset line of +500 goes above its partner; one of -500, or of 0, goes below it,
        // whichever was given first.
        return asset.Value > 0 ? std::pair(asset, other) : std::pair(other, asset);
    }

    if (IsOutflow(a) && IsInflow(b))
        return {a, b};
    if (IsInflow(a) && IsOutflow(b))
        return {b, a};
    // Reached by two lines of like sign or with a 0 among them: 300 and 800 swap, while equal
    // sizes keep the given order.
    return Size(b) > Size(a) ? std::pair(b, a) : std::pair(a, b);
}

} // namespace brimlet
