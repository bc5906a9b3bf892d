// A whole game of Study alone, played by clicking as a player would: from the menu's button through every card and
// year end to an end screen, and back to the menu.

#include "driver/DrivenGame.h"
#include "journeys/AloneMoves.h"

#include <QJsonArray>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using testing::IsEmpty;

constexpr int kMostMoves = 1000;

/// An amount as a player reads it: without the bracket that is drawn invisible to keep a column aligned.
std::string AsRead(std::string text)
{
    const std::string invisible = "<alpha=#00>)<alpha=#FF>";
    if (const auto at = text.find(invisible); at != std::string::npos)
        text.erase(at, invisible.size());
    return text;
}

TEST(StudyJourney, PlaysAWholeGameByClickingAndKeepsTheBooksBalanced)
{
    // A seed whose game runs through year ends to a win, the same every time.
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "13"});
    game.FinishFirstRun();
    game.StartStudyAlone();
    game.WaitUntil("the table is shown", [&] { return game.Scene() == "Study" && game.IsShown("drawCardButton"); });
    EXPECT_EQ(AsRead(game.TextOf("totalEquityValue")), "0\u00A0€");

    int cardsClosed = 0;
    bool answeredYes = false;
    for (int move = 0; move < kMostMoves && !game.IsShown("GoToMainMenu"); ++move) {
        const std::optional<QString> next = NextAloneMove(game);
        if (!next) {
            game.Advance(0.25s);
            continue;
        }
        // A line on the card says what it books: none stands empty, not even over a choice not yet answered.
        for (const char* line : {"popupTopTransactionText", "popupBottomTransactionText"})
            EXPECT_FALSE(game.IsShown(line) && game.TextOf(line).empty())
                << line << " stands empty before " << next->toStdString();
        const QString click = AnsweringInTurn(*next, answeredYes);
        game.Click(click);
        if (click != "closePopupButton")
            continue;

        ++cardsClosed;
        game.Advance(1s);
        EXPECT_EQ(game.TextOf("balanceExpensesAndAssetsText"), game.TextOf("balanceLiabilitiesRevenueEquityText"))
            << "the two sides of the equation after card " << cardsClosed;
    }
    ASSERT_TRUE(game.IsShown("GoToMainMenu")) << "no end screen after " << cardsClosed << " cards";
    EXPECT_GT(cardsClosed, 10);

    game.Click("GoToMainMenu");
    game.WaitUntil("the menu is back", [&] { return game.Scene() == "MainMenu" && game.IsClickable("StartGame"); });
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(StudyJourney, FromTheKeyboardTheSpaceBarAloneDrawsAndPutsAwayCardAfterCard)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "13"});
    game.FinishFirstRun();
    game.StartStudyAlone();
    game.WaitUntilClickable("drawCardButton");
    const auto focused = [&](const QString& name) { return game.Get(name, "activeFocus").toBool(); };
    for (int tab = 0; tab < 10 && !focused("drawCardButton"); ++tab)
        game.Key("Tab");
    ASSERT_TRUE(focused("drawCardButton")) << "Tab never reached the draw";

    // The focus follows the turn: to the card's button when it shows, and back to the draw when it has gone.
    for (int card = 1; card <= 3; ++card) {
        game.Key("Space");
        game.WaitUntil("the card's button has the keyboard", [&] { return focused("closePopupButton"); });
        game.Key("Space");
        game.WaitUntil("the draw has the keyboard", [&] { return focused("drawCardButton"); });
        const QJsonObject study = game.Do("study")["study"].toObject();
        EXPECT_EQ(study["players"].toArray().at(0)["cards"].toInt(), card);
        EXPECT_TRUE(study["balanced"].toBool());
    }
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(StudyJourney, TheTableOpensWhileTheClockRunsAsItDoesForAPlayer)
{
    // The clock of a player's game runs on its own, and its scenes are then compiled in the background.
    DrivenGame game({"-launcher", "--speed", "4"});
    game.FinishFirstRun();
    game.StartStudyAlone();
    game.WaitUntil("the table is shown", [&] { return game.Scene() == "Study" && game.IsClickable("drawCardButton"); });
    EXPECT_EQ(game.Quit(), 0);
}

} // namespace
} // namespace brimlet
