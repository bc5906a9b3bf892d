// The menu's own flow, its option and settings panels, and the pause screen, tried within the running game.

#include "app/Game.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/SceneNames.h"
#include "foundation/input/DisplayManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/ui/ConfirmDialog.h"
#include "foundation/ui/ToastManager.h"
#include "menus/MainMenuManager.h"
#include "menus/MultiplayerStudyModeOptions.h"
#include "menus/PauseScreen.h"
#include "menus/StudyModeOptions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/GameWindow.h"
#include "platform/engine/KeyBinding.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/NetworkManager.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/save/SaveFile.h"

#include "support/ComplaintsFail.h"
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

namespace Keys = PlayerPrefsKeys;

// Runs each test in a Game of its own, which exists before SetUp and lasts until the test is over.
// Time passes only as the test advances the clock, so a change that takes time needs an Advance
// before it is checked. SetUp ends at the main menu with the consent question open, which is why
// the tests that go on to use the menu call Refuse first.
class Menu : public testing::Test {
protected:
    void SetUp() override
    {
        LocalizationManager::SetLocale("en");
        Advance(3s);
        ASSERT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
    }

    static void Advance(Seconds time) { Clock::Instance().Advance(time); }
    static Preferences& Stored() { return Preferences::Instance(); }
    static MainMenuManager& Manager() { return *MainMenuManager::Instance(); }

    // Searches the whole tree under the stage by object name, hidden items included. A missing
    // name is recorded as a failure and null is returned; ASSERT cannot be used in a function that
    // returns a value.
    static QQuickItem* Find(const QString& name)
    {
        auto* item = GameWindow::Instance().Stage()->findChild<QQuickItem*>(name);
        EXPECT_TRUE(item) << name.toStdString();
        return item;
    }
    // isVisible is also false when a parent is hidden, so an item on a closed panel counts as not
    // shown.
    static bool IsShown(const QString& name) { return Find(name) && Find(name)->isVisible(); }

    static bool IsAsking() { return ConfirmDialog::Instance() && ConfirmDialog::Instance()->IsVisible(); }
    // A hidden toast reads as an empty string. Tests therefore call ToastManager::Show("") to
    // clear the last message and compare with "" to prove that no new one came.
    static QString Toast() { return IsShown("toastText") ? Find("toastText")->property("text").toString() : QString(); }
    // Looks the expected text up by key, so that the tests do not depend on the wording.
    static QString Ui(const char* key, const QVariantList& arguments = {})
    {
        return LocalizationManager::GetString(key, arguments);
    }

    /// The consent question of the first visit, answered.
    static void Refuse()
    {
        // Stops here if no question is open, since the click below needs a dialog to answer.
        ASSERT_TRUE(IsAsking());
        ConfirmDialog::Instance()->OnCancelClicked();
        Advance(1s);
    }

    static void WriteSave()
    {
        // An empty JSON object will do, because the tests turn on whether the file exists and not
        // on what it holds.
        QFile save(DataFolder::PathOf(SaveFile::FileName));
        ASSERT_TRUE(save.open(QIODevice::WriteOnly));
        save.write("{}");
    }

private:
    Game _game;
    // Declared after _game, so it is constructed after the game and destroyed before it.
    ComplaintsFail _complaints;
};

TEST_F(Menu, ConsentIsAskedAtTheFirstVisitOnlyAndEscapeRefusesIt)
{
    EXPECT_TRUE(IsAsking());
    EXPECT_TRUE(IsShown("nameInput")) << "a first run asks for the name";
    KeyBinding::Dispatch(Qt::Key_Escape);
    Advance(1s);
    EXPECT_FALSE(IsAsking());
    // A second Preferences object reads the file itself, which shows that the answer reached the
    // disk and not just the live instance. The fallback −1 tells a stored refusal, 0, from no
    // answer at all.
    EXPECT_EQ(Preferences(DataFolder::PathOf("preferences.json")).GetInt(Keys::Contest, -1), 0);

    // With the stored answer gone, only the fact that this run has already visited the menu can
    // keep the question away.
    Stored().DeleteKey(Keys::Contest);
    SceneManager::Instance().LoadScene(SceneNames::MainMenu);
    Advance(0.1s);
    EXPECT_FALSE(IsShown("splash"));
    // As long as SetUp waits, by which time the question was open on the first visit.
    Advance(3s);
    EXPECT_FALSE(IsAsking()) << "the second visit of a run asks nothing";
}

