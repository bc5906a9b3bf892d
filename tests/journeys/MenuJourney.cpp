// A new player's first visit, from an empty home: what is chosen in the menu, at the table and in the pause screen is
// still there when the game is started again, and usage statistics reach the server only once they are allowed. Every
// way through the menu's panels, forward, back, by Escape and by double clicks, shows one panel at a time.

#include "driver/DrivenGame.h"
#include "server/storage/Database.h"
#include "server/support/ServerProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// Closes the cards that come, until `count` are closed or the year ends.
void PlayCards(DrivenGame& game, int count)
{
    // The loop has no step of its own: `closed` grows where a card is closed, and drawing or
    // answering costs nothing. With `count` 1, a card with a choice takes three passes, draw, yes
    // and close, before `closed` reaches 1.
    for (int closed = 0; closed < count;) {
        game.WaitUntil("a card can be played", [&] {
            return game.IsClickable("drawCardButton") || game.IsClickable("closePopupButton") ||
                   game.IsClickable("yesChoiceButton");
        });
        // The choice comes before the close button, so a card that asks is answered, with yes,
        // before it is put away.
        if (game.IsClickable("yesChoiceButton")) {
            game.Click("yesChoiceButton");
        } else if (game.IsClickable("closePopupButton")) {
            game.Click("closePopupButton");
            ++closed;
        } else {
            game.Click("drawCardButton");
        }
    }
    // Hands the table back with the next card ready to draw, so a caller can go on without a card
    // in its way.
    game.WaitUntilClickable("drawCardButton");
}

