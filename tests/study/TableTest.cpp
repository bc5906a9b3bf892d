// The rules of the table's own views: the year-end closing and its drain, the journal's columns, the chart's grid, the
// ranking and the turn buttons.

#include "platform/engine/Clock.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/evaluation/EvaluationManager.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/table/EndScreens.h"
#include "study/table/EquityLineChart.h"
#include "study/table/PlayerUI.h"
#include "study/table/StatementHistory.h"
#include "study/table/YearEndClosing.h"

#include <QQuickItem>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Checks the logic behind the table without showing it: pure functions such as PlanDrain and
// SideOf through lists of cases, and the models, the buttons and the closing through objects whose
// time passes when the test advances the shared Clock. For the year's end a real Player keeps the
// books while a table of plain numbers records what it is told to show. The two are filled
// separately, so a test has to give both the same figures. RunYearEndEvaluation leaves the year
// open, YearEndClosing drains the rows and closes the books, and the walk-through tests put
// EvaluationManager in front of that closing.
TEST(Drain, PairsRowsOffAndCountsTheRestDownAlone)
{
    using Step = DrainStep;
    // A step holds the revenue row, the expense row, and what is left of each; an empty index
    // means that side has no row left. In the first case 3000 against 2500 leaves 500 and 0, that
    // 500 against 2000 leaves 0 and 1500, and 1000 against 1500 leaves 0 and 500. The last 500
    // then counts down alone. Equal amounts, as in 500 against 500, use up both rows in one step.
    const struct {
        std::vector<int> revenue, expenses;
        std::vector<DrainStep> steps;
    } cases[] = {
        {{3000, 1000}, {2500, 2000}, {Step{0, 0, 500, 0}, Step{0, 1, 0, 1500}, Step{1, 1, 0, 500}, Step{{}, 1, 0, 0}}},
        {{}, {700, 300}, {Step{{}, 0, 0, 0}, Step{{}, 1, 0, 0}}},
        {{400}, {}, {Step{0, {}, 0, 0}}},
        {{500}, {500}, {Step{0, 0, 0, 0}}},
        {{900, 100}, {200}, {Step{0, 0, 700, 0}, Step{0, {}, 0, 0}, Step{1, {}, 0, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(PlanDrain(c.revenue, c.expenses), ElementsAreArray(c.steps))
            << testing::PrintToString(c.revenue) << " against " << testing::PrintToString(c.expenses);
}

TEST(Journal, PutsEachLineOnTheSideThatItsGroupAndSignGive)
{
    using enum AccountGroup;
    // Assets and expenses grow on the debit side, the other three groups on the credit side, and a
    // negative value swaps the side.
    const struct {
        AccountGroup group;
        int value;
        JournalSide side;
    } cases[] = {
        {Assets, 500, JournalSide::Debit},       {Assets, -500, JournalSide::Credit},
        {Expenses, 200, JournalSide::Debit},     {Expenses, -200, JournalSide::Credit},
        {Liabilities, 900, JournalSide::Credit}, {Liabilities, -900, JournalSide::Debit},
        {Equity, 30000, JournalSide::Credit},    {Equity, -1000, JournalSide::Debit},
        {Revenue, 1500, JournalSide::Credit},    {Revenue, -1500, JournalSide::Debit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SideOf(c.group, c.value), c.side) << NameOf(c.group).toStdString() << " " << c.value;
}

TEST(Journal, ShowsACardsLinesUnderToAndFrom)
{
    const StatementEntry depreciation{"Depreciation", 2000, AccountCategory::DepreciationExpense,
                                      AccountGroup::Expenses};
    const StatementEntry wornOff{"Wear", -2000, AccountCategory::AccumulatedDepreciation, AccountGroup::Assets};
    const StatementEntry loan{"Loan", 5000, AccountCategory::BankLoan, AccountGroup::Liabilities};

    // The asset line comes first in the statement, yet its -2000 makes it a credit, while the
    // expense of 2000 is the debit. The columns follow group and sign, not the order of the lines.
    const JournalRow paired = ToJournalRow({4, 1, 0, wornOff, depreciation, "The oven ages."});
    ASSERT_EQ(paired.debits.size(), 1U);
    ASSERT_EQ(paired.credits.size(), 1U);
    EXPECT_EQ(paired.debits[0].Category, AccountCategory::DepreciationExpense);
    EXPECT_EQ(paired.credits[0].Category, AccountCategory::AccumulatedDepreciation);
    EXPECT_EQ(paired.round, 4);
    EXPECT_EQ(paired.story, "The oven ages.");

    // A statement with a single line leaves the opposite column empty instead of inventing a
    // counterpart.
    const JournalRow lone = ToJournalRow({5, 1, 0, loan, std::nullopt, ""});
    EXPECT_TRUE(lone.debits.empty());
    ASSERT_EQ(lone.credits.size(), 1U);
    EXPECT_EQ(lone.credits[0].Value, 5000);

    const JournalRow neutral = ToJournalRow({6, 2, 0, std::nullopt, std::nullopt, "A quiet day."});
    EXPECT_TRUE(neutral.debits.empty() && neutral.credits.empty());
}

TEST(Journal, NamesAnAccountWithoutATranslationByItsWords)
{
    EXPECT_EQ(FormatCategoryName(AccountCategory::BadDebtsWrittenOff), "Bad Debts Written Off");
}

TEST(History, ShowsTheChosenYearNewestFirstAndAlwaysATabForYearOne)
{
    const auto statement = [](int round, int year) { return TransactionStatement{round, year, 0, {}, {}, ""}; };
    StatementHistoryModel history;

    history.Show({});
    EXPECT_EQ(history.SelectedYear(), 1);
    EXPECT_THAT(history.Years(), ElementsAre(1));
    EXPECT_EQ(history.rowCount(), 0);

    // Show jumps to the latest year, 3 here. Year 1 gets its tab although no statement belongs to
    // it, and round 3 is listed before round 2.
    history.Show({statement(1, 2), statement(2, 3), statement(3, 3)});
    EXPECT_EQ(history.SelectedYear(), 3);
    EXPECT_THAT(history.Years(), ElementsAre(1, 2, 3));
    ASSERT_EQ(history.Rows().size(), 2U);
    EXPECT_EQ(history.Rows()[0].round, 3);

    history.SelectYear(1);
    EXPECT_EQ(history.rowCount(), 0);
    // Unlike Show, Update keeps the year the reader picked, so the view stays on year 1 and gains
    // the one row that now belongs there.
    history.Update({statement(1, 2), statement(2, 3), statement(3, 3), statement(4, 1)});
    EXPECT_EQ(history.SelectedYear(), 1);
    EXPECT_EQ(history.rowCount(), 1);
}

TEST(EquityChart, GridLinesAreRoundAndEncloseEveryValueAndZero)
{
    // The spacing adapts to the range, and the outer lines move out to the next multiple: with a
    // spacing of 2000, -2500 needs a line at -4000. A value already on a line, such as 100000,
    // gets no further line above it. Without values the grid runs from 0 to 1000.
    const struct {
        std::vector<int> values;
        std::vector<int> lines;
    } cases[] = {
        {{}, {0, 200, 400, 600, 800, 1000}},
        {{30000, 41500}, {0, 10000, 20000, 30000, 40000, 50000}},
        {{-2500, 4000}, {-4000, -2000, 0, 2000, 4000}},
        {{-12000}, {-15000, -10000, -5000, 0}},
        {{99000, 100000}, {0, 20000, 40000, 60000, 80000, 100000}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(EquityGridLines(c.values), ElementsAreArray(c.lines)) << testing::PrintToString(c.values);
}

TEST(EquityChart, CatchesUpByRebuildingWhenItFallsBehind)
{
    const auto statement = [](int round, int equity) { return TransactionStatement{round, 1, equity, {}, {}, ""}; };
    EquityLineChart chart;
    chart.AddLatestPoint({statement(1, 30000)});
    // The chart has seen one statement and now gets three. Adding just the newest would lose round
    // 2, so both missing points have to appear.
    chart.AddLatestPoint({statement(1, 30000), statement(2, 28000), statement(3, 31000)});
    EXPECT_THAT(chart.Values(), ElementsAre(0, 30000, 28000, 31000));
    EXPECT_THAT(chart.Labels(), ElementsAre("0", "1", "2", "3"));
    // An empty history leaves the four points in place; it is InitChart that takes the chart back
    // to its opening zero.
    chart.RebuildFromHistory({});
    EXPECT_EQ(chart.Count(), 4);
}

TEST(EquityChart, StartsFromTheEquityBeforeTheFirstCard)
{
    // The books open empty, so the investor's money is seen to raise the line from nothing.
    const auto statement = [](int round, int equity) { return TransactionStatement{round, 1, equity, {}, {}, ""}; };
    EquityLineChart chart;
    chart.InitChart();
    EXPECT_THAT(chart.Values(), ElementsAre(0));
    chart.AddLatestPoint({statement(1, 35000)});
    EXPECT_THAT(chart.Values(), ElementsAre(0, 35000));
    EXPECT_THAT(chart.Labels(), ElementsAre("0", "1"));
    // Equity that did not change still gets its own point, so the labels keep step with the
    // rounds.
    chart.AddLatestPoint({statement(1, 35000), statement(2, 35000)});
    EXPECT_THAT(chart.Values(), ElementsAre(0, 35000, 35000));
    chart.RebuildFromHistory({statement(1, 35000), statement(2, 35000), statement(3, 34000)});
    EXPECT_THAT(chart.Values(), ElementsAre(0, 35000, 35000, 34000));
    chart.InitChart();
    EXPECT_THAT(chart.Labels(), ElementsAre("0"));
}

TEST(Ranking, PutsTheRichestFirstAndKeepsTheOrderOfEqualScores)
{
    // Ada and Cy tie at 50000 and have to stay in the order they came in, which an unstable sort
    // would not guarantee. Negative equity ranks below the rest.
    const auto ranked = RankByEquity({{"Ada", 50000, 0}, {"Ben", 120000, 1}, {"Cy", 50000, 2}, {"Dee", -400, 3}});
    std::vector<QString> names;
    names.reserve(ranked.size());
    for (const RankingEntry& entry : ranked)
        names.push_back(entry.name);
    EXPECT_THAT(names, ElementsAre("Ben", "Ada", "Cy", "Dee"));
}

TEST(TurnButtons, GiveUnderEveryClickAndComeBackToRestBoundOrNot)
{
    QObject owner;
    QQuickItem draw;
    QQuickItem endTurn;
    PlayerUI* table = nullptr;
    {
        // Both button properties are set while the batch is alive, and the inner scope ends it
        // before the first click.
        const Component::Batch wakeWithTheirFields;
        table = Component::Create<PlayerUI>(&owner);
        table->setProperty("drawCardButton", QVariant::fromValue(&draw));
        table->setProperty("nextRoundButton", QVariant::fromValue(&endTurn));
    }
    const std::pair<QQuickItem*, void (PlayerUI::*)()> clicks[] = {{&draw, &PlayerUI::OnDrawClicked},
                                                                   {&endTurn, &PlayerUI::OnNextRoundClicked}};
    for (const auto& [button, click] : clicks) {
        // QQuickItem declares no such property, so Qt adds it to the object dynamically. That lets
        // the test read the button's scale without any QML bound to it.
        button->setProperty("punch", 1.0);
        (table->*click)();
        double lowest = 1;
        // The dip lies between two equal resting values, so it is sampled on each frame; looking
        // at the end alone would miss it.
        for (Seconds passed{}; passed < 0.2s; passed += Clock::kFrame) {
            Clock::Instance().Advance(Clock::kFrame);
            lowest = std::min(lowest, button->property("punch").toDouble());
        }
        EXPECT_LT(lowest, 0.95) << "the button gives under the finger";
        EXPECT_DOUBLE_EQ(button->property("punch").toDouble(), 1) << "and stands as before";
    }
}

/// A table whose rows are plain numbers, and whose books close through the player's rules.
class TableOnScreen : public ClosingTable {
public:
    explicit TableOnScreen(Player& player) : _player(player) {}

    bool IsClosePending() const override { return _player.IsYearClosePending(); }
    ClosedYear CloseYear() override
    {
        const YearClosing closed = _player.CloseYear();
        return {closed.interest, closed.profit, closed.accumulatedProfit};
    }
    std::vector<Row> RowsOnScreen(AccountGroup group) const override
    {
        std::vector<Row> shown;
        // Uses find because the method is const and operator[] would insert the group. A group
        // without rows gives an empty list.
        if (const auto found = rows.find(group); found != rows.end())
            for (const auto& [category, amount] : found->second)
                shown.push_back({category, amount});
        return shown;
    }
    // The new amount is stored at once, but the returned pause lasts the whole duration, so the
    // closing has to wait as it would for a row that really counts down.
    TweenHandle CountRowTo(AccountGroup group, AccountCategory category, int value, Seconds duration) override
    {
        counts.push_back(NameOf(category) + "→" + QString::number(value));
        for (auto& row : rows[group])
            if (row.first == category)
                row.second = value;
        return Tween::Pause(duration).Play(&_target);
    }
    // Returns an empty handle, so there is no animation to wait for after a removal.
    TweenHandle RemoveRow(AccountGroup group, AccountCategory category) override
    {
        std::erase_if(rows[group], [category](const auto& row) { return row.first == category; });
        counts.push_back(NameOf(category) + " gone");
        return {};
    }
    void SettleAnimations() override {}
    void ShowClosedBooks(int accumulatedProfit) override { shownAccumulatedProfit = accumulatedProfit; }

    // A list of pairs keeps the rows in the order the test gives them, and that order decides
    // which rows are paired off first.
    std::map<AccountGroup, std::vector<std::pair<AccountCategory, int>>> rows;
    // One log for both groups, so that a test can check the order of changes across the two sides.
    QStringList counts;
    int shownAccumulatedProfit = 0;

private:
    Player& _player;
    QObject _target;
};

/// A view with a walk-through, so that the year stays open until the walk-through closes it.
class WalkedThrough : public PlayerView {
    bool StartEvaluation(EvaluationKind, const QString&) override { return true; }
};

class Closing : public testing::Test {
protected:
    Closing()
    {
        player.BindUI(&view);
        closing = Component::Create<YearEndClosing>(&owner, table);
    }

    // Posts one side of a transaction only; the caller has to book the matching line itself, or
    // the books do not balance.
    void Book(AccountCategory category, int value, AccountGroup group)
    {
        player.EnsureFinance().ApplyTransaction(category, NameOf(category), value, group);
    }

    /// Runs the sequence to its end.
    void Finish()
    {
        // The limit on frames turns a closing that hangs into a failed expectation instead of an
        // endless loop.
        for (int frame = 0; frame < 600 && closing->IsRunning(); ++frame)
            Clock::Instance().Advance(Clock::kFrame);
    }

    Player player;
    WalkedThrough view;
    TableOnScreen table{player};
    // Parent of the closing. Declared after the player and the table, it is destroyed before them,
    // so the closing does not outlive the objects it works on.
    QObject owner;
    YearEndClosing* closing = nullptr;
};

TEST(OverdraftInterest, IsChargedInSinglePrecisionWithHalvesRoundedToEven)
{
    // The rate is 15 percent, and exact halves go to the even neighbour: 30 gives 4.5 and so 4, 50
    // gives 7.5 and so 8, 70 gives 10.5 and so 10. Cash of zero or more costs nothing.
    for (auto [cash, interest] : {std::pair{-10000, 1500}, {-30, 4}, {-70, 10}, {-50, 8}, {-3, 0}, {0, 0}, {200, 0}})
        EXPECT_EQ(Player::OverdraftInterest(cash), interest) << "cash " << cash;
}

TEST_F(Closing, DrainsTheRowsOnScreenThenClosesTheBooksOnce)
{
    // The owners took out more than the café had: cash ends the year 10000 overdrawn.
    Book(AccountCategory::Cash, -9500, AccountGroup::Assets);
    Book(AccountCategory::ShareCapital, -9500, AccountGroup::Equity);
    // The amounts are signed as changes in cash, while the revenue and expense lines are booked
    // without the sign. Cash goes from -9500 up by 4000 and down by 4500, to -10000.
    for (auto [category, amount, group] : {std::tuple{AccountCategory::Sales, 3000, AccountGroup::Revenue},
                                           {AccountCategory::OtherIncome, 1000, AccountGroup::Revenue},
                                           {AccountCategory::OperatingExpenses, -2500, AccountGroup::Expenses},
                                           {AccountCategory::Advertising, -2000, AccountGroup::Expenses}}) {
        Book(category, std::abs(amount), group);
        Book(AccountCategory::Cash, amount, AccountGroup::Assets);
    }
    table.rows[AccountGroup::Revenue] = {{AccountCategory::Sales, 3000}, {AccountCategory::OtherIncome, 1000}};
    table.rows[AccountGroup::Expenses] = {{AccountCategory::OperatingExpenses, 2500},
                                          {AccountCategory::Advertising, 2000}};
    // Taken before the closing, this does not yet contain the open revenue and expenses; the full
    // result of -2000 reaches equity when the books close.
    const int equityBefore = player.Finance()->Equity();
    player.RunYearEndEvaluation(false);

    ASSERT_TRUE(closing->Begin());
    EXPECT_FALSE(closing->Begin()) << "a closing is running";
    Finish();

    // The same amounts as in the first drain case. Within a step the revenue row is counted before
    // the expense row, and a row that reaches zero is removed before the next step. The interest
    // has no row here: it is added when the books close.
    EXPECT_THAT(table.counts, ElementsAre("Sales→500", "OperatingExpenses→0", "OperatingExpenses gone", "Sales→0",
                                          "Advertising→1500", "Sales gone", "OtherIncome→0", "Advertising→500",
                                          "OtherIncome gone", "Advertising→0", "Advertising gone"));
    const PlayerFinanceManager& books = *player.Finance();
    // 4000 of revenue, 4500 of expenses and 1500 of interest on the overdraft.
    EXPECT_EQ(books.Cash(), -11500);
    EXPECT_EQ(books.Revenue(), 0);
    EXPECT_EQ(books.Expenses(), 0);
    EXPECT_EQ(books.Equity(), equityBefore - 2000);
    EXPECT_EQ(table.shownAccumulatedProfit, -2000);
    // The closed category is gone from the totals, not merely set to zero.
    EXPECT_FALSE(books.CategoryTotals().contains(AccountCategory::Sales));

    EXPECT_FALSE(closing->Begin()) << "the year is closed";
    // Finishing the evaluation must notice that the year is closed already; a second closing would
    // charge interest on the overdraft again.
    player.FinishEvaluation();
    EXPECT_EQ(books.Cash(), -11500) << "no second interest in one year";
    EXPECT_EQ(books.Equity(), equityBefore - 2000);
}

TEST_F(Closing, AddsEachYearsResultToTheAccumulatedProfit)
{
    Book(AccountCategory::Cash, 3000, AccountGroup::Assets);
    Book(AccountCategory::Sales, 3000, AccountGroup::Revenue);
    table.rows[AccountGroup::Revenue] = {{AccountCategory::Sales, 3000}};
    player.RunYearEndEvaluation(false);
    ASSERT_TRUE(closing->Begin());
    Finish();
    EXPECT_EQ(table.shownAccumulatedProfit, 3000);

    // Cash falls from 3000 to 2000 and stays positive, so no interest blurs the sum: 3000 from the
    // first year less 1000 from the second is 2000.
    Book(AccountCategory::Cash, -1000, AccountGroup::Assets);
    Book(AccountCategory::Advertising, 1000, AccountGroup::Expenses);
    table.rows[AccountGroup::Expenses] = {{AccountCategory::Advertising, 1000}};
    player.RunYearEndEvaluation(true);
    ASSERT_TRUE(closing->Begin());
    Finish();
    EXPECT_EQ(table.shownAccumulatedProfit, 2000);
    EXPECT_EQ(player.Finance()->TotalEquity(), 2000);
}

/// Four year-end steps, of which the second closes the books, and one loss step.
class YearEndWalkthrough : public Closing {
protected:
    YearEndWalkthrough()
    {
        walkthrough = Component::Create<EvaluationManager>(&owner);
        walkthrough->setProperty("closing", QVariant::fromValue(closing));
        // Counted from zero, so this is the second of the four steps.
        walkthrough->setProperty("closingStep", 1);
        for (const char* list : {"steps", "steps", "steps", "steps", "lossSteps"}) {
            // Appends through the list property's own function, which takes the property itself as
            // its first argument, just as the QML engine would fill the list.
            auto steps = walkthrough->property(list).value<QQmlListProperty<WalkthroughStep>>();
            steps.append(&steps, new WalkthroughStep(&owner));
        }
        // Leaves cash overdrawn by 1000, so a closing would show in the books: interest of 150
        // would bring cash to -1150.
        Book(AccountCategory::Cash, -1000, AccountGroup::Assets);
        Book(AccountCategory::Advertising, 1000, AccountGroup::Expenses);
    }

    void Start(EvaluationKind kind)
    {
        ended = false;
        const auto onEnd = [this] { ended = true; };
        if (kind == EvaluationKind::Loss)
            walkthrough->StartLossEvaluation("Bankrupt.", onEnd);
        else
            walkthrough->StartEvaluation(kind == EvaluationKind::FinalYearEnd, "Well done.", onEnd);
    }

    EvaluationManager* walkthrough = nullptr;
    bool ended = false;
};

TEST_F(YearEndWalkthrough, CannotLeaveTheClosingStepBeforeTheBooksAreClosed)
{
    player.RunYearEndEvaluation(false);
    Start(EvaluationKind::YearEnd);
    // Step 0 is on screen, so a notice for step 1 is ignored. Otherwise a late or doubled click
    // could jump over a step.
    walkthrough->NotifyStep(1);
    EXPECT_EQ(walkthrough->CurrentStep(), 0) << "only the step on screen may be left";
    walkthrough->NotifyCurrentStep();
    ASSERT_EQ(walkthrough->CurrentStep(), 1);
    // Arriving at the closing step starts the closing by itself; the test does not call Begin.
    EXPECT_TRUE(closing->IsRunning());

    walkthrough->NotifyCurrentStep();
    EXPECT_EQ(walkthrough->CurrentStep(), 1) << "the closing is still running";
    Finish();
    EXPECT_FALSE(player.IsYearClosePending());
    // These two notices lead from step 1 through 2 to 3, the last one, where the closing words
    // stand. The walk-through ends when that step is left too, not when it is reached.
    walkthrough->NotifyCurrentStep();
    walkthrough->NotifyCurrentStep();
    EXPECT_EQ(walkthrough->Words(), "Well done.");
    EXPECT_FALSE(ended);
    walkthrough->NotifyCurrentStep();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(walkthrough->IsActive());
}

TEST_F(YearEndWalkthrough, ClosesNoBooksOnTheWayToTheLoss)
{
    player.RunYearEndEvaluation(false);
    Start(EvaluationKind::Loss);
    EXPECT_EQ(walkthrough->Words(), "Bankrupt.");
    EXPECT_FALSE(closing->IsRunning());
    walkthrough->NotifyCurrentStep();
    EXPECT_TRUE(ended);
    // The year is still waiting to be closed and cash is still -1000, so the loss steps have
    // neither drained rows nor charged interest.
    EXPECT_TRUE(player.IsYearClosePending());
    EXPECT_EQ(player.Finance()->Cash(), -1000);
}

} // namespace
} // namespace brimlet
