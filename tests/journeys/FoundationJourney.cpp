// The whole game, from its start to its end, through what every screen stands on.

#include "driver/DrivenGame.h"
#include "server/storage/Database.h"
#include "server/support/ServerProcess.h"

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using testing::IsEmpty;

// The address is the server's own port, without the delaying proxy.
QProcessEnvironment ServerOnLoopback(std::uint16_t port)
{
    QProcessEnvironment variables;
    variables.insert("BRIMLET_SERVER", QString("http://127.0.0.1:%1").arg(port));
    return variables;
}

/// From the first run of a new player, who allows usage statistics, to a Study table alone.
void StartStudyAloneWithUsageAllowed(DrivenGame& game)
{
    // This first confirmation is the consent to usage statistics, without which the test that
    // reads the server's events would have none to find.
    game.Click("confirmButton");
    game.WaitUntilGone("confirmButton");
    game.WaitUntilShown("nameInput");
    game.Type("Ada");
    game.Key("Return");
    game.WaitUntilClickable("StartGame");
    game.StartStudyAlone();
    game.WaitUntilClickable("drawCardButton");
}

TEST(FoundationJourney, ReachesTheMainMenuAndQuitsWithoutComplaint)
{
    DrivenGame game({"-launcher"});
    EXPECT_EQ(game.Scene(), "MainMenu");
    game.FinishFirstRun();
    game.WaitUntilClickable("ExitGame");
    EXPECT_FALSE(game.IsShown("LauncherCheckWarning"));
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(FoundationJourney, AsksBeforeItExits)
{
    DrivenGame game;
    game.FinishFirstRun();
    game.Click("ExitGame");
    game.WaitUntilClickable("confirmButton");
    // Try hands back the refusal as an answer with "ok" false, so a click that must not land can
    // be checked.
    EXPECT_FALSE(game.Try("click ExitGame").value("ok").toBool()) << "the question covers the menu";

    // Escape answers no: the question goes and the game runs on, so the exit can be asked for a
    // second time.
    game.Key("Escape");
    game.WaitUntilGone("confirmButton");

    game.Click("ExitGame");
    game.Click("confirmButton");
    EXPECT_EQ(game.WaitForExit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(FoundationJourney, ChangesTheLanguageAtOnceAndRemembersIt)
{
    DrivenGame game;
    game.FinishFirstRun();
    const std::string english = game.TextOf("ExitGame");

    game.Click("openLanguage");
    game.Click("language_cs");
    game.Click("closeLanguage");
    game.WaitUntilClickable("ExitGame");
    const std::string czech = game.TextOf("ExitGame");
    EXPECT_NE(czech, english);

    // The new process has only what was saved, so equal text shows that the choice was stored.
    game.Restart();
    game.WaitUntilClickable("ExitGame");
    EXPECT_EQ(game.TextOf("ExitGame"), czech);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(FoundationJourney, ShowsTheLogConsoleOnF3)
{
    DrivenGame game;
    game.FinishFirstRun();
    EXPECT_FALSE(game.IsShown("DebugConsole"));

    game.Key("F3");
    EXPECT_TRUE(game.IsShown("DebugConsole"));
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(FoundationJourney, AStudyGameLeftByQuittingReachesTheServerAsUnfinished)
{
    server::test::ServerProcess server;
    DrivenGame game({"-launcher", "--manual-clock"}, ServerOnLoopback(server.Port()));
    StartStudyAloneWithUsageAllowed(game);

    EXPECT_EQ(game.Quit(), 0);
    // Each event becomes its name followed by its "completed" and "won" values, with nothing for a
    // value it lacks. The start has neither; the end has false twice, which SQLite extracts as 0,
    // hence "game_finished00". The inner ORDER BY puts the events in the order they were stored.
    // No wait comes after Quit, so the events must have arrived by the time the game has exited.
    EXPECT_EQ(server::Database(server.DatabaseFile())
                  .Run("SELECT group_concat(name || coalesce(parameters ->> 'completed', '') || "
                       "coalesce(parameters ->> 'won', ''), ' ') FROM (SELECT * FROM usage_events ORDER BY id)"),
              "game_started_custom game_finished00");
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(FoundationJourney, WarnsForAWhileWhenStartedWithoutTheLauncher)
{
    DrivenGame game({"--manual-clock"});
    game.WaitUntilShown("LauncherCheckWarning");
    // The clock moves only by these steps, however long the test itself takes: the warning still
    // stands at 7 s and is gone at 8.1 s.
    game.Advance(7s);
    EXPECT_TRUE(game.IsShown("LauncherCheckWarning"));
    game.Advance(1.1s);
    EXPECT_FALSE(game.IsShown("LauncherCheckWarning"));
}

} // namespace
} // namespace brimlet