TEST_F(Menu, ANameIsTrimmedCutAndKeptAndThenTheStartMenuShows)
{
    Refuse();
    // Three spaces trim to nothing, so the name is turned down: the field stays and no key is
    // written.
    Find("nameInput")->setProperty("text", "   ");
    Manager().ConfirmName();
    EXPECT_TRUE(IsShown("nameInput"));
    EXPECT_FALSE(Stored().HasKey(Keys::PlayerName));

    // The name is trimmed first and then cut to 20 characters: "Bartholomew" (11), a space and
    // "Feathers" (8). Cutting first would spend two of the 20 on the leading spaces and leave
    // "Bartholomew Feathe".
    Find("nameInput")->setProperty("text", "  Bartholomew Featherstonehaugh ");
    Manager().ConfirmName();
    EXPECT_EQ(Stored().GetString(Keys::PlayerName), "Bartholomew Feathers");
    EXPECT_EQ(Toast(), Ui("PlayerNameTooLong"));
    Advance(1s);
    EXPECT_FALSE(IsShown("nameInput"));
    EXPECT_TRUE(IsShown("StartGame"));
    EXPECT_EQ(Find("playerNameText")->property("text"), "Bartholomew Feathers");
}

TEST_F(Menu, AHiddenPanelGivesUpTheKeyboardSoThatTypingLeavesTheNameAloneAndTabFindsTheMenu)
{
    Refuse();
    GameWindow& window = GameWindow::Instance();
    QQuickItem* name = Find("nameInput");
    ASSERT_EQ(window.activeFocusItem(), name) << "the name is typed at once";
    // Sends real key events to the window, which passes them to the item with focus. Setting the
    // "text" property, as other tests do, would bypass the focus that is being tested.
    const auto type = [&window](const char* letters) {
        for (const char* letter = letters; *letter; ++letter)
            QTest::keyClick(&window, *letter);
    };
    type("Ada");
    QTest::keyClick(&window, Qt::Key_Return);
    Advance(1s);
    ASSERT_FALSE(name->isVisible());

    // The same keys again, now in the menu: none reaches the hidden field.
    type("zz");
    QTest::keyClick(&window, Qt::Key_Return);
    Advance(1s);
    // Had the hidden field kept the focus, it would now read "Adazz" and Return would have stored
    // that as the name.
    EXPECT_EQ(name->property("text"), "Ada");
    EXPECT_EQ(Stored().GetString(Keys::PlayerName), "Ada");
    EXPECT_EQ(Find("playerNameText")->property("text"), "Ada");

    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(&window, Qt::Key_Tab);
        ASSERT_TRUE(window.activeFocusItem());
        EXPECT_TRUE(window.activeFocusItem()->isVisible());
        EXPECT_TRUE(window.activeFocusItem()->activeFocusOnTab()) << "Tab reaches a control of the menu";
    }
}

