// The mirror of another player's books: it must come to what that player's own books hold, card after card and year
// after year, and be able to rebuild them for a player who comes back.

#include "study/accounting/PlayerFinanceManager.h"
#include "study/player/Player.h"
#include "study/table/OpponentMirror.h"

#include <gmock/gmock.h>

#include <memory>

namespace brimlet {
namespace {

// The id under which the tests keep the mirrored books. It has to differ from 7, which must stay
// unknown to the mirror, and from 9, the id the books move to.
constexpr net::ClientId kOpponent = 2;

// The label comes last here so that it can have a default, while ResolvedTransaction itself takes
// it second.
ResolvedTransaction Line(AccountCategory category, AccountGroup group, int amount, const QString& label = "Label")
{
    return {category, label, group, amount};
}

// Lines of one category are added up, so how an amount was split does not matter: Cash lines of
// 30000, 4000 and -7000 become one entry of 27000.
std::map<AccountCategory, int> Totals(const std::vector<ResolvedTransaction>& lines)
{
    std::map<AccountCategory, int> totals;
    for (const ResolvedTransaction& line : lines)
        totals[line.category] += line.amount;
    return totals;
}

std::map<AccountCategory, int> Totals(const PlayerFinanceManager& books)
{
    std::map<AccountCategory, int> totals;
    // Maps compare key by key, so a category at 0 on one side and absent on the other would count
    // as a difference. Accounts at 0 are therefore dropped, except AccumulatedProfit, which stays
    // in even at 0.
    for (const auto& [category, amount] : books.CategoryTotals())
        if (amount != 0 || category == AccountCategory::AccumulatedProfit)
            totals[category] = amount;
    return totals;
}

TEST(OpponentMirror, SumsEachAccountUnderItsLatestLabelAndKeepsAccountsThatCameToZero)
{
    OpponentMirror mirror;
    mirror.Accumulate(kOpponent,
                      std::vector{Line(AccountCategory::Cash, AccountGroup::Assets, -500, "Rent"),
                                  Line(AccountCategory::OperatingExpenses, AccountGroup::Expenses, 500, "Rent")});
    mirror.Accumulate(kOpponent,
                      std::vector{Line(AccountCategory::Cash, AccountGroup::Assets, -1000, "Wages"),
                                  Line(AccountCategory::OperatingExpenses, AccountGroup::Expenses, -500, "Refund")});
    // Cash comes to -500 - 1000 = -1500 and OperatingExpenses to 500 - 500 = 0. Checking by index
    // also fixes the order: Cash, the first account booked, comes first.
    const OpponentMirror::Books& books = mirror.Of(kOpponent);
    ASSERT_EQ(books.size(), 2U);
    EXPECT_EQ(books[0].amount, -1500);
    EXPECT_EQ(books[0].label, "Wages");
    EXPECT_EQ(books[1].amount, 0) << "an account that sums to nothing keeps its entry";
    EXPECT_TRUE(mirror.Of(7).empty());
}

// On the cards alone, cash stands at 27000 after the first year, at 27000 - 40000 + 1000 = -12000
// after the second and at -10000 after the third. Whatever lies below that at the end is interest
// on the overdraft.
TEST(OpponentMirror, ClosesYearsAsTheOwnersBooksDoInterestIncluded)
{
    // The same cards, and a closing each year, on the player's own books and on a mirror of them.
    const std::vector<std::vector<ResolvedTransaction>> years = {
        {Line(AccountCategory::Cash, AccountGroup::Assets, 30000),
         Line(AccountCategory::ShareCapital, AccountGroup::Equity, 30000),
         Line(AccountCategory::Cash, AccountGroup::Assets, 4000),
         Line(AccountCategory::Sales, AccountGroup::Revenue, 4000),
         Line(AccountCategory::Cash, AccountGroup::Assets, -7000),
         Line(AccountCategory::OperatingExpenses, AccountGroup::Expenses, 7000)},
        {Line(AccountCategory::Cash, AccountGroup::Assets, -40000),
         Line(AccountCategory::ProfessionalServices, AccountGroup::Expenses, 40000),
         Line(AccountCategory::Cash, AccountGroup::Assets, 1000),
         Line(AccountCategory::Sales, AccountGroup::Revenue, 1000)},
        {Line(AccountCategory::Cash, AccountGroup::Assets, 2000),
         Line(AccountCategory::Sales, AccountGroup::Revenue, 2000)},
    };
    // Declared before the player because it is the player's parent and deletes it when the test
    // ends.
    QObject owner;
    auto* player = new Player(&owner);
    OpponentMirror mirror;
    int accumulated = 0;
    for (const auto& lines : years) {
        for (const ResolvedTransaction& line : lines)
            player->EnsureFinance().ApplyTransaction(line);
        // The mirror is given the year's cards here and the closing profit below, but no line for
        // the interest, so its books can match only if the interest is worked out from those two.
        mirror.Accumulate(kOpponent, lines);
        player->RunYearEndEvaluation(false);
        const YearClosing closing = player->CloseYear();
        mirror.CloseYear(kOpponent, closing.profit);
        accumulated += closing.profit;

        EXPECT_EQ(Totals(mirror.AsLines(kOpponent)), Totals(*player->Finance()));
        EXPECT_EQ(mirror.TotalsOf(kOpponent).TotalEquity(), player->Finance()->TotalEquity());
        // This holds only once the year is closed: on the first year's cards alone, assets are
        // 27000 against share capital of 30000, and the loss of 3000 must reach equity first.
        EXPECT_EQ(mirror.TotalsOf(kOpponent).assets,
                  mirror.TotalsOf(kOpponent).liabilities + mirror.TotalsOf(kOpponent).equity)
            << "the mirror balances";
    }
    // The profit account carries over from year to year, so it holds the sum of the three closings
    // and not just the last one.
    EXPECT_EQ(Totals(mirror.AsLines(kOpponent)).at(AccountCategory::AccumulatedProfit), accumulated);
    EXPECT_LT(Totals(mirror.AsLines(kOpponent)).at(AccountCategory::Cash), -10000) << "the overdraft was charged";
}

TEST(OpponentMirror, RebuildsTheBooksOfAPlayerWhoComesBackUnderItsNewId)
{
    OpponentMirror mirror;
    mirror.Accumulate(kOpponent, std::vector{Line(AccountCategory::Cash, AccountGroup::Assets, 30000),
                                             Line(AccountCategory::ShareCapital, AccountGroup::Equity, 30000),
                                             Line(AccountCategory::Cash, AccountGroup::Assets, -3000),
                                             Line(AccountCategory::OperatingExpenses, AccountGroup::Expenses, 3000)});
    // The profit matches the lines above: no revenue and 3000 of expenses make -3000.
    mirror.CloseYear(kOpponent, -3000);
    mirror.Follow(kOpponent, 9);
    EXPECT_TRUE(mirror.Of(kOpponent).empty());

    // Replaying the lines into empty books is how a returning player gets them back. The closed
    // expenses must arrive as an accumulated profit of -3000, which leaves equity at 30000 - 3000
    // = 27000, equal to the cash.
    PlayerFinanceManager books;
    for (const ResolvedTransaction& line : mirror.AsLines(9))
        books.ApplyTransaction(line);
    EXPECT_EQ(books.Cash(), 27000);
    EXPECT_EQ(books.TotalEquity(), 27000);
    EXPECT_EQ(books.CategoryTotal(AccountCategory::AccumulatedProfit), -3000);
    EXPECT_EQ(books.Assets(), books.TotalLE());
}

} // namespace
} // namespace brimlet
