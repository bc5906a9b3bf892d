// The Study tutorials, clicked through as an impatient player would: every control that takes a click is clicked,
// twice and at once, until the tutorial has ended. From the first run the game then goes on and saves; from the
// menus a saved game is left as it was.

#include "driver/DrivenGame.h"
#include "journeys/KeyMasher.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRectF>
#include <QSize>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// Controls that belong to the whole game rather than to the table.
const QStringList kElsewhere{"userReportButton"};

constexpr int kMostRounds = 400;

/// Clicks every control that takes a click now, each twice and without waiting; gives how many there were.
int ClickEverything(DrivenGame& game)
{
    QStringList names = game.ClickableNames();
    names.removeIf([](const QString& name) { return kElsewhere.contains(name); });
    for (const QString& name : names) {
        game.Try("click " + name);
        game.Try("click " + name);
    }
    return static_cast<int>(names.size());
}

bool IsRunning(DrivenGame& game)
{
    return game.Scene() == "Study" && game.Get("studyTutorial", "active").toBool();
}

/// Clicks everything until `isDone`. Nothing may take a click only while a panel or a card moves, never for long.
void ClickThrough(DrivenGame& game, const std::function<bool()>& isDone, const std::function<void(int)>& atStep = {})
{
    int idle = 0;
    for (int round = 0; round < kMostRounds && !isDone(); ++round) {
        if (atStep && IsRunning(game))
            atStep(game.Get("studyTutorial", "currentStep").toInt());
        if (isDone())
            return;
        idle = ClickEverything(game) == 0 ? idle + 1 : 0;
        ASSERT_LT(idle, 40) << "nothing could be clicked for 8 s at step "
                            << game.Get("studyTutorial", "currentStep").toInt();
        game.Advance(0.2s);
    }
    ASSERT_TRUE(isDone()) << "the tutorial did not end";
}

/// From the table by the pause screen to the menu, and into the multiplayer menu's tutorial.
void FromTheTableToTheMultiplayerTutorial(DrivenGame& game)
{
    game.Key("Escape");
    game.Click("GoToMainMenu");
    game.WaitUntilClickable("openMultiplayer");
    game.Click("openMultiplayer");
    game.Click("StartStudyTutorial");
    game.WaitUntil("the tutorial runs", [&] { return IsRunning(game); });
}

