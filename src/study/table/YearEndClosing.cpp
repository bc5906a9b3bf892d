/*
 * Plays the closing of the year as a routine: revenue and expenses are drained against each other
 * row by row, then the table closes its books and shows the accumulated profit. PlanDrain works
 * out all the steps beforehand from the amounts on screen, and the routine merely acts them out.
 * The running flag goes up before the routine starts and comes down however it ends, which keeps a
 * second run from starting meanwhile.
 */
#include "study/table/YearEndClosing.h"

#include "platform/engine/Waits.h"
#include "study/accounting/Money.h"

#include <QScopeGuard>

namespace brimlet {

std::vector<DrainStep> PlanDrain(const std::vector<int>& revenue, const std::vector<int>& expenses)
{
    // Revenue 500, 300 against expenses 600 gives three steps: 500 is taken, leaving 0 and 100;
    // then 100 is taken, leaving 200 and 0; then the last 200 drains alone.
    std::vector<DrainStep> steps;
    std::vector<int> rev = revenue;
    std::vector<int> exp = expenses;
    std::size_t ri = 0;
    std::size_t ei = 0;
    while (ri < rev.size() && ei < exp.size()) {
        // The smaller amount always reaches 0, so every step moves at least one row on.
        const int taken = std::min(rev[ri], exp[ei]);
        rev[ri] = Money::Subtract(rev[ri], taken);
        exp[ei] = Money::Subtract(exp[ei], taken);
        steps.push_back({ri, ei, rev[ri], exp[ei]});
        if (rev[ri] == 0)
            ++ri;
        if (exp[ei] == 0)
            ++ei;
    }
    // At most one of these two loops has rows left; they count straight to 0 with no partner.
    for (; ri < rev.size(); ++ri)
        steps.push_back({ri, std::nullopt, 0, 0});
    for (; ei < exp.size(); ++ei)
        steps.push_back({std::nullopt, ei, 0, 0});
    return steps;
}

bool YearEndClosing::Begin()
{
    if (_isRunning || !_table.IsClosePending())
        return false;
    SetRunning(true);
    StartRoutine(Run());
    return true;
}

YearEndClosing::~YearEndClosing()
{
    // The routine and its guard use this object, so they have to end while its members still
    // exist.
    StopAllRoutines();
}

Routine YearEndClosing::Run()
{
    // However the sequence ends, the walk-through that waits for it may go on.
    const auto done = qScopeGuard([this] { SetRunning(false); });
    co_await Wait(StartPause);
    co_await DrainRevenueAndExpenses();
    co_await Wait(DrainStepDuration);
    PresentAccumulatedProfitInEquityUI();
}

Routine YearEndClosing::DrainRevenueAndExpenses()
{
    // The steps index these copies, so removing rows from the table doesn't shift them; the table
    // is addressed by category instead.
    const auto revenue = _table.RowsOnScreen(AccountGroup::Revenue);
    const auto expenses = _table.RowsOnScreen(AccountGroup::Expenses);
    const auto amounts = [](const std::vector<ClosingTable::Row>& rows) {
        std::vector<int> values;
        values.reserve(rows.size());
        for (const auto& row : rows)
            values.push_back(row.amount);
        return values;
    };

    for (const DrainStep& step : PlanDrain(amounts(revenue), amounts(expenses))) {
        TweenHandle revenueCount;
        TweenHandle expenseCount;
        if (step.revenueRow)
            revenueCount = _table.CountRowTo(AccountGroup::Revenue, revenue[*step.revenueRow].category,
                                             step.revenueTarget, DrainStepDuration);
        if (step.expenseRow)
            expenseCount = _table.CountRowTo(AccountGroup::Expenses, expenses[*step.expenseRow].category,
                                             step.expenseTarget, DrainStepDuration);
        // Both counts were started before either is awaited, so the two sides fall together, and
        // rows are removed after both have finished.
        co_await revenueCount;
        co_await expenseCount;
        if (step.revenueRow && step.revenueTarget == 0)
            _table.RemoveRow(AccountGroup::Revenue, revenue[*step.revenueRow].category);
        if (step.expenseRow && step.expenseTarget == 0)
            _table.RemoveRow(AccountGroup::Expenses, expenses[*step.expenseRow].category);
    }
}

void YearEndClosing::PresentAccumulatedProfitInEquityUI()
{
    // Asked again because the routine has waited several times since Begin, and the close may no
    // longer be pending.
    if (!_table.IsClosePending())
        return;
    _table.SettleAnimations();
    const ClosedYear closed = _table.CloseYear();
    _table.ShowClosedBooks(closed.accumulatedProfit);
    // Listeners get the profit of the year, whereas the books show the accumulated one. In a full
    // run this comes before RunningChanged, as the guard in Run fires last.
    emit Closed(closed.profit);
}

void YearEndClosing::Stop()
{
    // Stopping early doesn't close the year by itself, so Begin can start over as long as the
    // table still reports a pending close.
    StopAllRoutines();
    SetRunning(false);
}

void YearEndClosing::SetRunning(bool isRunning)
{
    if (_isRunning == isRunning)
        return;
    _isRunning = isRunning;
    emit RunningChanged();
}

} // namespace brimlet