TEST_F(Menu, ASavedGameIsOfferedAndEachAnswerDoesItsOwnThing)
{
    Refuse();
    // The menu chooses its first panel when the scene loads, so the name is stored before the
    // reload to arrive at the start menu and not at the name field.
    Stored().SetString(Keys::PlayerName, "Ada");
    SceneManager::Instance().LoadScene(SceneNames::MainMenu);
    Advance(1s);
    ASSERT_TRUE(IsShown("StartGame"));

    WriteSave();
    Manager().StartGame();
    ASSERT_TRUE(IsAsking());
    // Escape and Cancel differ in this dialog. Escape only goes back and keeps the save, whereas
    // Cancel, below, means a new game and deletes it. In the consent question Escape counts as a
    // refusal.
    KeyBinding::Dispatch(Qt::Key_Escape);
    Advance(1s);
    EXPECT_TRUE(IsShown("StartGame")) << "Escape goes back to the start menu";
    EXPECT_TRUE(QFile::exists(DataFolder::PathOf(SaveFile::FileName)));

    Manager().StartGame();
    ConfirmDialog::Instance()->OnCancelClicked();
    Advance(1s);
    EXPECT_FALSE(QFile::exists(DataFolder::PathOf(SaveFile::FileName)));
    EXPECT_TRUE(IsShown("ConfirmStartNewGame")) << "a new game opens its options";

    // The Cancel above removed the save, and StartGame asks its question only when there is one,
    // so it is written again.
    WriteSave();
    Manager().ShowStartMenu();
    Advance(1s);
    Manager().StartGame();
    ConfirmDialog::Instance()->OnConfirmClicked();
    // Checked without advancing the clock: the flag has to be set by the click itself.
    EXPECT_EQ(Stored().GetInt(Keys::LoadSavedGame), 1);
}

// Starts each test on the options panel of a game alone. There is no save yet, so StartGame goes
// straight there without asking.
class Options : public Menu {
protected:
    void SetUp() override
    {
        Menu::SetUp();
        Refuse();
        Manager().StartGame();
        Advance(1s);
        ASSERT_TRUE(IsShown("ConfirmStartNewGame"));
        options = GameWindow::Instance().Stage()->findChild<StudyModeOptions*>();
    }

    // Changes the text without ending the editing. A test that wants the field checked must also
    // call the panel's end-of-editing method or start the game.
    static void Type(const QString& field, const QString& text) { Find(field)->setProperty("text", text); }
    static QString Shown(const QString& field) { return Find(field)->property("text").toString(); }

    // Belongs to the menu scene and is only borrowed here, so it must not be used once another
    // scene has loaded.
    StudyModeOptions* options = nullptr;
};

TEST_F(Options, AFieldIsCorrectedOnlyWhenOutOfRangeAndIgnoredWhenNotANumber)
{
    const struct {
        const char* field;
        // 9999999999 is beyond a 32-bit int, whose largest value is 2147483647, so it is treated
        // like "abc": left as typed, with no warning.
        const char* typed;
        const char* shown;
        // Null means that the toast must stay empty.
        const char* warning;
    } cases[] = {
        {"customCardsInput", "3", "5", "ValidationCardsMin"},
        {"customCardsInput", "5", "5", nullptr},
        {"customCardsInput", "abc", "abc", nullptr},
        {"customCardsInput", "9999999999", "9999999999", nullptr},
        {"customRoundsInput", "0", "1", "ValidationRoundsMin"},
        {"customRoundsInput", "-2", "1", "ValidationRoundsMin"},
        {"customRoundsInput", "4", "4", nullptr},
    };
    for (const auto& c : cases) {
        // Clears the warning of the previous row, which would otherwise fail the rows that expect
        // none.
        ToastManager::Show("");
        Type(c.field, c.typed);
        if (QString(c.field) == "customCardsInput")
            options->OnCardsEndEdit(c.typed);
        else
            options->OnRoundsEndEdit(c.typed);
        EXPECT_EQ(Shown(c.field), c.shown) << c.field << " " << c.typed;
        EXPECT_EQ(Toast(), c.warning ? Ui(c.warning) : "") << c.field << " " << c.typed;
    }
}