QJsonObject Preferences(DrivenGame& game)
{
    QFile file(game.DataFile("preferences.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray Save(DrivenGame& game)
{
    QFile file(game.DataFile("brimlet_save.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Draws a card, says yes if it asks, and puts it away, which ends a turn alone.
void PlayACard(DrivenGame& game)
{
    game.Click("drawCardButton");
    game.WaitUntil("the card can be put away or answered",
                   [&] { return game.IsClickable("closePopupButton") || game.IsClickable("yesChoiceButton"); });
    if (game.IsClickable("yesChoiceButton"))
        game.Click("yesChoiceButton");
    game.Click("closePopupButton");
    game.WaitUntilClickable("drawCardButton");
}

void StartTheFirstRunTutorial(DrivenGame& game)
{
    game.WaitUntilClickable("StartFirstRunTutorial");
    game.Click("StartFirstRunTutorial");
    game.WaitUntil("the tutorial runs", [&] { return IsRunning(game); });
}

TEST(TutorialJourney, TheFirstRunsTutorialPlaysTheFundingCardsAndTheGameGoesOnAndSaves)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "5"});
    game.FinishFirstRun();
    game.Click("StartGame");
    game.Click("ConfirmStartNewGame");
    StartTheFirstRunTutorial(game);

    ClickThrough(game, [&] { return !IsRunning(game); });
    EXPECT_EQ(Preferences(game).value("FirstTime").toInt(), 1);
    EXPECT_FALSE(Preferences(game).contains("PendingTutorialMode"));
    EXPECT_TRUE(Save(game).isEmpty()) << "the tutorial saved";
    EXPECT_EQ(game.Scene(), "Study");
    EXPECT_THAT(game.TextOf("numberOfAvailableCardsText"), HasSubstr("11")) << "the four funding cards were played";

    // The game under the tutorial is the player's own now.
    PlayACard(game);
    EXPECT_FALSE(Save(game).isEmpty());
    EXPECT_THAT(game.TextOf("numberOfAvailableCardsText"), HasSubstr("10"));
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(TutorialJourney, KeysPressNothingUnderTheShadeAndNoOrderOfKeysAndClicksLeavesATutorialStuck)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "5"});
    game.FinishFirstRun();
    game.Click("StartGame");
    game.Click("ConfirmStartNewGame");
    StartTheFirstRunTutorial(game);

    // Tab by Tab to the deck under the shade, and Space, at a step that waits only for Next (which Space may press).
    game.Advance(1s);
    for (const char* key : {"Tab", "Tab", "Tab", "Tab", "Space", "Shift+Tab", "Return", "Space"})
        game.Key(key);
    game.Advance(1s);
    EXPECT_THAT(game.TextOf("numberOfAvailableCardsText"), HasSubstr("15")) << "a card was drawn under the shade";

    // Keys at every moment of every step, among the clicks of a player who clicks whatever takes a click.
    KeyMasher keys(5);
    ClickThrough(
        game, [&] { return !IsRunning(game); }, [&](int) { keys.Mash(game); });
    EXPECT_EQ(game.Scene(), "Study");
    EXPECT_THAT(game.TextOf("numberOfAvailableCardsText"), HasSubstr("11")) << "the four funding cards were played";

    // The multiplayer menu's tutorial, with its opponent's turn, is left for the menu however the keys fall.
    FromTheTableToTheMultiplayerTutorial(game);
    ClickThrough(
        game, [&] { return game.Scene() == "MainMenu" && game.IsClickable("StartGame"); },
        [&](int) { keys.Mash(game); });
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(TutorialJourney, TutorialsFromTheMenusLeaveTheSavedGameAsItWas)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "9"});
    game.FinishFirstRun();
    game.StartStudyAlone();
    PlayACard(game);
    PlayACard(game);
    game.Key("Escape");
    game.Click("GoToMainMenu");
    game.WaitUntilClickable("StartGame");
    const QByteArray saved = Save(game);
    ASSERT_FALSE(saved.isEmpty());
    // As if the saved game had finished a story.
    game.Restart([&] {
        QJsonObject preferences = Preferences(game);
        preferences["story_done_TheFamily"] = 1;
        QFile file(game.DataFile("preferences.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(preferences).toJson());
    });
    game.WaitUntilClickable("StartGame");

    // The multiplayer menu's tutorial, restarted once from its pause screen, back to the menu at its end.
    game.Click("openMultiplayer");
    game.Click("StartStudyTutorial");
    game.WaitUntil("the tutorial runs", [&] { return IsRunning(game); });
    EXPECT_FALSE(game.IsShown("firstTimeWindow"));
    bool restarted = false;
    ClickThrough(
        game, [&] { return game.Scene() == "MainMenu" && game.IsClickable("StartGame"); },
        [&](int step) {
            if (restarted || step < 5)
                return;
            restarted = true;
            game.Key("Escape");
            game.Click("Restart");
            game.WaitUntil("the tutorial runs again from its start",
                           [&] { return IsRunning(game) && game.Get("studyTutorial", "currentStep").toInt() == 0; });
        });
    EXPECT_TRUE(restarted);
    EXPECT_EQ(Save(game), saved);
    EXPECT_FALSE(Preferences(game).contains("PendingTutorialMode"));
    EXPECT_EQ(Preferences(game).value("story_done_TheFamily").toInt(), 1) << "the saved game's story was forgotten";

    // A game resumed from the menu offers no tutorial, even before the first run's was done.
    game.Click("StartTutorial");
    game.WaitUntilClickable("StartFirstRunTutorial");
    game.Restart();
    game.Click("StartGame");
    game.Click("confirmButton");
    game.WaitUntil("the saved game is back",
                   [&] { return game.Scene() == "Study" && game.IsClickable("drawCardButton"); });
    EXPECT_FALSE(game.IsShown("firstTimeWindow"));
    EXPECT_THAT(game.TextOf("numberOfAvailableCardsText"), HasSubstr("13"));

    // The main menu's tutorial runs again, and leaves the save alone until its own game goes on.
    game.Key("Escape");
    game.Click("GoToMainMenu");
    game.WaitUntilClickable("StartTutorial");
    const QByteArray resumed = Save(game);
    game.Click("StartTutorial");
    StartTheFirstRunTutorial(game);
    ClickThrough(game, [&] { return !IsRunning(game); });
    EXPECT_EQ(Save(game), resumed);
    PlayACard(game);
    EXPECT_NE(Save(game), resumed);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(TutorialJourney, UnderThePauseScreenNoPartOfATutorialShowsAndAfterItTheTutorialIsBack)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "5"});
    game.FinishFirstRun();
    game.Click("StartGame");
    game.Click("ConfirmStartNewGame");
    StartTheFirstRunTutorial(game);
    const auto pauseAndResume = [&](const std::string& which) {
        game.WaitUntilShown("walkthroughPanel");
        game.Advance(1s);
        game.Key("Escape");
        game.WaitUntilClickable("Resume");
        EXPECT_FALSE(game.IsShown("walkthroughPanel")) << which << "'s panel shows under the pause screen";
        EXPECT_FALSE(game.IsShown("walkthroughRing")) << which << "'s rings show under the pause screen";
        game.Click("Resume");
        game.WaitUntilShown("walkthroughPanel");
    };
    pauseAndResume("the Study tutorial");

    game.Key("Escape");
    game.Click("GoToMainMenu");
    game.Click("SelectCompetitiveSingleplayerMode");
    game.Click("StartCompetitiveTutorial");
    game.WaitUntil("the quiz's table", [&] { return game.Scene() == "Competitive"; });
    pauseAndResume("the quiz's tutorial");
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

