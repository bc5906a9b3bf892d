// The closing of a year's books, as the table shows it: after a pause the revenue and expense rows count down against
// each other and vanish, the bank charges interest on an overdraft, and the year's result moves into equity and into
// the Accumulated Profit row. Each year is closed once, however often the closing is asked for.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

#include <QString>

#include <optional>
#include <vector>

namespace brimlet {

class PlayerFinanceManager;

/// What a closing did to the books: the figures that the rules return when they close a year.
struct ClosedYear {
    int interest = 0;          ///< Charged on the overdraft, and already part of the result.
    int profit = 0;            ///< Revenue − Expenses of the year, after the interest.
    int accumulatedProfit = 0; ///< The results of every closed year together.
};

/// One count of the drain: the named rows count to their targets together, and a row whose target is 0 then vanishes.
struct DrainStep {
    bool operator==(const DrainStep&) const = default;

    std::optional<std::size_t> revenueRow; ///< Index into the revenue rows on screen.
    std::optional<std::size_t> expenseRow;
    int revenueTarget = 0;
    int expenseTarget = 0;
};

/// Pairs the rows off: each step takes the smaller amount from both; rows left over count down alone, revenue first.
std::vector<DrainStep> PlanDrain(const std::vector<int>& revenue, const std::vector<int>& expenses);

/// What the closing needs of the table that shows it. The table view implements it.
class ClosingTable {
public:
    struct Row {
        AccountCategory category;
        int amount;
    };

    virtual ~ClosingTable() = default;

    /// Whether the year that has just ended still waits for its closing. The rules close each year once.
    virtual bool IsClosePending() const { return false; }

    /// Closes the year's books through the rules: the interest on an overdraft, the result into equity and into the
    /// Accumulated Profit account, and the report to the opponents. Called only while a close is pending.
    virtual ClosedYear CloseYear() { return {}; }

    /// The Revenue or Expenses rows in their on-screen order.
    virtual std::vector<Row> RowsOnScreen(AccountGroup group) const = 0;

    /// Counts the row's amount to `value`, linearly; the handle ends with the count.
    virtual TweenHandle CountRowTo(AccountGroup group, AccountCategory category, int value, Seconds duration) = 0;

    /// Shrinks the row away; it leaves the table when the handle ends.
    virtual TweenHandle RemoveRow(AccountGroup group, AccountCategory category) = 0;

    /// Before the books change: every running count jumps to its end, and the flow arrows go.
    virtual void SettleAnimations() = 0;

    /// After the books have closed: the revenue and expense rows that are left go, the Accumulated Profit row shows
    /// `accumulatedProfit`, and every total and balance text follows the books.
    virtual void ShowClosedBooks(int accumulatedProfit) = 0;
};

class YearEndClosing : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The table view makes its closing.")
    Q_PROPERTY(bool running READ IsRunning NOTIFY RunningChanged)

public:
    static constexpr Seconds StartPause = 1.5s;
    static constexpr Seconds DrainStepDuration = 0.3s;

    explicit YearEndClosing(ClosingTable& table) : _table(table) {}
    ~YearEndClosing() override;

    /// Starts the closing of the year that has just ended, unless none is pending or one is running. Returns whether
    /// it started. The closing step of the year-end walk-through calls it.
    Q_INVOKABLE bool Begin();

    bool IsRunning() const { return _isRunning; }

    /// The sequence stops where it stands; books that wait for their closing keep waiting.
    void Stop();

    /// The bookkeeping at the end of the sequence: closes the books when a close is pending, and shows the result.
    void PresentAccumulatedProfitInEquityUI();

signals:
    void RunningChanged();
    /// The year's books are closed; `profit` was its result.
    void Closed(int profit);

private:
    Routine Run();
    Routine DrainRevenueAndExpenses();
    void SetRunning(bool isRunning);

    ClosingTable& _table;
    bool _isRunning = false;
};

} // namespace brimlet
