// The books of one Study player: a running total per account group and per account, the cash, and the profit carried
// over from closed years. Every line of a played card goes through ApplyTransaction; the books check after each card
// that they balance, and check each card template once when the cards are loaded. Imbalances are only logged.

#pragma once

#include "foundation/config/Enumerations.h"

#include <QString>

#include <map>
#include <span>
#include <vector>

namespace brimlet {

struct BaseCard;
struct CardTransaction;
struct ResolvedTransaction;
class FinanceDisplay;

class PlayerFinanceManager {
public:
    /// The card pop-up and the statement history show no more lines of a card than this.
    static constexpr int MaxDisplayedTransactionLines = 2;

    PlayerFinanceManager() = default;

    /// All totals become 0 and both maps empty; the display stays bound.
    void ResetFinance();
    void Reset() { ResetFinance(); }

    /// Null to show the books nowhere. The display must outlive the binding.
    void BindUI(FinanceDisplay* display) { _ui = display; }
    FinanceDisplay* UI() const { return _ui; }

    /// Books one line: the account's total, its recorded group, the group's total and, for Cash booked in Assets, the
    /// cash. The display then shows the account's new total under the localized label.
    void ApplyTransaction(AccountCategory category, const QString& label, int value, AccountGroup group);
    void ApplyTransaction(const ResolvedTransaction& line);

    /// Whether Assets = Liabilities + Equity + Revenue − Expenses. When not, logs a report of every total.
    bool ValidateDoubleEntry() const;

    /// Checks a card's templates once at load time, logging those that would not balance or have too many lines.
    static void ValidateCard(const BaseCard* card);
    static bool ValidateTransactionList(std::span<const CardTransaction> transactions, const QString& contextName);

    /// Carries the year's result into AccumulatedProfit, then clears the year.
    void ProcessNewRound();

    /// Revenue and Expenses become 0 and their accounts leave CategoryTotals; the recorded groups stay.
    void ClearIncomeAndExpenses();

    /// The player's score and a measure of bankruptcy: Revenue + Equity − Expenses.
    int TotalEquity() const;
    /// The right-hand side of the balance sheet: Revenue + Liabilities + Equity − Expenses.
    int TotalLE() const;

    int Revenue() const { return _revenue; }
    int Assets() const { return _assets; }
    int Expenses() const { return _expenses; }
    int Liabilities() const { return _liabilities; }
    int Equity() const { return _equity; }
    int Cash() const { return _cash; }
    int AccumulatedProfit() const { return _accumulatedProfit; }
    int DeferredIncomeBalance() const { return _deferredIncomeBalance; }
    int ProductRepaymentBalance() const { return _productRepaymentBalance; }

    /// For the year-end closing and the saved-game reader, which set the totals directly.
    void SetRevenue(int value) { _revenue = value; }
    void SetAssets(int value) { _assets = value; }
    void SetExpenses(int value) { _expenses = value; }
    void SetLiabilities(int value) { _liabilities = value; }
    void SetEquity(int value) { _equity = value; }
    void SetCash(int value) { _cash = value; }
    void SetAccumulatedProfit(int value) { _accumulatedProfit = value; }
    void SetDeferredIncomeBalance(int value) { _deferredIncomeBalance = value; }
    void SetProductRepaymentBalance(int value) { _productRepaymentBalance = value; }

    /// In the order of the accounts' numbers.
    const std::map<AccountCategory, int>& CategoryTotals() const { return _categoryTotals; }
    const std::map<AccountCategory, AccountGroup>& CategoryGroups() const { return _categoryGroups; }
    /// 0 for an account without a total.
    int CategoryTotal(AccountCategory category) const;

    /// The accounts of CategoryTotals in the order they first had a total, which is the order of the table's rows.
    const std::vector<AccountCategory>& AccountOrder() const { return _accountOrder; }

    /// The label of an account's row where no card gives one: the account's name in the player's language.
    static QString RowLabel(AccountCategory category);
    /// Draws every account's row on the bound display, for a table that was bound after the books were filled.
    void ShowAccounts() const;

    /// For the saved-game reader, which restores each account row with its group, in the order of the rows.
    void SetCategoryTotal(AccountCategory category, int value);
    void SetCategoryGroup(AccountCategory category, AccountGroup group) { _categoryGroups[category] = group; }

private:
    int _revenue = 0;
    int _assets = 0;
    int _expenses = 0;
    int _liabilities = 0;
    int _equity = 0;
    int _cash = 0;
    std::map<AccountCategory, int> _categoryTotals;
    std::map<AccountCategory, AccountGroup> _categoryGroups;
    std::vector<AccountCategory> _accountOrder;
    int _accumulatedProfit = 0;
    int _deferredIncomeBalance = 0;
    int _productRepaymentBalance = 0;
    FinanceDisplay* _ui = nullptr;
};

} // namespace brimlet
