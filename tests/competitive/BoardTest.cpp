// The quiz's table, tried within the running game: the answer grid's picks, the card's faces from blank to reveal, the
// order and colours of the revealed lines, the account rows that they fill and the arrow of the money's flow.

#include "competitive/board/CompetitiveCardUI.h"
#include "competitive/board/CompetitiveRiruZoviButton.h"
#include "competitive/board/CompetitiveRiruZoviSelector.h"
#include "competitive/board/CompetitiveUIBasic.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/AccountColorPalette.h"
#include "platform/engine/Clock.h"
#include "study/cards/CardLibrary.h"
#include "study/cards/RandomCard.h"
#include "study/table/TransactionFlow.h"

#include "support/ScenePieces.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace brimlet {
namespace {

using enum AccountGroup;

// ChooseFlow is tried with the groups in either order, repeated and missing. Assets with exactly
// one other group give an arrow, and a single group gives its own point. A pair without Assets,
// three different groups or no group at all give neither.
TEST(Flow, AnArrowJoinsTheAssetsToTheOtherGroupAndOneGroupHasItsPoint)
{
    // Repeats do not count as further groups: Equity, Assets, Equity is still the pair that gives
    // AssetsToEquity, and Assets twice is one group with its point. The rows with empty braces as
    // their mark expect a default FlowMark.
    const struct {
        std::vector<AccountGroup> groups;
        FlowMark mark;
    } cases[] = {
        {{Expenses, Assets}, {FlowArrow::ExpensesToAssets, std::nullopt}},
        {{Assets, Expenses}, {FlowArrow::ExpensesToAssets, std::nullopt}},
        {{Revenue, Assets}, {FlowArrow::AssetsToRevenue, std::nullopt}},
        {{Assets, Liabilities}, {FlowArrow::AssetsToLiabilities, std::nullopt}},
        {{Equity, Assets, Equity}, {FlowArrow::AssetsToEquity, std::nullopt}},
        {{Assets, Assets}, {FlowArrow::None, Assets}},
        {{Liabilities}, {FlowArrow::None, Liabilities}},
        {{Revenue, Liabilities}, {}},
        {{Expenses, Equity}, {}},
        {{Assets, Revenue, Expenses}, {}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseFlow(c.groups), c.mark) << testing::PrintToString(c.groups);
}

// Gives the tests below a table built from the real QML and small readers for what is on it. The
// readers look at named items, so the tests check what the player would see and not only the state
// of the C++ objects.
class CompetitiveViews : public ScenePieces {
protected:
    CompetitiveViews() : ScenePieces("competitive") {}

    /// The whole quiz table at the size that it is laid out for.
    QQuickItem* ShowTable()
    {
        QQuickItem* table = ShowQml("import QtQuick\nimport \"..\"\nCompetitive {}", 1280);
        // A table that failed to load is returned as null, for the caller's ASSERT_TRUE to report.
        if (table)
            table->setHeight(720);
        Clock::Instance().Advance(Clock::kFrame);
        return table;
    }

    static QString Text(const QQuickItem* piece, const QString& name)
    {
        // A missing item reads as an empty string, just as an item without text does.
        const QQuickItem* item = Named(piece, name);
        return item ? item->property("text").toString() : QString();
    }

    static QColor Fill(std::optional<AccountGroup> group)
    {
        // Asks the palette for the colour, so that the expectations follow a change of its values.
        return AccountColorPalette::Instance()->GetBackground(group);
    }

    struct Row {
        QString label, value;
        // Lets EXPECT_EQ compare whole lists of rows, so that a missing, extra or misplaced row
        // fails the test.
        bool operator==(const Row&) const = default;
    };

    /// The rows of a group's grid that are on show, top to bottom.
    static std::vector<Row> RowsOf(const QQuickItem* table, const char* grid)
    {
        std::vector<Row> rows;
        for (const QQuickItem* row : Named(table, grid)->childItems()) {
            // In Qt Quick an item inside a hidden parent is not visible either, so a hidden grid
            // yields no rows.
            if (row->isVisible())
                rows.push_back({Text(row, "accountRowLabel"), Text(row, "accountRowValue")});
        }
        return rows;
    }

    /// The names of the flow arrows and points on show.
    static std::vector<QString> FlowShown(const QQuickItem* table)
    {
        std::vector<QString> shown;
        // The result follows the order of this list and not the place on screen; an expectation
        // with several names has to use the same order.
        for (const char* name : {"expensesToAssetsImage", "assetsToRevenueImage", "assetsToLiabilitiesImage",
                                 "assetsToEquityImage", "expensesPointImage", "assetsPointImage", "revenuePointImage",
                                 "liabilitiesPointImage", "equityPointImage"}) {
            if (Named(table, name)->isVisible())
                shown.emplace_back(name);
        }
        return shown;
    }
};

// Each case clicks through one round on the same selector and then compares three things: the
// picks it holds, the look of every button and the answer it has sent. The signal must come once,
// with the second pick, and not before. After the cases the lock is tried with one and the same
// button.
TEST_F(CompetitiveViews, TheGridTakesTwoDifferentPicksInOrderThenGoesUntilItIsReset)
{
    QQuickItem* grid = Show("AnswerGrid", 1200);
    ASSERT_TRUE(grid);
    grid->setHeight(170);
    auto* selector = grid->findChild<CompetitiveRiruZoviSelector*>();
    ASSERT_EQ(CompetitiveRiruZoviSelector::Instance(), selector);
    // Five account groups with a plus and a minus each make ten buttons.
    ASSERT_EQ(selector->Buttons().size(), 10U);
    std::vector<std::pair<GroupPick, GroupPick>> answers;
    // The grid is the context object, so the connection ends with it; the lambda holds a reference
    // to the local list of answers.
    QObject::connect(selector, &CompetitiveRiruZoviSelector::AnswerSubmitted, grid,
                     [&](AccountGroup g1, bool p1, AccountGroup g2, bool p2) {
                         answers.push_back({{g1, p1}, {g2, p2}});
                     });
    const auto buttons = [&] { return grid->findChildren<CompetitiveRiruZoviButton*>(); };

    // The first case clicks one button twice: the repeat neither counts as the second pick nor
    // takes the first one back. The second case shows that the same group with the other sign is a
    // different pick.
    const struct {
        std::vector<const char*> clicks;
        std::optional<GroupPick> first, second;
    } cases[] = {
        {{"answerAssetsPlus", "answerAssetsPlus"}, GroupPick{Assets, true}, std::nullopt},
        {{"answerAssetsPlus", "answerAssetsMinus"}, GroupPick{Assets, true}, GroupPick{Assets, false}},
        {{"answerExpensesMinus", "answerExpensesMinus", "answerRevenueMinus"},
         GroupPick{Expenses, false},
         GroupPick{Revenue, false}},
        {{"answerLiabilitiesMinus", "answerEquityPlus"}, GroupPick{Liabilities, false}, GroupPick{Equity, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "clicks from " << c.clicks.front());
        // The cases share one selector and one list, so what the case before left has to go first.
        answers.clear();
        selector->ResetSelections();
        selector->SetInteractable(true); // as a round does once its card is shown
        Clock::Instance().Advance(Clock::kFrame);
        for (const CompetitiveRiruZoviButton* button : buttons()) {
            EXPECT_TRUE(button->Item()->isVisible());
            EXPECT_FALSE(button->IsSelected());
            EXPECT_EQ(button->Item()->property("normalColor").value<QColor>(), button->normalColorToken);
        }

        for (const char* name : c.clicks) {
            Click(Named(grid, name));
            Clock::Instance().Advance(Clock::kFrame);
        }
        EXPECT_EQ(selector->FirstPick(), c.first);
        EXPECT_EQ(selector->SecondPick(), c.second);
        // Counts the picks taken and not the clicks made: the case that starts with Expenses
        // clicks three times, one of them a repeat, and ends at 2.
        EXPECT_EQ(selector->ClickCount(), c.second ? 2 : 1);
        for (const CompetitiveRiruZoviButton* button : buttons()) {
            const GroupPick pick{button->Group(), button->IsPositive()};
            // An empty optional equals no pick, so after a single pick only the first comparison
            // can mark a button.
            const bool picked = pick == c.first || pick == c.second;
            EXPECT_EQ(button->IsSelected(), picked) << NameOf(pick.group).toStdString() << " " << pick.isPositive;
            EXPECT_EQ(button->Item()->property("normalColor").value<QColor>(),
                      picked ? button->selectedColorToken : button->normalColorToken);
            EXPECT_EQ(button->Item()->isVisible(), !c.second) << "the buttons go after the second pick";
        }
        if (c.second) {
            ASSERT_EQ(answers.size(), 1U);
            EXPECT_EQ(answers[0].first, *c.first);
            EXPECT_EQ(answers[0].second, *c.second);
            // The buttons are hidden by now and cannot be clicked, so the third pick goes straight
            // to the selector.
            selector->OnGroupClicked(Equity, false);
            EXPECT_EQ(selector->SecondPick(), c.second) << "a third pick is not taken";
            EXPECT_EQ(answers.size(), 1U);
        } else {
            EXPECT_TRUE(answers.empty());
        }
    }

    // The same click is made twice, first locked and then unlocked. The count stays at 0 the first
    // time and the pick is taken the second, which shows that the lock made the difference.
    selector->ResetSelections();
    selector->SetInteractable(false);
    Clock::Instance().Advance(Clock::kFrame);
    Click(Named(grid, "answerRevenuePlus"));
    EXPECT_EQ(selector->ClickCount(), 0) << "a locked grid takes no pick";
    selector->SetInteractable(true);
    Clock::Instance().Advance(Clock::kFrame);
    Click(Named(grid, "answerRevenuePlus"));
    EXPECT_EQ(selector->FirstPick(), (GroupPick{Revenue, true}));
}

// Walks the grid through two rounds and checks after every step which of the two texts is on show:
// the hint that asks for a pick, or the note that the answer is in. The second round ends after
// one pick, so neither may remain.
TEST_F(CompetitiveViews, EachOfTheGridsHintsShowsOnlyWhileItIsTrue)
{
    QQuickItem* grid = Show("AnswerGrid", 1200);
    ASSERT_TRUE(grid);
    grid->setHeight(170);
    auto* selector = grid->findChild<CompetitiveRiruZoviSelector*>();
    ASSERT_TRUE(selector);
    // A hidden hint reads as an empty string, so an empty expectation below means that no hint is
    // on show.
    const auto hint = [&] {
        const QQuickItem* pick = Named(grid, "answerGridHint");
        return pick->isVisible() ? pick->property("text").toString() : QString();
    };
    const auto waits = [&] { return Named(grid, "answerSentText")->isVisible(); };
    const QString first = LocalizationManager::GetString("AnswerPickFirstLabel");
    const QString second = LocalizationManager::GetString("AnswerPickSecondLabel");

    // The rows are one continuous sequence and not separate cases: each step acts on the state
    // that the step before left, so their order matters. In the last row the single pick would
    // bring up the second hint, but the lock in the same step takes it away before anything is
    // checked.
    const struct {
        const char* moment;
        std::function<void()> step;
        QString hint;
        bool waits;
    } rounds[] = {
        {"the card flips in", [&] { selector->ResetSelections(), selector->SetInteractable(false); }, {}, false},
        {"the questions are shown", [&] { selector->SetInteractable(true); }, first, false},
        {"one pick", [&] { Click(Named(grid, "answerAssetsPlus")); }, second, false},
        {"the answer is in", [&] { Click(Named(grid, "answerRevenuePlus")); }, {}, true},
        {"the reveal", [&] { selector->SetInteractable(false); }, {}, false},
        {"the next card flips in", [&] { selector->ResetSelections(), selector->SetInteractable(false); }, {}, false},
        {"its questions", [&] { selector->SetInteractable(true); }, first, false},
        {"one pick, then time is up",
         [&] { Click(Named(grid, "answerEquityMinus")), selector->SetInteractable(false); },
         {},
         false},
    };
    for (const auto& moment : rounds) {
        moment.step();
        // The step's effect is read one frame later, once the bindings and the clock have had
        // their turn.
        Clock::Instance().Advance(Clock::kFrame);
        EXPECT_EQ(hint(), moment.hint) << moment.moment;
        EXPECT_EQ(waits(), moment.waits) << moment.moment;
    }
}

// Follows one card through its faces: blank, the description with question marks, the player's
// picks, the reveal and hidden again. At each stage it checks that nothing shows too early, such
// as the picture or the text of a line.
TEST_F(CompetitiveViews, TheCardGoesFromBlankToQuestionsAndShowsEachPickOnItsHalf)
{
    QQuickItem* table = ShowTable();
    ASSERT_TRUE(table);
    auto* cardUI = table->findChild<CompetitiveCardUI*>();
    const CardLibrary cards(ResourceFolder::Content());
    const auto* card = cards.Find<RandomCard>("Beans");
    ASSERT_TRUE(card);
    const std::vector<ResolvedTransaction> lines{
        {AccountCategory::OperatingExpenses, "Operating Expenses", Expenses, 1500},
        {AccountCategory::Cash, "Cash", Assets, -1500}};
    QQuickItem* top = Named(table, "competitiveTopTransaction");
    QQuickItem* bottom = Named(table, "competitiveBottomTransaction");
    const auto color = [](const QQuickItem* half) { return half->property("color").value<QColor>(); };
    // The badge is an item of its own, held in the half's property; a hidden one reads as an empty
    // string, which stands for no sign.
    const auto sign = [](const QQuickItem* half) {
        const auto* badge = half->property("sign").value<QQuickItem*>();
        return badge->isVisible() ? badge->property("name").toString() : QString();
    };

    cardUI->ShowBlankCard();
    Clock::Instance().Advance(1s);
    EXPECT_TRUE(Named(table, "competitiveCardWindow")->isVisible());
    EXPECT_EQ(Text(table, "competitiveDescriptionText"), "");
    for (const QQuickItem* half : {top, bottom}) {
        EXPECT_EQ(half->property("text").toString(), "");
        EXPECT_EQ(color(half), cardUI->BlankWhite());
        EXPECT_EQ(sign(half), "");
    }
    EXPECT_FALSE(Named(table, "competitivePicture")->isVisible());

    cardUI->ShowDescriptionOnly(*card, lines);
    Clock::Instance().Advance(1s);
    EXPECT_EQ(Text(table, "competitiveDescriptionText"), card->description);
    for (const QQuickItem* half : {top, bottom}) {
        EXPECT_EQ(half->property("text").toString(), "?");
        EXPECT_EQ(color(half), cardUI->NeutralGrey());
        EXPECT_EQ(sign(half), "");
    }
    EXPECT_FALSE(Named(table, "competitivePicture")->isVisible()) << "the picture waits for the reveal";
    // ShowReveal is given only two groups, so the lines it shows have to be kept from this call
    // on.
    EXPECT_EQ(cardUI->RoundLines(), lines);

    // The picks go on the halves in the order in which they were made, whatever the card's own order.
    CompetitiveRiruZoviSelector::Instance()->SetInteractable(true);
    // The card's lines start with the expense, yet the Assets pick was made first and takes the
    // top half. The bottom half stays grey until the second pick.
    Click(Named(table, "answerAssetsMinus"));
    Clock::Instance().Advance(Clock::kFrame);
    EXPECT_EQ(color(top), Fill(Assets));
    EXPECT_EQ(sign(top), "Minus");
    EXPECT_EQ(color(bottom), cardUI->NeutralGrey());
    Click(Named(table, "answerExpensesPlus"));
    Clock::Instance().Advance(Clock::kFrame);
    EXPECT_EQ(color(bottom), Fill(Expenses));
    EXPECT_EQ(sign(bottom), "Plus");
    EXPECT_EQ(top->property("text").toString(), "?") << "a pick shows no line";

    // The reveal follows the card's order: the two halves swap their colours.
    cardUI->ShowReveal(Expenses, Assets);
    Clock::Instance().Advance(1.5s);
    EXPECT_EQ(color(top), Fill(Expenses));
    EXPECT_EQ(color(bottom), Fill(Assets));
    EXPECT_TRUE(Named(table, "competitivePicture")->isVisible());
    EXPECT_EQ(Named(table, "competitivePicture")->property("asset").toString(), "cards/Beans");

    // The clock is not moved on before the check: the window has to be gone at once, without an
    // animation.
    cardUI->HideCardImmediately();
    EXPECT_FALSE(Named(table, "competitiveCardWindow")->isVisible());
}

// Each case plays a round from blank card to reveal and checks the halves, the account rows and
// the flow together. Where one amount is positive and the other negative, the positive line goes
// on top, whatever order the lines came in. Where both have the same sign, the sale puts Cash
// above Sales and the repaid loan puts the loan above Cash.
TEST_F(CompetitiveViews, TheRevealOrdersTheLinesFillsTheRowsAndShowsTheFlow)
{
    QQuickItem* table = ShowTable();
    ASSERT_TRUE(table);
    auto* cardUI = table->findChild<CompetitiveCardUI*>();
    const CardLibrary cards(ResourceFolder::Content());
    const auto* card = cards.Find<RandomCard>("Beans");
    ASSERT_TRUE(card);
    using Lines = std::vector<ResolvedTransaction>;
    using enum AccountCategory;
    using Rows = std::vector<Row>;

    // An amount is written in two ways. For Cash at -1500 the half shows "Cash: 1,500" with a
    // Minus badge, while the row shows (1,500) in brackets, with a no-break space before the euro
    // sign. The loan's line is labelled "Director Loan" but is expected as "Director’s Loan", so
    // the given label is not what appears.
    const struct {
        const char* what;
        Lines lines;
        std::optional<AccountGroup> correctPos, correctNeg;
        QString top, topSign, bottom, bottomSign;
        std::vector<std::pair<const char*, Rows>> rows;
        std::vector<QString> flow;
    } cases[] = {
        {"an expense paid in cash",
         {{OperatingExpenses, "Operating Expenses", Expenses, 1500}, {Cash, "Cash", Assets, -1500}},
         Expenses,
         Assets,
         "Operating Expenses: 1,500",
         "Plus",
         "Cash: 1,500",
         "Minus",
         {{"expensesGrid", {{"Operating Expenses", "1,500\u00A0€"}}}, {"assetsGrid", {{"Cash", "(1,500)\u00A0€"}}}},
         {"expensesToAssetsImage"}},
        {"a sale, its revenue given first",
         {{Sales, "Sales", Revenue, 12000}, {Cash, "Cash", Assets, 12000}},
         std::nullopt,
         Revenue,
         "Cash: 12,000",
         "Plus",
         "Sales: 12,000",
         "Plus",
         {{"revenueGrid", {{"Sales", "12,000\u00A0€"}}}, {"assetsGrid", {{"Cash", "12,000\u00A0€"}}}},
         {"assetsToRevenueImage"}},
        {"a loan paid back",
         {{Cash, "Cash", Assets, -2500}, {DirectorLoan, "Director Loan", Liabilities, -2500}},
         std::nullopt,
         std::nullopt,
         "Director’s Loan: 2,500",
         "Minus",
         "Cash: 2,500",
         "Minus",
         {{"liabilitiesGrid", {{"Director’s Loan", "(2,500)\u00A0€"}}}, {"assetsGrid", {{"Cash", "(2,500)\u00A0€"}}}},
         {"assetsToLiabilitiesImage"}},
        {"equipment bought for cash",
         {{Cash, "Cash", Assets, -20000}, {FixedAssets, "Fixed Assets", Assets, 20000}},
         Assets,
         Assets,
         "Fixed Assets: 20,000",
         "Plus",
         "Cash: 20,000",
         "Minus",
         {{"assetsGrid", {{"Cash", "(20,000)\u00A0€"}, {"Fixed Assets", "20,000\u00A0€"}}}},
         {"assetsPointImage"}},
        {"income taken in advance",
         {{Sales, "Sales", Revenue, -500}, {DeferredIncome, "Deferred Income", Liabilities, 500}},
         Liabilities,
         Revenue,
         "Deferred Income: 500",
         "Plus",
         "Sales: 500",
         "Minus",
         {{"revenueGrid", {{"Sales", "(500)\u00A0€"}}}, {"liabilitiesGrid", {{"Deferred Income", "500\u00A0€"}}}},
         {}},
        {"one account twice",
         {{Cash, "Cash", Assets, 1000}, {Cash, "Cash", Assets, -2500}},
         Assets,
         Assets,
         "Cash: 1,000",
         "Plus",
         "Cash: 2,500",
         "Minus",
         {{"assetsGrid", {{"Cash", "(2,500)\u00A0€"}}}},
         {"assetsPointImage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run on one table, so from the second case on the checks for empty rows and no
        // flow are made against what the previous reveal filled in.
        cardUI->ShowBlankCard();
        Clock::Instance().Advance(1s);
        EXPECT_TRUE(FlowShown(table).empty()) << "a new round clears the flow";
        for (const char* grid : {"assetsGrid", "expensesGrid", "revenueGrid", "liabilitiesGrid", "equityGrid"})
            EXPECT_TRUE(RowsOf(table, grid).empty()) << "a new round clears " << grid;

        cardUI->ShowDescriptionOnly(*card, c.lines);
        Clock::Instance().Advance(1s);
        // The groups passed here only colour the halves; the order, texts and signs are expected
        // to follow from the lines given before.
        cardUI->ShowReveal(c.correctPos, c.correctNeg);
        Clock::Instance().Advance(1.5s);

        QQuickItem* top = Named(table, "competitiveTopTransaction");
        QQuickItem* bottom = Named(table, "competitiveBottomTransaction");
        EXPECT_EQ(top->property("text").toString(), c.top);
        EXPECT_EQ(bottom->property("text").toString(), c.bottom);
        EXPECT_EQ(top->property("sign").value<QQuickItem*>()->property("name").toString(), c.topSign);
        EXPECT_EQ(bottom->property("sign").value<QQuickItem*>()->property("name").toString(), c.bottomSign);
        // The colour follows the group passed to ShowReveal and not the line on the half: in the
        // sale the top half reads "Cash: 12,000" but stays grey, because correctPos is unset,
        // while the bottom half has the Revenue colour.
        EXPECT_EQ(top->property("color").value<QColor>(), c.correctPos ? Fill(c.correctPos) : cardUI->NeutralGrey());
        EXPECT_EQ(bottom->property("color").value<QColor>(), c.correctNeg ? Fill(c.correctNeg) : cardUI->NeutralGrey());
        // A row shows the amount of its account's last line and not a sum: Cash with 1000 and then
        // -2500 is expected as one row of (2,500), where adding up would give (1,500).
        for (const auto& [grid, rows] : c.rows)
            EXPECT_EQ(RowsOf(table, grid), rows) << grid;
        // The flow depends on the groups of the lines alone. Equipment for cash stays within
        // Assets and gets the point, and income taken in advance moves between Revenue and
        // Liabilities, without Assets, and so shows nothing.
        EXPECT_EQ(FlowShown(table), c.flow);
    }
}

} // namespace
} // namespace brimlet