/// What the screen shows at one moment, read off the listing in window coordinates.
struct Layout {
    QSize window;
    QRectF panel;
    std::vector<QRectF> rings;
    QHash<QString, QRectF> named;
};

Layout ReadLayout(DrivenGame& game, QSize window)
{
    Layout layout{window, {}, {}, {}};
    const auto rectOf = [](const QJsonObject& item) {
        const QJsonArray r = item["rect"].toArray();
        return QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
    };
    for (const QJsonValue entry : game.Do("list")["items"].toArray()) {
        const QJsonObject item = entry.toObject();
        const QString name = item["name"].toString();
        if (name == "walkthroughPanel")
            layout.panel = rectOf(item);
        else if (name == "walkthroughRing")
            layout.rings.push_back(rectOf(item));
        else if (!layout.named.contains(name))
            layout.named.insert(name, rectOf(item));
    }
    return layout;
}

/// Each box's figures on the table, by the name its items carry.
QHash<QString, QJsonObject> Boxes(DrivenGame& game)
{
    QHash<QString, QJsonObject> boxes;
    const QJsonObject groups = game.Do("study")["study"].toObject()["table"].toObject()["groups"].toObject();
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        QString name = group.key();
        name[0] = name[0].toLower();
        boxes.insert(name, group.value().toObject());
    }
    return boxes;
}