TEST_F(Options, UniqueCardsKeepTheGameWithinTheDeckAsSoonAsTheyAreTurnedOn)
{
    const int limit = GameManager::GetMaxUniqueCards();
    ASSERT_GT(limit, 5);
    Type("customRoundsInput", "3");
    // Three rounds of `limit` cards would need three times the deck. The rounds give way and the
    // cards stay, and one round is the most that then fits.
    Type("customCardsInput", QString::number(limit));
    // The property and the handler are set to the same state by hand, because the panel may look
    // at either.
    Find("uniqueCardsToggle")->setProperty("checked", true);
    options->OnUniqueCardsToggled(true);
    EXPECT_EQ(Shown("customRoundsInput"), "1");
    EXPECT_EQ(Shown("customCardsInput"), QString::number(limit));
    EXPECT_EQ(Toast(), Ui("ValidationUniqueCardsMax", {limit}));

    ToastManager::Show("");
    // One round of 5 cards fits, as the limit was asserted to be above 5.
    Type("customRoundsInput", "1");
    Type("customCardsInput", "5");
    options->OnUniqueCardsToggled(true);
    EXPECT_EQ(Toast(), limit < 5 ? Ui("ValidationUniqueCardsMax", {limit}) : "") << "a game that fits says nothing";

    ToastManager::Show("");
    Find("uniqueCardsToggle")->setProperty("checked", false);
    // 30 rounds of 5 cards would be checked against the deck if unique cards were on; with them
    // off the number must stand.
    Type("customRoundsInput", "30");
    options->OnUniqueCardsToggled(false);
    EXPECT_EQ(Shown("customRoundsInput"), "30") << "turning it off changes nothing";
    EXPECT_EQ(Toast(), "");
}

TEST_F(Options, NothingIsStoredUntilTheGameStartsAndThenWhatIsBeingEditedIsCheckedFirst)
{
    // Stored while the panel is already open, so the 4 can appear only when the panel reads the
    // store again on reopening.
    Stored().SetInt(Keys::CustomRoundsCount, 4);
    Type("customCardsInput", "9");
    Find("enableStoryCardsToggle")->setProperty("checked", false);
    options->CloseSettings();
    Advance(1s);
    EXPECT_FALSE(Stored().HasKey(Keys::CustomCardsPerYear));
    EXPECT_FALSE(Stored().HasKey(Keys::EnableStoryCards));

    Manager().StartGame();
    Advance(1s);
    // No count of cards was ever stored, so 15 is the default and the abandoned 9 is gone.
    EXPECT_EQ(Shown("customCardsInput"), "15") << "the stored options show again";
    EXPECT_EQ(Shown("customRoundsInput"), "4");
    Type("customCardsInput", "2"); // never finished editing
    Type("customRoundsInput", "");
    Find("enableStoryCardsToggle")->setProperty("checked", false);
    // Starting the game makes the panel check and store its fields: the unfinished 2 becomes 5,
    // the minimum, with its warning. It also writes 0 to LoadSavedGame, so that no save is
    // resumed.
    Manager().ConfirmStartNewGame();
    EXPECT_EQ(Stored().GetInt(Keys::CustomCardsPerYear), 5);
    EXPECT_EQ(Stored().GetInt(Keys::CustomRoundsCount), 4) << "an empty field leaves what was stored";
    // The fallback −1 proves that a 0 was really stored and that the key is not just missing.
    EXPECT_EQ(Stored().GetInt(Keys::EnableStoryCards, -1), 0);
    EXPECT_EQ(Stored().GetInt(Keys::LoadSavedGame, -1), 0);
    EXPECT_EQ(Toast(), Ui("ValidationCardsMin"));
}

