// A player who quits at any phase of a turn or of a year end, and starts the game again, finds the same books and goes
// on playing. Each game below quits at the moments of one card or one year end in turn, resuming after each, and then
// compares what the table shows once that card or that year end is over with an unbroken game of the same seed.
// Within one card or one year end nothing is left to chance, so the moments of one group share a game; a resumed game
// draws differently afterwards, so every group starts a game of its own.

#include "driver/DrivenGame.h"

#include <QFile>
#include <QJsonArray>

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace brimlet {
namespace {

using testing::IsEmpty;

const QStringList kFlags{"-launcher", "--manual-clock", "--seed", "13"};

/// What the table shows of the books.
const QStringList kBooks{"assetsGrid",
                         "liabilitiesGrid",
                         "equityGrid",
                         "revenueGrid",
                         "expensesGrid",
                         "totalEquityValue",
                         "totalLEValue",
                         "profitLossAmount",
                         "balanceAssetsText",
                         "balanceExpensesText",
                         "balanceRevenueText",
                         "balanceLiabilitiesEquityText",
                         "balanceExpensesAndAssetsText",
                         "balanceLiabilitiesRevenueEquityText",
                         "numberOfAvailableCardsText",
                         "currentYearText"};

constexpr int kMostMoves = 1000;

/// The books as shown, one line an item.
std::string ShownBooks(DrivenGame& game)
{
    std::string shown;
    for (const QJsonValue item : game.Do("list").value("items").toArray()) {
        if (kBooks.contains(item["name"].toString()))
            shown += (item["name"].toString() + ": " + item["text"].toString() + '\n').toStdString();
    }
    return shown;
}

/// The books once every row and total has come to rest.
std::string SettledBooks(DrivenGame& game)
{
    std::string before = ShownBooks(game);
    game.WaitUntil("the books have come to rest", [&] {
        game.Advance(0.5s);
        return std::exchange(before, ShownBooks(game)) == before;
    });
    return before;
}

/// Quits, starts again and, asked at the start of a game, chooses to go on with the saved one.
void QuitAndResume(DrivenGame& game)
{
    game.Restart([&] { ASSERT_TRUE(QFile::exists(game.DataFile("brimlet_save.json"))) << "nothing was saved"; });
    game.Click("StartGame");
    game.Click("confirmButton");
    game.WaitUntil("the table is shown", [&] { return game.Scene() == "Study" && game.IsShown("totalEquityValue"); });
}

/// A point of the game, named by the card or the year it belongs to.
struct Point {
    std::string name;
    bool isEnd = false; ///< The card or the year end is over and the books are at rest.
};

/// Plays as a player would, answering choices yes and no in turn, and calls `at` at each point once; that stops the
/// game by answering false.
void Play(DrivenGame& game, const std::function<bool(const Point&)>& at)
{
    int cards = 0;
    int years = 0;
    bool answeredYes = false;
    bool answered = false;
    bool leavingYearEnd = false; ///< The last step of the year-end walk-through has been left.
    std::set<std::string> passed;
    const auto reach = [&](const std::string& name, bool isEnd = false) {
        return !passed.insert(name).second || at({name, isEnd});
    };
    const auto card = [&](const char* what) { return "card " + std::to_string(cards) + ": " + what; };
    const auto year = [&](const std::string& what) { return "year " + std::to_string(years + 1) + ": " + what; };

    game.FinishFirstRun();
    game.StartStudyAlone();
    game.WaitUntil("the table is shown", [&] { return game.Scene() == "Study" && game.IsShown("drawCardButton"); });
    std::string yearShown = game.TextOf("currentYearText");
    for (int move = 0; move < kMostMoves && !game.IsShown("GoToMainMenu"); ++move) {
        if (game.Get("evaluationWalkthrough", "active").toBool()) {
            const int step = game.Get("evaluationWalkthrough", "currentStep").toInt();
            if (!reach(year("step " + std::to_string(step))))
                return;
            if (game.IsClickable("NotifyCurrentStep")) {
                leavingYearEnd = step + 1 == game.Get("evaluationWalkthrough", "stepCount").toInt();
                game.Click("NotifyCurrentStep");
            } else {
                game.Advance(0.25s);
            }
        } else if (game.IsClickable("drawCardButton") &&
                   (leavingYearEnd || game.TextOf("currentYearText") != yearShown)) {
            // A game left after the closing comes back in the new year.
            leavingYearEnd = false;
            yearShown = game.TextOf("currentYearText");
            if (!reach(year("done"), true))
                return;
            ++years;
        } else if (game.IsClickable("closePopupButton")) {
            if (!reach(card(answered ? "answered" : "on show")))
                return;
            game.Click("closePopupButton");
            answered = false;
            game.WaitUntilGone("closePopupButton");
            if (!reach(card("closed"), true))
                return;
        } else if (game.IsClickable("yesChoiceButton")) {
            if (!reach(card("choice on show")))
                return;
            game.Click(std::exchange(answeredYes, !answeredYes) ? "noChoiceButton" : "yesChoiceButton");
            answered = true;
        } else if (game.IsClickable("drawCardButton")) {
            game.Click("drawCardButton");
            ++cards;
            if (!reach(card("drawn")))
                return;
        } else {
            game.Advance(0.25s);
        }
    }
    FAIL() << "the game ended before the moments to quit at";
}

/// An unbroken game: the books at the end of every card and year end up to the first year's.
struct Reference {
    std::vector<std::string> points;
    std::map<std::string, std::string> books;
};

const Reference& TheReference()
{
    static const Reference reference = [] {
        Reference played;
        DrivenGame game(kFlags);
        Play(game, [&](const Point& point) {
            played.points.push_back(point.name);
            if (point.isEnd)
                played.books[point.name] = SettledBooks(game);
            return point.name != "year 1: done";
        });
        EXPECT_EQ(game.Quit(), 0);
        EXPECT_THAT(game.Complaints(), IsEmpty());
        return played;
    }();
    return reference;
}

bool Passed(const Reference& reference, const std::string& point)
{
    return std::ranges::find(reference.points, point) != reference.points.end();
}

/// The number of the first card after the funding that shows what `shows` says.
int FirstCardThat(const std::string& shows)
{
    constexpr int kFundingCards = 4;
    for (int card = kFundingCards + 1; Passed(TheReference(), "card " + std::to_string(card) + ": drawn"); ++card) {
        const std::string name = "card " + std::to_string(card) + ": ";
        if (Passed(TheReference(), name + shows) && Passed(TheReference(), name + "closed"))
            return card;
    }
    return 0;
}

/// The moments of one card or one year end, in the order they come, and the end at which the books are compared.
struct Group {
    std::string about;
    std::vector<std::string> moments;
    std::string end;
};

std::vector<Group> Groups()
{
    const std::string money = "card " + std::to_string(FirstCardThat("on show")) + ": ";
    const std::string choice = "card " + std::to_string(FirstCardThat("choice on show")) + ": ";
    return {
        {"a money card", {money + "drawn", money + "on show", money + "closed"}, money + "closed"},
        {"a choice card", {choice + "choice on show", choice + "answered"}, choice + "closed"},
        {"the first year end", {"year 1: step 0", "year 1: step 1", "year 1: step 2"}, "year 1: done"},
    };
}

class ResumeJourney : public testing::TestWithParam<int> {};

TEST_P(ResumeJourney, QuittingAtEveryPhaseAndResumingKeepsTheBooks)
{
    const Group group = Groups()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(group.about);
    for (const std::string& moment : group.moments)
        ASSERT_TRUE(Passed(TheReference(), moment)) << "the reference game never reaches " << moment;

    DrivenGame game(kFlags);
    std::size_t quits = 0;
    Play(game, [&](const Point& point) {
        if (quits < group.moments.size() && point.name == group.moments[quits]) {
            // The moment of the closing step is in the middle of its animation.
            if (point.name.ends_with("step 1"))
                game.Advance(0.5s);
            ++quits;
            QuitAndResume(game);
        }
        if (point.name != group.end)
            return true;
        EXPECT_EQ(quits, group.moments.size()) << "moments that were never reached";
        EXPECT_EQ(SettledBooks(game), TheReference().books.at(point.name)) << "the books at " << point.name;
        return false;
    });
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachGroupOfMoments, ResumeJourney, testing::Range(0, 3));

TEST(ResumeJourney, AGameResumedInAnotherLanguageNamesItsRowsInThatLanguage)
{
    DrivenGame game(kFlags);
    game.FinishFirstRun();
    game.StartStudyAlone();
    game.WaitUntilClickable("drawCardButton");
    game.Click("drawCardButton"); // the investor's card, with its two rows
    game.WaitUntilClickable("closePopupButton");
    game.Click("closePopupButton");
    game.WaitUntilClickable("drawCardButton");
    const auto rows = [&] {
        std::vector<std::string> names;
        for (const QJsonValue item : game.Do("list").value("items").toArray()) {
            if (item["name"] == "accountRowLabel")
                names.push_back(item["text"].toString().toStdString());
        }
        return names;
    };
    ASSERT_THAT(rows(), testing::Contains("Cash"));

    game.Click("TogglePause");
    game.Click("GoToMainMenu");
    game.WaitUntilClickable("openLanguage");
    game.Click("openLanguage");
    game.Click("language_de");
    game.Click("closeLanguage");
    game.Click("StartGame");
    game.Click("confirmButton");
    game.WaitUntil("the table is shown", [&] { return game.Scene() == "Study" && game.IsClickable("drawCardButton"); });
    EXPECT_THAT(rows(), testing::Contains("Kasse und Bank"));
    EXPECT_THAT(rows(), testing::Not(testing::Contains("Cash")));
}

} // namespace
} // namespace brimlet
