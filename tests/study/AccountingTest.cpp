// The books of a player: booking lines, the balance checks of books and card templates, the year's end, and the order
// in which a card's two lines are shown.

#include "foundation/localization/LocalizationManager.h"
#include "study/accounting/FinanceDisplay.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/accounting/TransactionOrdering.h"
#include "study/accounting/TransactionStatement.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/NeutralCard.h"
#include "study/cards/RandomCard.h"
#include "support/LogRecorder.h"

#include <gmock/gmock.h>

#include <climits>

namespace brimlet {
namespace {

using enum AccountCategory;
using enum AccountGroup;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// One booking as the tests write it down. A list of these is applied from front to back, and the
// order counts where an account is booked twice into different groups.
struct Line {
    AccountCategory category;
    int value;
    AccountGroup group;
};

// The six sums that a booking can move. Each starts at zero, so an expectation names just the sums
// it wants changed, and the defaulted comparison still proves that the others stayed at zero.
struct Totals {
    int revenue = 0, assets = 0, expenses = 0, liabilities = 0, equity = 0, cash = 0;
    bool operator==(const Totals&) const = default;
};

// The values are matched to the fields by position and are all int, so swapping two calls here
// would compile and quietly compare the wrong sums. Keep the order of the declaration in Totals.
Totals TotalsOf(const PlayerFinanceManager& books)
{
    return {books.Revenue(), books.Assets(), books.Expenses(), books.Liabilities(), books.Equity(), books.Cash()};
}

// GoogleTest finds this operator when a comparison of Totals fails and prints the sums with it;
// without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Totals& t)
{
    return out << "R " << t.revenue << " A " << t.assets << " X " << t.expenses << " L " << t.liabilities << " E "
               << t.equity << " C " << t.cash;
}

// One call to the display, kept for comparison. The label is the text that arrived at the display,
// thus after any translation.
struct Row {
    AccountCategory category;
    std::string label;
    int value;
    AccountGroup group;
    bool operator==(const Row&) const = default;
};

// Stands in for the finance panel and appends every call instead of updating an entry. Two changes
// of one account therefore leave two rows, and a test can check the order and number of updates as
// well as the last value.
class RecordingDisplay : public FinanceDisplay {
public:
    void AddOrUpdateEntry(AccountCategory category, const QString& label, int value, AccountGroup group) override
    {
        rows.push_back({category, label.toStdString(), value, group});
    }

