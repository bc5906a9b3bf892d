// Which of a card's two lines is shown on top. Every view of a pair of lines asks this, so that the pop-up, the
// statement history and the quiz's reveal agree: money coming into the assets first, then the larger amount.

#pragma once

#include "study/accounting/TxEntry.h"

#include <utility>

namespace brimlet {

struct TransactionOrdering {
    /// `a` is the line given first. An empty line becomes TxEntry::None and keeps its place.
    static std::pair<TxEntry, TxEntry> Order(const TxEntry& a, const TxEntry& b);
};

} // namespace brimlet
