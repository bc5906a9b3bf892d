/*
 * Keeps a player's double-entry books as two parallel sets of totals, one per account and one per
 * group, which ApplyTransaction moves together. The setters change one set without the other, so
 * whoever uses them must keep both in agreement. The balance checks look at group totals alone:
 * ValidateDoubleEntry at the real ones, ValidateTransactionList at those a card template would
 * produce with a made-up amount. Closing a year with ProcessNewRound empties Revenue and Expenses,
 * while the other groups run on.
 */
#include "study/accounting/PlayerFinanceManager.h"

#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/TextLocalizers.h"
#include "platform/engine/Log.h"
#include "study/accounting/FinanceDisplay.h"
#include "study/accounting/Money.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/RandomCard.h"

#include <QStringList>

namespace brimlet {
namespace {

// The amount with which a card template is tried out.
constexpr int kProbeAmount = 1000;

// Scratch totals for one card template, apart from any player's books, so the card checks can be
// static.
struct GroupSums {
    int revenue = 0;
    int assets = 0;
    int expenses = 0;
    int liabilities = 0;
    int equity = 0;

    // Null for a number that names no group.
    int* Of(AccountGroup group)
    {
        switch (group) {
        case AccountGroup::Revenue: return &revenue;
        case AccountGroup::Assets: return &assets;
        case AccountGroup::Expenses: return &expenses;
        case AccountGroup::Liabilities: return &liabilities;
        case AccountGroup::Equity: return &equity;
        }
        return nullptr;
    }
};

} // namespace

void PlayerFinanceManager::ResetFinance()
{
    _revenue = _assets = _expenses = _liabilities = _equity = _cash = 0;
    _accumulatedProfit = _deferredIncomeBalance = _productRepaymentBalance = 0;
    _categoryTotals.clear();
    _categoryGroups.clear();
    _accountOrder.clear();
}

void PlayerFinanceManager::ApplyTransaction(AccountCategory category, const QString& label, int value,
                                            AccountGroup group)
{
    const QString localizedLabel = CardLabelLocalizer::Localize(label);
    // Must be tested before operator[] below inserts the account, or a new account would never
    // enter the row order.
    if (!_categoryTotals.contains(category))
        _accountOrder.push_back(category);
    int& total = _categoryTotals[category];
    total = Money::Add(total, value);
    // The latest group wins, but amounts booked earlier stay in the total of their former group.
    _categoryGroups[category] = group;

    // A positive value raises the total of its own group, expenses included. A sale of 500 for
    // cash is two lines, +500 in Assets and +500 in Revenue, and both sides of the balance rise by
    // 500; paying 200 of costs is -200 in Assets and +200 in Expenses, and both fall by 200.
    switch (group) {
    case AccountGroup::Revenue: _revenue = Money::Add(_revenue, value); break;
    case AccountGroup::Assets:
        _assets = Money::Add(_assets, value);
        if (category == AccountCategory::Cash)
            _cash = Money::Add(_cash, value);
        break;
    case AccountGroup::Expenses: _expenses = Money::Add(_expenses, value); break;
    case AccountGroup::Liabilities: _liabilities = Money::Add(_liabilities, value); break;
    case AccountGroup::Equity: _equity = Money::Add(_equity, value); break;
    }

    if (_ui)
        _ui->AddOrUpdateEntry(category, localizedLabel, total, group);
}

QString PlayerFinanceManager::RowLabel(AccountCategory category)
{
    const QString name = NameOf(category);
    // An account without a translation shows its plain name rather than an empty row.
    return LocalizationManager::TryGetString(GameStrings::CategoryPrefix + name).value_or(name);
}

void PlayerFinanceManager::ShowAccounts() const
{
    if (!_ui)
        return;
    for (const AccountCategory category : _accountOrder) {
        const auto total = _categoryTotals.find(category);
        const auto group = _categoryGroups.find(category);
        // An account restored with a total but no group is skipped, since the display needs both.
        if (total != _categoryTotals.end() && group != _categoryGroups.end())
            _ui->AddOrUpdateEntry(category, RowLabel(category), total->second, group->second);
    }
}

void PlayerFinanceManager::ApplyTransaction(const ResolvedTransaction& line)
{
    ApplyTransaction(line.category, line.label, line.amount, line.group);
}

bool PlayerFinanceManager::ValidateDoubleEntry() const
{
    const int otherSide = TotalLE();
    if (_assets == otherSide)
        return true;

    QStringList report;
    report << QString("❌ [Finance Validation] Balance sheet out of balance! Assets (%1) != Liabilities + Equity + PL "
                      "(%2) (Diff: %3)")
                  .arg(_assets)
                  .arg(otherSide)
                  .arg(Money::Subtract(_assets, otherSide));
    report << "--- Category Totals Breakdown ---";
    // Account totals are listed beside the group totals, so a difference can be traced to the
    // account that caused it.
    for (const auto& [category, total] : _categoryTotals)
        report << QString("- %1: %2").arg(NameOf(category)).arg(total);
    report << "--- Group Totals Snapshot ---";
    report << QString("- Assets: %1 (Cash: %2)").arg(_assets).arg(_cash);
    report << QString("- Liabilities: %1").arg(_liabilities);
    report << QString("- Equity: %1").arg(_equity);
    report << QString("- Revenue: %1").arg(_revenue);
    report << QString("- Expenses: %1").arg(_expenses);
    Log::Error(report.join('\n'));
    return false;
}

void PlayerFinanceManager::ValidateCard(const BaseCard* card)
{
    // A null card fails both casts and is passed over, as is a card of another type. Each outcome
    // of a choice is checked by itself, so two unbalanced outcomes cannot cancel each other.
    if (const auto* random = dynamic_cast<const RandomCard*>(card)) {
        ValidateTransactionList(random->transactions, random->name);
    } else if (const auto* choice = dynamic_cast<const ChoiceCard*>(card)) {
        for (const ChoiceOutcome& outcome : choice->yesOutcomes)
            ValidateTransactionList(outcome.transactions, choice->name + " (YES Outcome)");
        for (const ChoiceOutcome& outcome : choice->noOutcomes)
            ValidateTransactionList(outcome.transactions, choice->name + " (NO Outcome)");
    }
}

bool PlayerFinanceManager::ValidateTransactionList(std::span<const CardTransaction> transactions,
                                                   const QString& contextName)
{
    GroupSums sums;
    for (const CardTransaction& line : transactions) {
        // Every line gets the same amount, so only groups and signs count. Assets + with Revenue +
        // gives 1000 on both sides and passes; Assets + with Expenses + gives 1000 against -1000
        // and is reported. One Assets line against two Revenue lines gives 1000 against 2000 and
        // is reported too, even if the real amounts would match. A line whose group is unknown
        // adds nothing.
        if (int* sum = sums.Of(line.group))
            *sum = Money::Add(*sum, line.isPositive ? kProbeAmount : -kProbeAmount);
    }
    const int assetsDelta = sums.assets;
    const int otherDelta =
        Money::Subtract(Money::Add(Money::Add(sums.revenue, sums.liabilities), sums.equity), sums.expenses);

    if (assetsDelta != otherDelta) {
        QStringList report;
        report << QString("❌ [Finance Card Validation] Card '%1' transactions are out of balance! Assets delta: %2 != "
                          "Liabilities/Equity/PL delta: %3")
                      .arg(contextName)
                      .arg(assetsDelta)
                      .arg(otherDelta);
        report << "--- Defined Card Transactions Breakdown ---";
        for (const CardTransaction& line : transactions) {
            report << QString("- Category: %1 | Group: %2 | Side: %3 | Label: '%4'")
                          .arg(NameOf(line.category), NameOf(line.group), line.isPositive ? "Positive" : "Negative",
                               line.label);
        }
        Log::Error(report.join('\n'));
    }

    // Having too many lines is logged but does not change the result, which speaks of the balance
    // alone.
    if (std::ssize(transactions) > MaxDisplayedTransactionLines) {
        Log::Error(QString("❌ [Finance Card Validation] Card '%1' has %2 transaction lines, ")
                       .arg(contextName)
                       .arg(transactions.size()) +
                   QString("but the popup and statement history only display the first %1 ")
                       .arg(MaxDisplayedTransactionLines) +
                   QString("(PlayerUI.RenderTransactions / Player.GenerateStatement). Reduce to %1 lines.")
                       .arg(MaxDisplayedTransactionLines));
    }
    return assetsDelta == otherDelta;
}

void PlayerFinanceManager::ProcessNewRound()
{
    // The result must be taken before the next call sets both totals to 0. With revenue 500 and
    // expenses 200 the carried profit grows by 300, while TotalLE falls by 300, because the
    // carried profit is no part of it and Equity is not touched here.
    _accumulatedProfit = Money::Add(_accumulatedProfit, Money::Subtract(_revenue, _expenses));
    ClearIncomeAndExpenses();
}

void PlayerFinanceManager::ClearIncomeAndExpenses()
{
    _revenue = _expenses = 0;
    // An account without a recorded group cannot be told to belong to the year, so it stays.
    std::erase_if(_categoryTotals, [this](const auto& account) {
        const auto recorded = _categoryGroups.find(account.first);
        return recorded != _categoryGroups.end() &&
               (recorded->second == AccountGroup::Revenue || recorded->second == AccountGroup::Expenses);
    });
    // Runs after the totals are erased, as it keeps the accounts that still have one. A cleared
    // account that is booked again next year therefore joins at the end of the order.
    std::erase_if(_accountOrder, [this](AccountCategory category) { return !_categoryTotals.contains(category); });
}

void PlayerFinanceManager::SetCategoryTotal(AccountCategory category, int value)
{
    // The flag is true only for a new account, so setting a total twice does not add a second row.
    // The group totals are left alone.
    if (_categoryTotals.insert_or_assign(category, value).second)
        _accountOrder.push_back(category);
}

int PlayerFinanceManager::TotalEquity() const
{
    // Liabilities are left out, so borrowing 1000 in cash does not change this figure, while it
    // raises TotalLE by 1000.
    return Money::Subtract(Money::Add(_revenue, _equity), _expenses);
}

int PlayerFinanceManager::TotalLE() const
{
    // With revenue 300, liabilities 400, equity 1000 and expenses 200 this is 1500, which Assets
    // must match.
    return Money::Subtract(Money::Add(Money::Add(_revenue, _liabilities), _equity), _expenses);
}

int PlayerFinanceManager::CategoryTotal(AccountCategory category) const
{
    const auto total = _categoryTotals.find(category);
    return total == _categoryTotals.end() ? 0 : total->second;
}

} // namespace brimlet
