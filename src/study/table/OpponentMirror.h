// The books of the other players as this device has seen them: every line of their cards and of their choices, and
// the closing of each of their years. Nothing compares them with the opponents' own books; they agree because every
// change of those books is sent here.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/net/Wire.h"
#include "study/cards/CardTransaction.h"

#include <QString>

#include <map>
#include <span>
#include <vector>

namespace brimlet {

class OpponentMirror {
public:
    struct Account {
        AccountCategory category;
        QString label; ///< As the card gave it, not localized: the latest line's.
        int amount = 0;
        AccountGroup group;
    };
    /// In the order in which the accounts first appeared.
    using Books = std::vector<Account>;

    struct Totals {
        qint64 revenue = 0;
        qint64 assets = 0;
        qint64 expenses = 0;
        qint64 liabilities = 0;
        qint64 equity = 0; ///< The accumulated profit of closed years included.

        qint64 TotalEquity() const { return revenue - expenses + equity; }
    };

    void Accumulate(net::ClientId opponent, std::span<const ResolvedTransaction> lines);
    /// The opponent closed a year with this result: interest on an overdraft leaves its cash as its own closing
    /// charged it, revenue and expenses go, and the result joins the accumulated profit.
    void CloseYear(net::ClientId opponent, int profit);
    /// The opponent came back under another client id.
    void Follow(net::ClientId previous, net::ClientId current);
    void Forget(net::ClientId opponent) { _books.erase(opponent); }
    void Clear() { _books.clear(); }

    /// Empty for an opponent never seen.
    const Books& Of(net::ClientId opponent) const;
    Totals TotalsOf(net::ClientId opponent) const;
    /// The lines that build these books from nothing.
    std::vector<ResolvedTransaction> AsLines(net::ClientId opponent) const;

private:
    Account& AccountOf(Books& books, AccountCategory category, AccountGroup group);

    std::map<net::ClientId, Books> _books;
};

} // namespace brimlet