TEST_F(Menu, TheOnlineOptionsKeepPlayersAndTurnsInRangeAndApartFromAGameAlone)
{
    Refuse();
    Stored().SetString(Keys::PlayerName, "Ada");
    SceneManager::Instance().LoadScene(SceneNames::MainMenu);
    Advance(1s);
    // Invoking the signal emits it, as a click on the button would.
    QMetaObject::invokeMethod(Find("openMultiplayer"), "clicked"); // the online screens are made on the way there
    Manager().OpenPanel(Find("onlineStudyOptionsPanel"));
    Advance(1s);
    auto* online = GameWindow::Instance().Stage()->findChild<MultiplayerStudyModeOptions*>();
    ASSERT_TRUE(online && online->IsEnabled());
    const struct {
        const char* field;
        // "inf" would pass a plain minimum check, since Qt reads it as infinity. It has to be
        // ignored like text that is no number, with neither a correction nor a warning.
        const char* typed;
        const char* shown;
        const char* warning;
    } cases[] = {
        {"maxPlayersInput", "7", "4", "ValidationPlayersRange"},
        {"maxPlayersInput", "1", "2", "ValidationPlayersRange"},
        {"maxPlayersInput", "3", "3", nullptr},
        {"turnTimeoutInput", "12", "20", "ValidationTimeoutMin"},
        {"turnTimeoutInput", "25.5", "25.5", nullptr},
        {"turnTimeoutInput", "inf", "inf", nullptr},
    };
    for (const auto& c : cases) {
        ToastManager::Show("");
        Find(c.field)->setProperty("text", c.typed);
        if (QString(c.field) == "maxPlayersInput")
            online->OnMaxPlayersEndEdit(c.typed);
        else
            online->OnTimeoutEndEdit(c.typed);
        EXPECT_EQ(Find(c.field)->property("text"), c.shown) << c.field << " " << c.typed;
        EXPECT_EQ(Toast(), c.warning ? Ui(c.warning) : "") << c.field << " " << c.typed;
    }
    // Replaces the "inf" that the last row left in the field, so that there is a number to store.
    Find("turnTimeoutInput")->setProperty("text", "25");
    Find("cardsPerYearInput")->setProperty("text", "8");
    online->SaveSettings();
    // The 3 was typed by the third row of the table and has stayed in the field since.
    EXPECT_EQ(Stored().GetInt(Keys::MP_Study_MaxPlayers), 3);
    EXPECT_FLOAT_EQ(Stored().GetFloat(Keys::MP_Study_TurnTimeout), 25);
    EXPECT_EQ(Stored().GetInt(Keys::MP_Study_CardsPerYear), 8);
    EXPECT_FALSE(Stored().HasKey(Keys::CustomCardsPerYear)) << "a game alone keeps its own";
}

TEST_F(Menu, SettingsShowWhatIsStoredAndFollowFullScreenChangedElsewhere)
{
    Refuse();
    // The menu is already loaded, so the name shows in the settings only because the panel reads
    // the store when it opens.
    Stored().SetString(Keys::PlayerName, "Ada");
    Manager().OpenPanel(Find("settingsPanel"));
    Advance(1s);
    // No volume has been stored yet, so both sliders must stand at their defaults.
    EXPECT_FLOAT_EQ(Find("musicVolumeSlider")->property("value").toFloat(), AudioManager::defaultVolumeMusic);
    EXPECT_FLOAT_EQ(Find("sfxVolumeSlider")->property("value").toFloat(), AudioManager::defaultVolumeSFX);
    EXPECT_EQ(Find("playerNameInput")->property("text"), "Ada");
    EXPECT_EQ(Find("fullscreenToggle")->property("checked"), true);

    // Toggled behind the open panel, whose checkbox must follow at once, without being reopened
    // and without time passing.
    DisplayManager::Instance()->ToggleFullscreen();
    EXPECT_EQ(Find("fullscreenToggle")->property("checked"), false);
    EXPECT_EQ(Stored().GetInt(Keys::Fullscreen), 0);

    // A blank name is refused when editing ends, and the stored one stays.
    Find("playerNameInput")->setProperty("text", "    ");
    QMetaObject::invokeMethod(Find("playerNameInput"), "editingFinished");
    EXPECT_EQ(Stored().GetString(Keys::PlayerName), "Ada");
    // Cut by the same limit of 20 as on the first run: "Ada Augusta King " takes 17 characters,
    // which leaves three for "Lov". The menu's own label must change with it.
    Find("playerNameInput")->setProperty("text", "Ada Augusta King Lovelace");
    QMetaObject::invokeMethod(Find("playerNameInput"), "editingFinished");
    EXPECT_EQ(Stored().GetString(Keys::PlayerName), "Ada Augusta King Lov");
    EXPECT_EQ(Toast(), Ui("PlayerNameTooLong"));
    EXPECT_EQ(Find("playerNameText")->property("text"), "Ada Augusta King Lov");
}

