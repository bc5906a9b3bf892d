#include "study/table/OpponentMirror.h"

#include "study/accounting/Money.h"
#include "study/player/Player.h"

#include <algorithm>

namespace brimlet {

OpponentMirror::Account& OpponentMirror::AccountOf(Books& books, AccountCategory category, AccountGroup group)
{
    const auto found = std::ranges::find(books, category, &Account::category);
    if (found != books.end())
        return *found;
    return books.emplace_back(Account{category, QString(), 0, group});
}

void OpponentMirror::Accumulate(net::ClientId opponent, std::span<const ResolvedTransaction> lines)
{
    Books& books = _books[opponent];
    for (const ResolvedTransaction& line : lines) {
        Account& account = AccountOf(books, line.category, line.group);
        account.label = line.label;
        account.amount = Money::Add(account.amount, line.amount);
        account.group = line.group;
    }
}

void OpponentMirror::CloseYear(net::ClientId opponent, int profit)
{
    Books& books = _books[opponent];
    const auto cash = std::ranges::find(books, AccountCategory::Cash, &Account::category);
    if (const int interest = Player::OverdraftInterest(cash == books.end() ? 0 : cash->amount); interest >= 1)
        cash->amount = Money::Subtract(cash->amount, interest);
    std::erase_if(books, [](const Account& account) {
        return account.group == AccountGroup::Revenue || account.group == AccountGroup::Expenses;
    });
    Account& accumulated = AccountOf(books, AccountCategory::AccumulatedProfit, AccountGroup::Equity);
    accumulated.amount = Money::Add(accumulated.amount, profit);
    accumulated.group = AccountGroup::Equity;
}

void OpponentMirror::Follow(net::ClientId previous, net::ClientId current)
{
    if (previous == current)
        return;
    auto found = _books.find(previous);
    if (found == _books.end())
        return;
    Books books = std::move(found->second);
    _books.erase(found);
    _books[current] = std::move(books);
}

const OpponentMirror::Books& OpponentMirror::Of(net::ClientId opponent) const
{
    static const Books none;
    const auto found = _books.find(opponent);
    return found == _books.end() ? none : found->second;
}

OpponentMirror::Totals OpponentMirror::TotalsOf(net::ClientId opponent) const
{
    Totals totals;
    for (const Account& account : Of(opponent)) {
        switch (account.group) {
        case AccountGroup::Revenue: totals.revenue += account.amount; break;
        case AccountGroup::Assets: totals.assets += account.amount; break;
        case AccountGroup::Expenses: totals.expenses += account.amount; break;
        case AccountGroup::Liabilities: totals.liabilities += account.amount; break;
        case AccountGroup::Equity: totals.equity += account.amount; break;
        }
    }
    return totals;
}

std::vector<ResolvedTransaction> OpponentMirror::AsLines(net::ClientId opponent) const
{
    std::vector<ResolvedTransaction> lines;
    for (const Account& account : Of(opponent)) {
        if (account.amount != 0 || account.category == AccountCategory::AccumulatedProfit)
            lines.push_back({account.category, account.label, account.group, account.amount});
    }
    return lines;
}

} // namespace brimlet