QJsonObject Preferences(const DrivenGame& game)
{
    // Reads the file anew at every call, so it gives what the game has stored, not what it holds
    // in memory. A file that can't be opened or parsed gives an empty object, and the default the
    // caller passes to `toInt` and the like then counts.
    QFile file(game.DataFile("preferences.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

/// The panels of the main menu, of which one at a time is shown.
const QStringList kMenuPanels{"startMenu",        "studyOptionsPanel",       "competitiveSingleplayerOptionsPanel",
                              "settingsPanel",    "languagePanel",           "avatarPanel",
                              "multiplayerStart", "onlineStudyOptionsPanel", "onlineCompetitiveOptionsPanel"};

/// The menu's panels on screen once their moves have ended.
QStringList PanelsShown(DrivenGame& game)
{
    // Without this second a panel still on its way out could be listed beside the one coming in.
    game.Advance(1s);
    QStringList shown;
    for (const QJsonValue item : game.Do("list")["items"].toArray())
        if (kMenuPanels.contains(item["name"].toString()))
            shown.append(item["name"].toString());
    // A name listed twice counts once: the result tells which panels are shown, not how many items
    // bear their names.
    shown.removeDuplicates();
    return shown;
}

// The ways run in one game, one after the other, and a way begins on the panel where the last one
// ended. Their order therefore matters: the third ends on `multiplayerStart`, and the fourth is
// nothing but the Escape that leads back from there.
TEST(MenuJourney, EveryWayThroughTheMenuShowsOnePanelAtATimeAndLeadsBack)
{
    DrivenGame game;
    game.FinishFirstRun();
    // "twice" is a double click, both presses before a frame is drawn; a button that the first hides takes no second.
    const struct {
        // The name of a button to click, or a key after "key ", or a button after "twice ".
        const char* action;
        // The one panel that must be on screen afterwards. It may be the one from before:
        // `SelectCompetitiveMode` stays on `multiplayerStart` and shows its effect at the next
        // `ShowModeOptions`, which opens the competitive options.
        const char* panel;
    } ways[][7] = {
        {{"openMultiplayer", "multiplayerStart"},
         {"ShowModeOptions", "onlineStudyOptionsPanel"},
         {"HideModeOptions", "multiplayerStart"},
         {"closeMultiplayer", "startMenu"}},
        {{"openMultiplayer", "multiplayerStart"},
         {"ShowModeOptions", "onlineStudyOptionsPanel"},
         {"HideModeOptions", "multiplayerStart"},
         {"ShowModeOptions", "onlineStudyOptionsPanel"},
         {"HideModeOptions", "multiplayerStart"},
         {"key Escape", "startMenu"}},
        {{"openMultiplayer", "multiplayerStart"},
         {"SelectCompetitiveMode", "multiplayerStart"},
         {"ShowModeOptions", "onlineCompetitiveOptionsPanel"},
         {"HideCompetitiveModeOptions", "multiplayerStart"},
         {"SelectStudyMode", "multiplayerStart"},
         {"ShowModeOptions", "onlineStudyOptionsPanel"},
         {"HideModeOptions", "multiplayerStart"}},
        {{"key Escape", "startMenu"}},
        {{"twice openMultiplayer", "multiplayerStart"},
         {"twice ShowModeOptions", "onlineStudyOptionsPanel"},
         {"twice HideModeOptions", "multiplayerStart"},
         {"twice closeMultiplayer", "startMenu"}},
        {{"StartGame", "studyOptionsPanel"},
         {"CloseSettings", "startMenu"},
         {"StartGame", "studyOptionsPanel"},
         {"key Escape", "startMenu"}},
        {{"SelectCompetitiveSingleplayerMode", "startMenu"},
         {"StartGame", "competitiveSingleplayerOptionsPanel"},
         {"CloseCompetitiveOptions", "startMenu"},
         {"twice StartGame", "competitiveSingleplayerOptionsPanel"},
         {"key Escape", "startMenu"},
         {"SelectStudyMode", "startMenu"}},
        {{"openSettings", "settingsPanel"},
         {"closeSettings", "startMenu"},
         {"twice openLanguage", "languagePanel"},
         {"twice closeLanguage", "startMenu"},
         {"avatarButton", "avatarPanel"},
         {"closeAvatar", "startMenu"},
         {"openSettings", "settingsPanel"}},
        {{"key Escape", "startMenu"}},
    };
    // Grows across all the ways without being cleared, since a fault may come from a step of an
    // earlier way.
    std::string trail;
    for (const auto& way : ways) {
        for (const auto& [action, panel] : way) {
            // Ways shorter than seven steps are filled up with null pointers, and the first of
            // these ends the way.
            if (!action)
                break;
            trail += std::string(" > ") + action;
            const QString step(action);
            // The prefix is cut off by its length: "key Escape" gives "Escape" with 4, "twice
            // StartGame" gives "StartGame" with 6.
            if (step.startsWith("key ")) {
                game.Key(step.sliced(4));
            } else if (step.startsWith("twice ")) {
                game.Click(step.sliced(6));
                // The first press may already have hidden the button, so the second is an attempt
                // whose outcome is not looked at. What counts is the panel that the check below
                // finds.
                game.Try("click " + step.sliced(6));
            } else {
                game.Click(step);
            }
            // The whole list is compared, so no panel or a second one fails as well as a wrong
            // one. It is an ASSERT because the steps after it would start from the wrong place.
            ASSERT_EQ(PanelsShown(game), QStringList{panel}) << trail;
            ASSERT_TRUE(game.IsClickable(panel)) << trail;
        }
    }
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

/// Quits, changes the stored preferences as a hand might, and starts again.
void RestartWith(DrivenGame& game, const QJsonObject& changes)
{
    game.Restart([&] {
        // Opened for both, as the old content is read and then replaced through the same handle.
        QFile file(game.DataFile("preferences.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QJsonObject preferences = QJsonDocument::fromJson(file.readAll()).object();
        // Changes are laid over what is stored, so other keys, such as those from the first run,
        // stay as they were.
        for (auto change = changes.begin(); change != changes.end(); ++change)
            preferences[change.key()] = change.value();
        // Empties the file and brings the position, which reading left at the end, back to the
        // start. Otherwise the new JSON would follow the old and the file would no longer parse.
        file.resize(0);
        // The file is flushed and closed when `file` goes out of scope at the end of the lambda.
        file.write(QJsonDocument(preferences).toJson());
    });
    game.WaitUntilClickable("StartGame");
}

TEST(MenuJourney, ARoundTimeOfAnyLengthIsShownWholeInEveryLanguage)
{
    DrivenGame game;
    game.FinishFirstRun();
    const auto expectWhole = [&](const QString& field, const QString& locale) {
        // The room for text is the width less both paddings: a field 120 wide with 12 on either
        // side has 96, so a content width of 96 passes and 97 fails.
        const double room = game.Get(field, "width").toDouble() - game.Get(field, "leftPadding").toDouble() -
                            game.Get(field, "rightPadding").toDouble();
        EXPECT_LE(game.Get(field, "contentWidth").toDouble(), room)
            << field.toStdString() << " in " << locale.toStdString() << " shows " << game.TextOf(field);
    };
    for (const QString locale : {"en", "cs", "de"}) {
        // The times go into the file, past anything the input fields might do to typed text.
        // Written out, 3.4e38 has 39 digits. The restart also brings back the start menu,
        // whichever panel the last language ended on.
        RestartWith(game, {{"SelectedLocale", locale},
                           {"Comp_SP_TurnTimeout", 3.4e38},
                           {"CustomCompetitiveRoundTimeout", 123456789.0},
                           {"MP_Study_TurnTimeout", 3.4e38}});
        game.Click("SelectCompetitiveSingleplayerMode");
        game.Click("StartGame");
        game.WaitUntilClickable("competitiveTimeoutInput");
        expectWhole("competitiveTimeoutInput", locale);
        game.Click("CloseCompetitiveOptions");

        game.Click("openMultiplayer");
        // The mode decides which options `ShowModeOptions` opens, so it is chosen here whatever
        // the language before left selected.
        game.Click("SelectStudyMode");
        game.Click("ShowModeOptions");
        game.WaitUntilClickable("turnTimeoutInput");
        expectWhole("turnTimeoutInput", locale);
        game.Click("HideModeOptions");
        game.Click("SelectCompetitiveMode");
        game.Click("ShowModeOptions");
        game.WaitUntilClickable("onlineCompetitiveTimeoutInput");
        expectWhole("onlineCompetitiveTimeoutInput", locale);
    }
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(MenuJourney, AToastOnTheMenuLeavesThePanelBesideItInSight)
{
    for (const QString size : {"1280x720", "1024x768", "2560x1080"}) {
        // The window's size is given at the start, so every size needs a game of its own.
        // `FinishFirstRun` is left out because the test needs the first run's name field.
        DrivenGame game({"-launcher", "--manual-clock", "--size", size});
        game.Click("cancelButton");
        game.WaitUntilShown("nameInput");
        game.Type(QString(40, 'A'));
        game.Key("Return");
        // The check below depends on this wait: without a toast its rectangle would be null, and a
        // null rectangle intersects nothing.
        game.WaitUntilShown("toastText");
        // Gives the first listed item of that name as left, top, width and height, or a null
        // rectangle if there is none.
        const auto rectOf = [&](const QString& name) {
            for (const QJsonValue entry : game.Do("list")["items"].toArray()) {
                if (entry["name"].toString() != name)
                    continue;
                const QJsonArray r = entry["rect"].toArray();
                return QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
            }
            return QRectF();
        };
        EXPECT_FALSE(rectOf("toastText").intersects(rectOf("startMenu")))
            << "at " << size.toStdString() << " the shortened name's toast covers the menu";
        EXPECT_EQ(game.Quit(), 0);
    }
}

TEST(MenuJourney, RestartInTheQuizGoesBehindTheBeanAndBeginsItsTutorialAgain)
{
    constexpr auto kWalkthrough = "competitiveTutorialWalkthrough";
    DrivenGame game;
    game.FinishFirstRun();
    game.Click("SelectCompetitiveSingleplayerMode");
    game.Click("StartCompetitiveTutorial");
    // Waits for the end of the transition as well as for the button, so that the click falls on a
    // step at rest.
    game.WaitUntil("the tutorial's first step", [&] {
        return game.Scene() == "Competitive" && game.IsClickable("NotifyCurrentStep") &&
               !game.Get(kWalkthrough, "isTransitioning").toBool();
    });
    game.Click("NotifyCurrentStep");
    // Steps count from 0. Moving on to 1 lets the first restart show itself by the return to 0.
    game.WaitUntil("the second step", [&] { return game.Get(kWalkthrough, "currentStep").toInt() == 1; });

    // The second pass restarts a match that was itself restarted. Its step is 0 already, so there
    // the bean, looked for right after the click, is the sign that something changed.
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(testing::Message() << "restart " << restart);
        game.Key("Escape"); // the walk-through's shade takes the clicks but for what it points at
        game.Click("Restart");
        EXPECT_TRUE(game.IsShown("coffeeBeanImage")) << "the bean covers the change";
        game.WaitUntil("the tutorial has begun again, and the bean has gone", [&] {
            return !game.IsShown("coffeeBeanImage") && game.IsShown("NotifyCurrentStep") &&
                   game.Get(kWalkthrough, "currentStep").toInt() == 0;
        });
        EXPECT_FALSE(game.IsShown("Resume")) << "a new match is not paused";
    }
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(MenuJourney, TheFullScreenSwitchShowsTheStoredChoiceHoweverF11ChangedIt)
{
    DrivenGame game;
    game.FinishFirstRun();
    const auto expectStoredChoice = [&](const char* when) {
        game.Advance(0.5s); // a player's look, and the panel's arrival
        // Without a stored choice the default of 1 applies, which counts as full screen.
        const bool stored = Preferences(game).value("Fullscreen").toInt(1) == 1;
        EXPECT_EQ(game.Get("fullscreenToggle", "checked").toBool(), stored) << when;
    };
    // The menu's settings, and then the pause screen's.
    const struct {
        // The two buttons differ in their first letter alone, and the comparison below minds case,
        // so the branch that starts a game and pauses it runs for the second panel.
        const char* open;
        const char* close;
    } panels[] = {{"openSettings", "closeSettings"}, {"OpenSettings", "CloseSettings"}};
    for (const auto& [open, close] : panels) {
        if (QString(open) == "OpenSettings") {
            game.StartStudyAlone();
            game.Click("TogglePause");
        }
        SCOPED_TRACE(open);
        game.Click(open);
        expectStoredChoice("opened");
        // F11 is pressed once with the panel open, where the switch must follow at once, and once
        // with it closed, where it must be right on opening.
        game.Key("F11");
        expectStoredChoice("F11 while open");
        game.Click(close);
        game.Advance(1s); // gone
        game.Key("F11");
        game.Click(open);
        expectStoredChoice("opened again after F11");
        game.Click(close);
    }
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(MenuJourney, WhatANewPlayerChoosesIsKeptAndUsageIsSentOnlyOnceAllowed)
{
    server::test::ServerProcess server;
    server::Database database(server.DatabaseFile());
    const auto usageEvents = [&] {
        // Over no rows `group_concat` gives NULL, which `coalesce` turns into an empty text; two
        // events give their names with a space between.
        return database.Run("SELECT coalesce(group_concat(name, ' '), '') FROM usage_events");
    };
    QProcessEnvironment variables;
    variables.insert("BRIMLET_SERVER", QString("http://127.0.0.1:%1").arg(server.Port()));
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "13"}, variables);

    // The first run: no statistics, a name, an avatar, a language.
    game.Click("cancelButton");
    // The question must be gone before typing, so that the letters reach the name field.
    game.WaitUntilGone("cancelButton");
    game.Type("Zoë");
    game.Click("avatar_Hana");
    game.Key("Return");
    game.Click("openLanguage");
    game.Click("language_de");
    game.Click("closeLanguage");

    // Options: six cards a year for two years, without stories; Tab goes from field to field.
    game.Click("StartGame");
    game.Click("customCardsInput");
    // Selects what the field holds, so that the typed number replaces it instead of being added to
    // it.
    game.Key("Ctrl+A");
    game.Type("6");
    game.Key("Tab");
    game.Key("Ctrl+A");
    game.Type("2");
    game.Key("Tab");
    game.Click("enableStoryCardsToggle");
    game.Click("ConfirmStartNewGame");
    game.DeclineTheTutorial();
    game.WaitUntil("the table is shown", [&] { return game.Scene() == "Study" && game.IsShown("drawCardButton"); });
    EXPECT_EQ(game.TextOf("playerNameValue"), "Zoë");
    EXPECT_THAT(game.TextOf("numberOfAvailableCardsText"), HasSubstr("6"));

    // A few turns, then the music a little louder in the pause screen, and back to the menu.
    PlayCards(game, 5);
    // Equity and cards left in one text, a short mark by which the same state of the game is known
    // again later.
    const auto shownBooks = [&] {
        return game.TextOf("totalEquityValue") + " " + game.TextOf("numberOfAvailableCardsText");
    };
    std::string books = shownBooks();
    game.WaitUntil("the books are at rest", [&] {
        game.Advance(0.5s);
        // `exchange` stores the new reading and returns the old one, so this asks whether two
        // readings half a second apart agree. Going from "100 1" to "120 1" fails and keeps "120
        // 1"; the same again passes. `books` then holds the state at rest, which the saved game is
        // compared with below.
        return std::exchange(books, shownBooks()) == books;
    });
    game.Click("TogglePause");
    game.Click("OpenSettings");
    game.Click("musicVolumeSlider");
    // Where on the slider the click lands is not presumed: the value is read back and compared
    // with the stored one after the restart.
    const double volume = game.Get("musicVolumeSlider", "value").toDouble();
    EXPECT_GT(volume, 0.2);
    game.Key("Escape");
    game.Click("GoToMainMenu");
    game.WaitUntil("the menu is back", [&] { return game.Scene() == "MainMenu" && game.IsClickable("StartGame"); });

    // Everything is still there after a restart, and nothing is asked again.
    game.Restart();
    game.WaitUntilClickable("StartGame");
    EXPECT_FALSE(game.IsShown("nameInput"));
    EXPECT_FALSE(game.IsShown("cancelButton"));
    EXPECT_EQ(game.TextOf("playerNameText"), "Zoë");
    EXPECT_EQ(game.TextOf("StartGame"), "Allein spielen");
    EXPECT_THAT(game.Get("playerAvatar", "source").toString().toStdString(), HasSubstr("Hana"));
    EXPECT_NEAR(Preferences(game).value("MusicVolume").toDouble(), volume, 1e-6);

    game.Click("StartGame");
    // Confirming takes up the saved game; further down `cancelButton` answers the same click on
    // `StartGame` and leads to the options of a new one.
    game.Click("confirmButton");
    game.WaitUntil("the saved game is back", [&] {
        return game.Scene() == "Study" && game.IsClickable("drawCardButton") && shownBooks() == books;
    });

    // Allowed from the settings, the next game's start reaches the server, and nothing sent before.
    game.Click("TogglePause");
    game.Click("GoToMainMenu");
    game.Click("openSettings");
    // Has to come before the permission is given: a whole game has been played by now, and the
    // server must hold no event of it.
    EXPECT_THAT(usageEvents(), IsEmpty()) << "refused";
    game.Click("ShowContestDialog");
    game.Click("confirmButton");
    game.Click("closeSettings");
    game.Click("StartGame");
    game.Click("cancelButton");
    game.WaitUntilClickable("ConfirmStartNewGame");
    EXPECT_EQ(game.TextOf("customCardsInput"), "6");
    EXPECT_EQ(game.TextOf("customRoundsInput"), "2");
    EXPECT_FALSE(game.Get("enableStoryCardsToggle", "checked").toBool());
    game.Click("ConfirmStartNewGame");
    // The event travels through another process, so its arrival is waited for rather than expected
    // at once.
    game.WaitUntil("the start of the game has arrived", [&] { return !usageEvents().empty(); });
    // Equality, not a search within the text: an event kept back from the refused time and sent
    // now would stand beside this one and fail the check.
    EXPECT_EQ(usageEvents(), "game_started_custom");
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

} // namespace
} // namespace brimlet
