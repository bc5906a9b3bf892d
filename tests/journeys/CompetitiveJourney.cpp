// The quiz alone, played by clicking as a player would: two matches to their podiums and then a Study game, all in
// one run of the game, so that each match starts on this device's own session and the Study game on none.

#include "driver/DrivenGame.h"

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using testing::IsEmpty;

const QStringList kAnswers{"answerAssetsPlus",   "answerLiabilitiesPlus", "answerEquityPlus",       "answerRevenuePlus",
                           "answerExpensesPlus", "answerAssetsMinus",     "answerLiabilitiesMinus", "answerEquityMinus",
                           "answerRevenueMinus", "answerExpensesMinus"};

/// Moves the game's clock a little at a time until the condition holds, and says whether it did.
bool AdvanceUntil(DrivenGame& game, const std::function<bool()>& condition, Seconds most = Seconds(60))
{
    for (Seconds run{}; run < most; run += Seconds(0.25)) {
        if (condition())
            return true;
        game.Advance(Seconds(0.25));
    }
    return condition();
}

/// From the start menu into a quiz alone with the options as they are.
void StartAQuizAlone(DrivenGame& game)
{
    game.Click("SelectCompetitiveSingleplayerMode");
    game.Click("StartGame");
    ASSERT_TRUE(AdvanceUntil(game, [&] { return game.IsClickable("ConfirmStartCompetitiveSingleplayer"); }));
    game.Click("ConfirmStartCompetitiveSingleplayer");
}

/// From the start menu, a quiz alone of that many rounds, to its podium; gives the podium's winner as shown.
std::string PlayQuizAlone(DrivenGame& game, int rounds)
{
    game.Click("SelectCompetitiveSingleplayerMode");
    game.Click("StartGame");
    EXPECT_TRUE(AdvanceUntil(game, [&] { return game.IsClickable("competitiveRoundsInput"); }));
    game.Click("competitiveRoundsInput");
    game.Key("Ctrl+A");
    game.Type(QString::number(rounds));
    game.Key("Tab");
    game.Click("ConfirmStartCompetitiveSingleplayer");

    for (int round = 1; round <= rounds; ++round) {
        const bool isOpen = AdvanceUntil(game, [&] {
            return game.Scene() == "Competitive" &&
                   std::ranges::all_of(kAnswers, [&](const QString& answer) { return game.IsClickable(answer); });
        });
        EXPECT_TRUE(isOpen) << "round " << round << " opens its answer grid";
        if (!isOpen)
            return {};
        // Two picks answer the card, and the round closes at once: the only player has answered.
        game.Click(kAnswers[round % 5]);
        game.Click(kAnswers[5 + (round + 1) % 5]);
        EXPECT_FALSE(game.IsClickable(kAnswers[0])) << "the grid is put away once answered";
        if (round < rounds) {
            EXPECT_TRUE(AdvanceUntil(game, [&] { return game.IsClickable("continueButton"); }))
                << "the leaderboard after round " << round;
            EXPECT_EQ(game.TextOf("roundCounterText"), std::to_string(round) + " / " + std::to_string(rounds));
            game.Click("continueButton");
        }
    }
    EXPECT_TRUE(AdvanceUntil(game, [&] { return game.IsClickable("exitButton"); })) << "the podium";
    AdvanceUntil(game, [&] { return game.IsShown("podiumName1"); });
    return game.IsShown("podiumName1") ? game.TextOf("podiumName1") : std::string();
}

TEST(CompetitiveJourney, TwoQuizzesAloneToTheirPodiumsAndThenAStudyGameAloneInOneRun)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "5"});
    game.FinishFirstRun("Ada");

    for (int match = 1; match <= 2; ++match) {
        EXPECT_EQ(PlayQuizAlone(game, 2), "Ada") << "match " << match;
        game.Click("exitButton");
        EXPECT_TRUE(AdvanceUntil(game, [&] { return game.Scene() == "MainMenu" && game.IsClickable("StartGame"); }))
            << "the menu after match " << match;
    }

    // A Study game alone, on no session: it has no button to end a turn, as a game online has.
    game.Click("SelectStudyMode");
    game.StartStudyAlone();
    ASSERT_TRUE(AdvanceUntil(game, [&] { return game.Scene() == "Study" && game.IsClickable("drawCardButton"); }));
    EXPECT_FALSE(game.IsShown("nextRoundButton"));
    game.Click("drawCardButton");
    EXPECT_TRUE(AdvanceUntil(game, [&] { return game.IsClickable("closePopupButton"); })) << "the first card";

    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(CompetitiveJourney, AQuizAloneRestartsFromItsPauseScreenAndIsLeftQuietly)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "6"});
    game.FinishFirstRun("Ada");
    StartAQuizAlone(game);
    const auto round = [&] { return game.Do("quiz")["quiz"].toObject().value("round").toInt(); };
    const auto isAsked = [&] {
        return std::ranges::all_of(kAnswers, [&](const QString& answer) { return game.IsClickable(answer); });
    };
    ASSERT_TRUE(AdvanceUntil(game, isAsked));
    game.Click(kAnswers[0]);
    game.Click(kAnswers[1]);
    ASSERT_TRUE(AdvanceUntil(game, [&] { return game.IsClickable("continueButton"); }));
    game.Click("continueButton");
    ASSERT_TRUE(AdvanceUntil(game, [&] { return round() == 2 && isAsked(); }));

    // Restart begins a new match on the same table.
    game.Click("TogglePause");
    game.Click("Restart");
    EXPECT_TRUE(AdvanceUntil(game, [&] { return round() == 1 && isAsked(); })) << "the new match's first round";

    // Leaving goes back to the menu, and says nothing of a lost connection.
    game.Click("TogglePause");
    game.Click("GoToMainMenu");
    bool wasToastShown = false;
    EXPECT_TRUE(AdvanceUntil(game, [&] {
        wasToastShown = wasToastShown || game.IsShown("toastText");
        return game.Scene() == "MainMenu" && game.IsClickable("StartGame");
    }));
    EXPECT_FALSE(wasToastShown);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(CompetitiveJourney, APauseInAQuizAloneBringsNoTutorialAndTheRoundsGoOnAfterIt)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "6"});
    game.FinishFirstRun("Ada");
    StartAQuizAlone(game);
    const auto isAsked = [&] {
        return std::ranges::all_of(kAnswers, [&](const QString& answer) { return game.IsClickable(answer); });
    };
    const auto pauseAndResume = [&] {
        game.Click("TogglePause");
        game.Click("Resume");
        game.Advance(1s);
        EXPECT_FALSE(game.Get("competitiveTutorialWalkthrough", "active").toBool()) << "a tutorial began";
        EXPECT_FALSE(game.IsShown("walkthroughPanel"));
    };
    // Paused while asked, and again during the reveal of the answer.
    ASSERT_TRUE(AdvanceUntil(game, isAsked));
    pauseAndResume();
    ASSERT_TRUE(AdvanceUntil(game, isAsked));
    game.Click(kAnswers[0]);
    game.Click(kAnswers[6]);
    pauseAndResume();
    EXPECT_TRUE(AdvanceUntil(game, [&] { return game.IsClickable("continueButton"); })) << "the leaderboard";
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

} // namespace
} // namespace brimlet