/// The panel of a step stands in the window and clear of every ring, of the turn's caption, and of every box whose
/// figures have changed since the step began: a player reads the words and sees what they talk about at once.
void ExpectClear(const Layout& layout, const QStringList& changed, const std::string& where)
{
    // Within a pixel, as the listing rounds what the stage's scale gives.
    const QRectF window = QRectF(QPointF(0, 0), QSizeF(layout.window)).adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(window.contains(layout.panel)) << where << ": the panel runs out of the window";
    for (const QRectF& ring : layout.rings) {
        EXPECT_TRUE(window.contains(ring)) << where << ": a ring runs out of the window";
        EXPECT_FALSE(layout.panel.intersects(ring)) << where << ": the panel covers a ring";
    }
    QStringList covered = changed;
    covered.append("turnOverlayText");
    for (const QString& name : covered) {
        for (const QString& part : {name, name + "Box", name + "Title", name + "Grid"}) {
            if (layout.named.contains(part)) {
                EXPECT_FALSE(layout.panel.intersects(layout.named[part]))
                    << where << ": the panel covers " << part.toStdString();
            }
        }
    }
}

/// Walks a tutorial step by step by the control that each step waits for, and checks the panel whenever it rests.
void WalkCheckingThePanel(DrivenGame& game, QSize window, const std::function<bool()>& isDone, const std::string& what)
{
    const QStringList moves{"NotifyCurrentStep", "drawCardButton", "closePopupButton", "yesChoiceButton",
                            "ShowHistory",       "HideHistory",    "nextRoundButton"};
    int step = -1;
    QHash<QString, QJsonObject> atStart;
    for (int round = 0; round < kMostRounds && !isDone(); ++round) {
        game.WaitUntil("the panel rests",
                       [&] { return isDone() || !game.Get("studyTutorial", "isTransitioning").toBool(); });
        if (isDone())
            break;
        game.Advance(1.5s);
        // What a card changes counts from before it was drawn.
        if (const int now = game.Get("studyTutorial", "currentStep").toInt(); now != step) {
            step = now;
            if (!game.IsShown("popupCard"))
                atStart = Boxes(game);
        }
        QStringList changed;
        const QHash<QString, QJsonObject> boxes = Boxes(game);
        for (auto box = boxes.begin(); box != boxes.end(); ++box)
            if (atStart.value(box.key()) != box.value())
                changed.append(box.key());
        ExpectClear(ReadLayout(game, window), changed,
                    what + " at " + std::to_string(window.width()) + "x" + std::to_string(window.height()) + ", step " +
                        std::to_string(step + 1));
        const auto move = std::ranges::find_if(moves, [&](const QString& name) { return game.IsClickable(name); });
        ASSERT_NE(move, moves.end()) << "nothing moves step " << step + 1 << " on";
        game.Click(*move);
    }
    ASSERT_TRUE(isDone()) << what << " did not end";
}

TEST(TutorialJourney, EveryStepsPanelStandsClearOfWhatItTalksAboutAtEverySizeAndInEveryLanguage)
{
    for (const QSize window : {QSize(1280, 720), QSize(1024, 768), QSize(2560, 1080)}) {
        const QString size = QString("%1x%2").arg(window.width()).arg(window.height());
        DrivenGame game({"-launcher", "--manual-clock", "--seed", "5", "--size", size});
        game.FinishFirstRun();
        for (const QString locale : {"en", "de", "cs"}) {
            const std::string where = locale.toStdString() + ", ";
            game.Restart([&] {
                QJsonObject preferences = Preferences(game);
                preferences["SelectedLocale"] = locale;
                preferences.remove("FirstTime");
                QFile file(game.DataFile("preferences.json"));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(QJsonDocument(preferences).toJson());
            });
            game.Click("StartGame");
            game.Click("ConfirmStartNewGame");
            StartTheFirstRunTutorial(game);
            WalkCheckingThePanel(
                game, window, [&] { return !IsRunning(game); }, where + "the first run's tutorial");

            FromTheTableToTheMultiplayerTutorial(game);
            WalkCheckingThePanel(
                game, window, [&] { return !IsRunning(game); }, where + "the multiplayer menu's tutorial");
            game.WaitUntil("the menu is back", [&] { return game.Scene() == "MainMenu"; });
        }
        EXPECT_EQ(game.Quit(), 0);
    }
}

} // namespace
} // namespace brimlet
