// One played card in a player's history: when it came, the total equity right after it, its first two lines in the
// order the card gave them, and the text that the card showed.

#pragma once

#include "study/accounting/StatementEntry.h"

#include <optional>

namespace brimlet {

struct TransactionStatement {
    bool operator==(const TransactionStatement&) const = default;

    int RoundNumber = 1; ///< The card's place in the history, from 1.
    int Year = 1;        ///< From 1.
    int EquitySnapshot = 0;
    std::optional<StatementEntry> Top;    ///< The card's first line; absent when it had none.
    std::optional<StatementEntry> Bottom; ///< The card's second line; absent when it had fewer than two.
    QString Story;                        ///< The description shown, already in the player's language.
};

} // namespace brimlet