// Starts a game alone from the menu and waits for the study scene, where the pause screen lives.
class Pause : public Menu {
protected:
    void SetUp() override
    {
        Menu::SetUp();
        Refuse();
        Manager().ConfirmStartNewGame();
        Advance(3s);
        ASSERT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::Study);
        screen = GameWindow::Instance().Stage()->findChild<PauseScreen*>();
        ASSERT_TRUE(screen);
    }

    static AudioSource::State Music() { return AudioManager::Instance()->MusicSource().CurrentState(); }

    // Found again for each test and borrowed from the study scene. The tests do not touch it after
    // a restart or the way back to the menu, since the scene it belongs to is then replaced.
    PauseScreen* screen = nullptr;
};

TEST_F(Pause, EscapeOpensAndClosesThePagesAndOnlyTheMusicStops)
{
    const Seconds before = Clock::Instance().Now();
    KeyBinding::Dispatch(Qt::Key_Escape);
    EXPECT_TRUE(screen->IsPaused());
    EXPECT_TRUE(IsShown("Resume"));
    EXPECT_EQ(Music(), AudioSource::State::Paused);
    Advance(1s);
    EXPECT_GT(Clock::Instance().Now(), before) << "the game goes on underneath";

    // Settings lie one page deeper, so it takes two presses of Escape to leave: the first returns
    // to the pause page with the game still paused, the second resumes.
    screen->OpenSettings();
    KeyBinding::Dispatch(Qt::Key_Escape);
    EXPECT_TRUE(screen->IsPaused());
    EXPECT_TRUE(IsShown("Resume"));
    KeyBinding::Dispatch(Qt::Key_Escape);
    EXPECT_FALSE(screen->IsPaused());
    EXPECT_FALSE(IsShown("Resume"));
    EXPECT_EQ(Music(), AudioSource::State::Playing);
}

TEST_F(Pause, RestartAloneStartsANewGameEvenAfterAResumedOne)
{
    // Puts the flag as resuming a save leaves it. If Restart did not reset it to 0, the reloaded
    // scene would be told to load the save again.
    Stored().SetInt(Keys::LoadSavedGame, 1);
    screen->Restart();
    EXPECT_EQ(Stored().GetInt(Keys::LoadSavedGame, -1), 0);
    Advance(3s);
    EXPECT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::Study);
    EXPECT_TRUE(GameManager::Instance()->IsOffline());
}

TEST_F(Pause, TheWayBackToTheMenuAndAGameAloneEndASessionLeftListeningAsPlanned)
{
    NetworkManagerSingleton::Instance()->UseLocalTransport();
    // The host is left running on purpose, so that leaving has an open session to end.
    ASSERT_TRUE(NetworkManagerSingleton::Manager()->StartHost());
    screen->GoToMainMenu();
    // Checked now and again after the scene has changed, because the end of the session could be
    // reported at either moment. A host who leaves by choice must not be told that the game was
    // ended.
    EXPECT_NE(Toast(), Ui("ToastHostEndedGame"));
    Advance(3s);
    EXPECT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
    EXPECT_FALSE(NetworkManagerSingleton::Manager()->IsListening());
    EXPECT_NE(Toast(), Ui("ToastHostEndedGame"));

    // A second session, this time opened at the menu, to show that starting a game alone ends one
    // too.
    ASSERT_TRUE(NetworkManagerSingleton::Manager()->StartHost());
    Manager().ConfirmStartNewGame();
    // The session must be over before the clock moves, and so before the study scene is up;
    // otherwise that scene would find a host listening and take the game for an online one.
    EXPECT_FALSE(NetworkManagerSingleton::Manager()->IsListening());
    Advance(3s);
    EXPECT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::Study);
    EXPECT_TRUE(GameManager::Instance()->IsOffline()) << "not an online match of one";
    EXPECT_NE(Toast(), Ui("ToastConnectionLost"));
}

} // namespace
} // namespace brimlet