    std::vector<Row> rows;
};

// Makes fresh books and applies the lines in the given order, with the account's own name as the
// label. Nothing is checked on the way, so a test can build unbalanced books with it too.
PlayerFinanceManager Book(std::initializer_list<Line> lines)
{
    PlayerFinanceManager books;
    for (const Line& line : lines)
        books.ApplyTransaction(line.category, NameOf(line.category), line.value, line.group);
    return books;
}

// Every case gives the lines, the sums expected after them, and one account to look at more
// closely. The account total ignores the group of a line, whereas the group totals depend on it.
TEST(PlayerFinanceManager, BooksEachLineIntoItsAccountItsGroupAndTheCash)
{
    // A number that belongs to none of the group totals. The last case books 900 with it: the
    // account and its recorded group keep the booking, but no sum moves.
    const auto unknownGroup = static_cast<AccountGroup>(7);
    // Cash moves only if both the account is Cash and the group is Assets: -3000 in Assets changes
    // assets and cash alike, while 500 booked to Cash in Liabilities raises liabilities and leaves
    // cash at zero.
    const struct {
        std::vector<Line> lines;
        Totals totals;
        AccountCategory account;
        int accountTotal;
        // The group of the latest booking wins. ShareCapital gets 2000 in Equity, then 100 in
        // Liabilities, so its account total is 2100 but its recorded group is Liabilities.
        AccountGroup recordedGroup;
    } cases[] = {
        {{{Cash, -3000, Assets}}, {.assets = -3000, .cash = -3000}, Cash, -3000, Assets},
        {{{Cash, 500, Liabilities}}, {.liabilities = 500}, Cash, 500, Liabilities},
        {{{FixedAssets, 5000, Assets}, {BankLoan, 5000, Liabilities}},
         {.assets = 5000, .liabilities = 5000},
         BankLoan,
         5000,
         Liabilities},
        {{{Sales, 1000, Revenue}, {Sales, 2500, Revenue}}, {.revenue = 3500}, Sales, 3500, Revenue},
        {{{OperatingExpenses, 800, Expenses}, {Cash, -800, Assets}},
         {.assets = -800, .expenses = 800, .cash = -800},
         OperatingExpenses,
         800,
         Expenses},
        {{{ShareCapital, 2000, Equity}, {ShareCapital, 100, Liabilities}},
         {.liabilities = 100, .equity = 2000},
         ShareCapital,
         2100,
         Liabilities},
        {{{Grant, 900, unknownGroup}}, {}, Grant, 900, unknownGroup},
    };
    for (const auto& [lines, totals, account, accountTotal, recordedGroup] : cases) {
        // New books for each case, since totals add up and would otherwise carry over into the
        // next one.
        PlayerFinanceManager books;
        for (const Line& line : lines)
            books.ApplyTransaction(line.category, "", line.value, line.group);
        EXPECT_EQ(TotalsOf(books), totals)
            << "lines " << lines.size() << ", first " << NameOf(lines[0].category).toStdString();
        EXPECT_EQ(books.CategoryTotal(account), accountTotal);
        // Reading with at() fails the test by an exception if the account was never recorded,
        // where an inserting lookup could hide that.
        EXPECT_EQ(books.CategoryGroups().at(account), recordedGroup);
    }
}

// Five bookings lead to three rows, because the first comes before the display is bound and the
// reset sends nothing itself.
TEST(PlayerFinanceManager, ShowsEachChangedAccountWithItsNewTotalInThePlayersLanguage)
{
    // The locale is shared by the whole process, so it has to be put back before this test ends or
    // later tests would get German labels.
    LocalizationManager::SetLocale("de");
    RecordingDisplay display;
    PlayerFinanceManager books;
    books.ApplyTransaction(Cash, "Cash", -3000, Assets); // Nobody watches yet.
    // Binding does not replay earlier bookings, but they still count: the first row shown is -3000
    // + 1000 = -2000.
    books.BindUI(&display);
    // A label without a translation reaches the display unchanged, and so does the empty label of
    // the next booking.
    books.ApplyTransaction(Cash, "Unknown words", 1000, Assets);
    books.ApplyTransaction(Sales, "", 400, Revenue);
    // The reset clears the totals but keeps the display bound. The booking after it is still
    // shown, and with 50 rather than -1950.
    books.Reset();
    books.ApplyTransaction(Cash, "Cash", 50, Assets);
    // Restored before the expectation, so that a mismatch cannot leave the German locale behind.
    LocalizationManager::SetLocale("en");
    EXPECT_THAT(display.rows, ElementsAre(Row{Cash, "Unknown words", -2000, Assets}, Row{Sales, "", 400, Revenue},
                                          Row{Cash, "Kasse und Bank", 50, Assets}));
}

// Total equity is equity plus revenue less expenses: 10000 + 8000 - 3000 = 15000. Adding
// liabilities of 4000 gives the right-hand side, 19000.
TEST(PlayerFinanceManager, DerivesTotalEquityAndTheRightHandSide)
{
    PlayerFinanceManager books;
    books.SetRevenue(8000);
    books.SetExpenses(3000);
    books.SetEquity(10000);
    books.SetLiabilities(4000);
    // An absurd amount on the left-hand side, to show that assets enter neither of the two
    // results.
    books.SetAssets(-123456);
    EXPECT_EQ(books.TotalEquity(), 15000);
    EXPECT_EQ(books.TotalLE(), 19000);
}

TEST(PlayerFinanceManager, ReportsUnbalancedBooksWithEveryTotal)
{
    // Has to exist before the first check, so that the empty list further down covers both
    // balanced books.
    const LogRecorder log;
    EXPECT_TRUE(Book({{FixedAssets, 5000, Assets}, {BankLoan, 5000, Liabilities}}).ValidateDoubleEntry());
    // The year's result counts on the right-hand side before any closing: assets of 700 - 200 =
    // 500 meet revenue of 700 less expenses of 200.
    EXPECT_TRUE(Book({{Sales, 700, Revenue}, {Cash, 700, Assets}, {Advertising, 200, Expenses}, {Cash, -200, Assets}})
                    .ValidateDoubleEntry());
    EXPECT_THAT(log.Lines(), IsEmpty());

    // The right-hand side is 5000 + 7 + 300 = 5307 against assets of 1200, a difference of -4107.
    // The 7 booked to Cash in Equity separates two figures in the report: the account Cash holds
    // 1207, but the cash within assets stays at 1200.
    EXPECT_FALSE(Book({{BankLoan, 5000, Liabilities}, {Cash, 1200, Assets}, {Sales, 300, Revenue}, {Cash, 7, Equity}})
                     .ValidateDoubleEntry());
    // The whole report is a single log entry with line breaks inside. Accounts are not listed in
    // the order of booking: BankLoan was booked first, yet Cash comes before it.
    EXPECT_THAT(log.Lines(), ElementsAre("❌ [Finance Validation] Balance sheet out of balance! Assets (1200) != "
                                         "Liabilities + Equity + PL (5307) (Diff: -4107)\n"
                                         "--- Category Totals Breakdown ---\n"
                                         "- Cash: 1207\n"
                                         "- BankLoan: 5000\n"
                                         "- Sales: 300\n"
                                         "--- Group Totals Snapshot ---\n"
                                         "- Assets: 1200 (Cash: 1200)\n"
                                         "- Liabilities: 5000\n"
                                         "- Equity: 7\n"
                                         "- Revenue: 300\n"
                                         "- Expenses: 0"));
}

TEST(PlayerFinanceManager, ClosingTheYearEmptiesOnlyRevenueAndExpenseAccounts)
{
    // Assets come to 8000 - 3000 + 10000 = 15000, and the year earns 8000 - 3000 = 5000.
    PlayerFinanceManager books = Book({{Sales, 8000, Revenue},
                                       {Cash, 8000, Assets},
                                       {Advertising, 3000, Expenses},
                                       {Cash, -3000, Assets},
                                       {ShareCapital, 10000, Equity},
                                       {Cash, 10000, Assets}});
    books.ProcessNewRound();
    books.ProcessNewRound(); // A second close finds nothing left to carry.
    EXPECT_EQ(books.AccumulatedProfit(), 5000);
    // The profit carried over is held apart from Equity(), which stays at the 10000 paid in.
    EXPECT_EQ(TotalsOf(books), (Totals{.assets = 15000, .equity = 10000, .cash = 15000}));
    // Closed accounts are removed, not kept with a zero, and the carried profit does not appear as
    // an account here either.
    EXPECT_THAT(books.CategoryTotals(), ElementsAre(Pair(Cash, 15000), Pair(ShareCapital, 10000)));
    // The recorded groups survive the closing: Sales and Advertising are still among the four,
    // although their totals are gone.
    EXPECT_EQ(books.CategoryGroups().size(), 4U);

    // A closed account can be booked again and starts from zero, so the new year shows 250 and not
    // 8250.
    books.ApplyTransaction(Sales, "Sales", 250, Revenue);
    EXPECT_EQ(books.CategoryTotal(Sales), 250);
    EXPECT_EQ(books.Revenue(), 250);
}

// Signed overflow is undefined in C++, so the sums need arithmetic that wraps on purpose. Because
// both sides wrap in the same way, equal bookings still match after passing the limit.
TEST(PlayerFinanceManager, TotalsWrapAroundInsteadOfOverflowingAndStayBalanced)
{
    PlayerFinanceManager books;
    books.SetRevenue(INT_MAX);
    // Setting assets directly does not touch cash, which is why cash is only the 10 booked
    // afterwards.
    books.SetAssets(INT_MAX);
    books.ApplyTransaction(Sales, "", 10, Revenue);
    books.ApplyTransaction(Cash, "", 10, Assets);
    books.SetExpenses(INT_MIN);
    // INT_MAX + 10 goes one step past the top to INT_MIN and then nine further.
    EXPECT_EQ(books.Revenue(), INT_MIN + 9);
    EXPECT_EQ(books.Cash(), 10);
    // (INT_MIN + 9) - INT_MIN = 9. Assets are at INT_MIN + 9, so the books do not balance until
    // the expenses are back at zero.
    EXPECT_EQ(books.TotalEquity(), 9);
    EXPECT_FALSE(books.ValidateDoubleEntry());
    books.SetExpenses(0);
    EXPECT_TRUE(books.ValidateDoubleEntry());
    books.ProcessNewRound();
    EXPECT_EQ(books.AccumulatedProfit(), INT_MIN + 9);
}

// A template line has a direction but no amount; the validation puts in its own. The label is
// built from the account name so that the expected reports can be read off the arguments.
CardTransaction Template(AccountGroup group, bool isPositive, AccountCategory category = Cash)
{
    return {category, QString("Label of %1").arg(NameOf(category)), group, isPositive};
}

// The text for three lines, with the card name left open. arg() returns a new string, so this
// shared one is never changed, and the case with four lines swaps the number in its own copy.
const QString kTooManyLines = "❌ [Finance Card Validation] Card '%1' has 3 transaction lines, but the popup and "
                              "statement history only display the first 2 (PlayerUI.RenderTransactions / "
                              "Player.GenerateStatement). Reduce to 2 lines.";

// The probe is 1000 for every line, negative if the line is not positive. Assets form one side;
// liabilities, equity and revenue less expenses form the other. Cash up with advertising up thus
// gives 1000 against -1000, whereas cash down with advertising up gives -1000 on both sides.
TEST(CardValidation, ProbesEachTemplateWithATestAmount)
{
    // A group outside the known ones adds to neither side and has an empty name, which leaves the
    // gap after "Group:" in the expected report.
    const auto unknownGroup = static_cast<AccountGroup>(9);
    // An empty list balances with nothing logged. Four lines that cancel out also balance and
    // return true, although the number of lines is logged: the count is reported but does not
    // decide the result.
    const struct {
        std::vector<CardTransaction> lines;
        bool balances;
        std::vector<QString> log;
    } cases[] = {
        {{Template(Assets, true), Template(Revenue, true, Sales)}, true, {}},
        {{Template(Assets, false), Template(Expenses, true, Advertising)}, true, {}},
        {{Template(Equity, true, ShareCapital), Template(Liabilities, false, BankLoan)}, true, {}},
        {{}, true, {}},
        {{Template(Assets, true), Template(Expenses, true, Advertising)},
         false,
         {"❌ [Finance Card Validation] Card 'Probe' transactions are out of balance! Assets delta: 1000 != "
          "Liabilities/Equity/PL delta: -1000\n"
          "--- Defined Card Transactions Breakdown ---\n"
          "- Category: Cash | Group: Assets | Side: Positive | Label: 'Label of Cash'\n"
          "- Category: Advertising | Group: Expenses | Side: Positive | Label: 'Label of Advertising'"}},
        {{Template(Assets, true), Template(Revenue, true, Sales), Template(Assets, false), Template(Revenue, false)},
         true,
         {QString(kTooManyLines).arg("Probe").replace("has 3", "has 4")}},
        {{Template(unknownGroup, true, Grant), Template(Assets, true)},
         false,
         {"❌ [Finance Card Validation] Card 'Probe' transactions are out of balance! Assets delta: 1000 != "
          "Liabilities/Equity/PL delta: 0\n"
          "--- Defined Card Transactions Breakdown ---\n"
          "- Category: Grant | Group:  | Side: Positive | Label: 'Label of Grant'\n"
          "- Category: Cash | Group: Assets | Side: Positive | Label: 'Label of Cash'"}},
    };
    for (const auto& [lines, balances, expectedLog] : cases) {
        // One recorder per case, so that the exact comparison below sees no entries of an earlier
        // case.
        const LogRecorder log;
        EXPECT_EQ(PlayerFinanceManager::ValidateTransactionList(lines, "Probe"), balances) << lines.size() << " lines";
        std::vector<std::string> expected;
        expected.reserve(expectedLog.size());
        for (const QString& line : expectedLog)
            expected.push_back(line.toStdString());
        EXPECT_EQ(log.Lines(), expected);
    }
}

TEST(CardValidation, NamesTheAnswerWhoseOutcomeIsWrong)
{
    ChoiceCard choice;
    choice.name = "Espresso";
    // Three lines that still balance, since the group of the third counts on neither side. Only
    // the complaint about the number of lines may appear for this outcome.
    choice.yesOutcomes.push_back({.transactions = {Template(Assets, true), Template(Revenue, true, Sales),
                                                   Template(static_cast<AccountGroup>(5), true, Grant)}});
    choice.yesOutcomes.push_back({}); // No lines, nothing to say.
    // Two assets go up with nothing against them, which gives the delta of 2000 in the second
    // message.
    choice.noOutcomes.push_back({.transactions = {Template(Assets, true), Template(Assets, true, FixedAssets)}});
    RandomCard random;
    random.name = "Raccoon";
    random.transactions = {Template(Expenses, true, Advertising)};
    NeutralCard neutral;

    const LogRecorder log;
    // The neutral card and the null pointer must pass without a message. The list needs its type
    // spelled out, because the pointers have different types and none could be deduced.
    for (const BaseCard* card : std::initializer_list<const BaseCard*>{&choice, &random, &neutral, nullptr})
        PlayerFinanceManager::ValidateCard(card);
    // An assertion, not an expectation, as the lines below index into the list.
    ASSERT_EQ(log.Lines().size(), 3U);
    EXPECT_EQ(log.Lines()[0], kTooManyLines.arg("Espresso (YES Outcome)").toStdString());
    EXPECT_THAT(log.Lines()[1], testing::StartsWith("❌ [Finance Card Validation] Card 'Espresso (NO Outcome)' "
                                                    "transactions are out of balance! Assets delta: 2000 != "));
    EXPECT_THAT(log.Lines()[2],
                testing::StartsWith("❌ [Finance Card Validation] Card 'Raccoon' transactions are out of "
                                    "balance! Assets delta: 0 != Liabilities/Equity/PL delta: -1000"));
}

// The account is always Cash, so the cases differ only in group, amount and label. The default
// label must not be empty, or the entry would count as no entry at all.
TxEntry Tx(AccountGroup group, int value, QString label = "line")
{
    return {std::move(label), value, Cash, group};
}

// An asset above zero comes first, even against an equal amount. Otherwise the amounts are
// compared without their sign, as with -4000 before -1000, and a tie keeps the given order. An
// asset of 0 is not incoming and yields to -10.
TEST(TransactionOrdering, PutsIncomingAssetsFirstThenTheLargerAmount)
{
    // It has an amount but no label. Order hands it back as TxEntry::None, without the 900, and
    // keeps it in its own place instead of moving the other entry up.
    const TxEntry empty = Tx(Revenue, 900, "");
    const struct {
        TxEntry a, b, first, second;
    } cases[] = {
        {Tx(Expenses, 3000), Tx(Assets, -3000), Tx(Expenses, 3000), Tx(Assets, -3000)},
        {Tx(Liabilities, 5000), Tx(Assets, 5000), Tx(Assets, 5000), Tx(Liabilities, 5000)},
        {Tx(Assets, 0), Tx(Revenue, -10), Tx(Revenue, -10), Tx(Assets, 0)},
        {Tx(Assets, -2000), Tx(Assets, 2000), Tx(Assets, 2000), Tx(Assets, -2000)},
        {Tx(Assets, 2000), Tx(Assets, -2000), Tx(Assets, 2000), Tx(Assets, -2000)},
        {Tx(Revenue, 1000), Tx(Equity, 4000), Tx(Equity, 4000), Tx(Revenue, 1000)},
        {Tx(Revenue, -1000), Tx(Equity, -4000), Tx(Equity, -4000), Tx(Revenue, -1000)},
        {Tx(Revenue, 1000, "a"), Tx(Expenses, 1000, "b"), Tx(Revenue, 1000, "a"), Tx(Expenses, 1000, "b")},
        {Tx(Revenue, 0), Tx(Expenses, -500), Tx(Expenses, -500), Tx(Revenue, 0)},
        {Tx(Revenue, INT_MIN), Tx(Expenses, INT_MAX), Tx(Expenses, INT_MAX), Tx(Revenue, INT_MIN)},
        {Tx(Revenue, -INT_MAX), Tx(Expenses, INT_MIN), Tx(Expenses, INT_MIN), Tx(Revenue, -INT_MAX)},
        {empty, Tx(Revenue, 1000), TxEntry::None, Tx(Revenue, 1000)},
        {Tx(Assets, -1), empty, Tx(Assets, -1), TxEntry::None},
        {empty, empty, TxEntry::None, TxEntry::None},
    };
    for (const auto& [a, b, first, second] : cases) {
        const auto [shownFirst, shownSecond] = TransactionOrdering::Order(a, b);
        EXPECT_EQ(shownFirst, first) << "a " << a.Value << " in " << NameOf(a.Group).toStdString() << ", b " << b.Value
                                     << " in " << NameOf(b.Group).toStdString();
        EXPECT_EQ(shownSecond, second) << "a " << a.Value << ", b " << b.Value;
    }
}

TEST(TxEntry, IsEmptyByItsLabelAlone)
{
    // An amount of zero with a label is a real entry, and 700 without a label is not.
    EXPECT_TRUE(TxEntry::None.IsEmpty());
    EXPECT_FALSE(Tx(Revenue, 0).IsEmpty());
    EXPECT_TRUE(Tx(Revenue, 700, "").IsEmpty());
    // Conversion drops the amount along with the missing label, so the result equals None in every
    // field and not just in being empty.
    EXPECT_EQ(TxEntry::FromStatementEntry(StatementEntry{"", 700, Sales, Revenue}), TxEntry::None);
    EXPECT_EQ(TxEntry::FromStatementEntry(std::nullopt), TxEntry::None);
    EXPECT_EQ(TxEntry::FromStatementEntry(StatementEntry{"Sales", 0, Sales, Revenue}),
              (TxEntry{"Sales", 0, Sales, Revenue}));
    // The tuple runs account, label, group, amount, while the entry runs label, amount, account,
    // group. The account and the group must each land in their own field.
    EXPECT_EQ(TxEntry::FromTuple({Debtors, "Debtors", Assets, -40}), (TxEntry{"Debtors", -40, Debtors, Assets}));
}

} // namespace
} // namespace brimlet
