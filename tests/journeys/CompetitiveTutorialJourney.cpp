// The quiz's tutorial, clicked through as a player would from both of its ways in: the main menu's, over a quiz alone
// whose rounds then run and are won by answering, and the multiplayer menu's, with no match at all, which ends in the
// main menu. An impatient player who clicks whatever can be clicked, and clicks again, never leaves it stuck; on every
// shape of window the panel leaves clear what each step points at.

#include "driver/DrivenGame.h"
#include "journeys/KeyMasher.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRectF>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using testing::IsEmpty;

constexpr auto kWalkthrough = "competitiveTutorialWalkthrough";
constexpr int kSteps = 7;
constexpr int kAnswerStep = 3;

/// The answer buttons by account group, in the game's numbering of the groups, plus and minus.
const QStringList kGroups{"Revenue", "Assets", "Expenses", "Liabilities", "Equity"};

QString AnswerButton(int group, bool isPositive)
{
    return "answer" + kGroups.value(group) + (isPositive ? "Plus" : "Minus");
}

QStringList AllAnswerButtons()
{
    QStringList buttons;
    for (int group = 0; group < 5; ++group)
        buttons << AnswerButton(group, true) << AnswerButton(group, false);
    return buttons;
}

/// Quits, and starts again in that language.
void UseLanguage(DrivenGame& game, const QString& locale)
{
    game.Restart([&] {
        QFile file(game.DataFile("preferences.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QJsonObject preferences = QJsonDocument::fromJson(file.readAll()).object();
        preferences["SelectedLocale"] = locale;
        file.resize(0);
        file.write(QJsonDocument(preferences).toJson());
    });
    game.WaitUntilClickable("StartGame");
}

/// The main menu's way in: the tutorial over a quiz alone.
void StartFromTheMainMenu(DrivenGame& game)
{
    game.Click("SelectCompetitiveSingleplayerMode");
    game.Click("StartCompetitiveTutorial");
    game.WaitUntil("the quiz's table", [&] { return game.Scene() == "Competitive"; });
}

/// The multiplayer menu's way in: the tutorial alone, with no match.
void StartFromTheMultiplayerMenu(DrivenGame& game)
{
    game.Click("openMultiplayer");
    game.Click("SelectCompetitiveMode");
    game.Click("StartCompetitiveTutorial");
    game.WaitUntil("the quiz's table", [&] { return game.Scene() == "Competitive"; });
}

int StepOnScreen(DrivenGame& game)
{
    return game.Get(kWalkthrough, "currentStep").toInt();
}

bool IsMoving(DrivenGame& game)
{
    return game.Get(kWalkthrough, "isTransitioning").toBool();
}

QRectF RectOf(const QJsonObject& item)
{
    const QJsonArray rect = item["rect"].toArray();
    return {rect[0].toDouble(), rect[1].toDouble(), rect[2].toDouble(), rect[3].toDouble()};
}

/// The panel, once it has come to rest, stands clear of every ring round what the step points at, and within the
/// window.
void ExpectPanelClear(DrivenGame& game, int step)
{
    game.Advance(Seconds(1)); // the panel's arrival bounce
    std::optional<QRectF> panel;
    std::vector<QRectF> rings;
    QRectF window;
    for (const QJsonValue value : game.Do("list")["items"].toArray()) {
        const QJsonObject item = value.toObject();
        if (item["name"] == "walkthroughPanel")
            panel = RectOf(item);
        else if (item["name"] == "walkthroughRing")
            rings.push_back(RectOf(item));
        else if (item["name"] == "competitiveTable")
            window = RectOf(item);
    }
    ASSERT_TRUE(panel) << "step " << step;
    EXPECT_TRUE(window.contains(*panel)) << "step " << step;
    for (const QRectF& ring : rings)
        EXPECT_FALSE(panel->intersects(ring)) << "step " << step;
    if (step >= 1 && step <= 5) {
        EXPECT_FALSE(rings.empty()) << "step " << step << " points at something";
    }
}

/// Goes through every step of the walk-through to its end, answering the answer step wrongly. An impatient player
/// clicks Next and the answer buttons while each panel is still on its way, and then whatever can be clicked, which
/// answers the answer step, before clicking Next twice; a patient one checks where the panel stands. `atStep` looks at
/// each step once its panel has arrived.
void ClickThrough(DrivenGame& game, bool isImpatient, const std::function<void(int)>& atStep = {})
{
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        game.WaitUntil("the step is on screen", [&] { return StepOnScreen(game) == step; });
        if (isImpatient && IsMoving(game)) {
            for (const QString& name : QStringList{"NotifyCurrentStep", "NotifyCurrentStep"} + AllAnswerButtons())
                game.Try("click " + name);
            EXPECT_EQ(StepOnScreen(game), step) << "nothing moves on while the panel moves";
        }
        game.WaitUntil("the panel has arrived", [&] { return !IsMoving(game); });
        if (atStep)
            atStep(step);
        if (!isImpatient) {
            ExpectPanelClear(game, step);
        } else {
            // The report form is the game's own, outside the quiz.
            for (const QString& name : game.ClickableNames()) {
                if (name != "userReportButton" && name != "NotifyCurrentStep")
                    game.Try("click " + name);
            }
            if (step == kAnswerStep) {
                EXPECT_EQ(StepOnScreen(game), kAnswerStep + 1) << "two picks of the grid answer it";
                continue;
            }
            EXPECT_EQ(StepOnScreen(game), step) << "only Next moves on";
        }

        if (step == kAnswerStep) {
            EXPECT_FALSE(game.IsShown("NotifyCurrentStep")) << "the answer step is left by answering";
            game.Click("answerRevenuePlus");
            game.Click("answerEquityPlus");
        } else {
            game.Click("NotifyCurrentStep");
            if (isImpatient)
                game.Try("click NotifyCurrentStep");
        }
    }
    game.WaitUntil("the walk-through has gone", [&] { return !game.IsShown("walkthroughPanel"); });
}

TEST(CompetitiveTutorialJourney, OverAQuizAloneItLeadsToRealRoundsThatAreWonByAnswering)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "7"});
    game.FinishFirstRun("Ada");
    StartFromTheMainMenu(game);
    const auto quiz = [&] { return game.Do("quiz")["quiz"].toObject(); };

    // The demonstration leaderboard shows both rows, and its covered continue button starts no round.
    ClickThrough(game, true, [&](int step) {
        if (step != 5)
            return;
        game.Advance(Seconds(1));
        QStringList rows;
        for (const QJsonValue item : game.Do("list")["items"].toArray()) {
            if (item["name"] == "leaderName")
                rows << item["text"].toString();
        }
        EXPECT_EQ(rows, (QStringList{"Player", "Opponent"}));
        EXPECT_FALSE(game.Try("click continueButton")["ok"].toBool());
        game.Advance(Seconds(2));
        EXPECT_EQ(quiz()["round"].toInt(), 0) << "the tutorial holds the match back";
    });

    // The tutorial's own cards, five of them, in rounds that score.
    const QStringList answers = AllAnswerButtons();
    const auto isAsked = [&] {
        return std::ranges::all_of(answers, [&](const QString& answer) { return game.IsClickable(answer); });
    };
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        game.WaitUntil("the round asks", [&] { return quiz()["round"].toInt() == round && isAsked(); });
        const QJsonArray lines = quiz()["lines"].toArray();
        ASSERT_EQ(lines.size(), 2);
        for (const QJsonValue line : lines)
            game.Click(AnswerButton(line["group"].toInt(), line["positive"].toBool()));
        if (round < 5)
            game.Click("continueButton");
    }
    game.WaitUntilClickable("exitButton");
    game.WaitUntilShown("podiumName1");
    EXPECT_EQ(game.TextOf("podiumName1"), "Ada");
    EXPECT_GT(quiz()["scores"].toObject()["0"].toInt(), 5 * 10) << "every round right";

    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

/// Clicks whatever takes a click, the report form apart, with bursts of keys between, until the walk-through has gone.
void MashThrough(DrivenGame& game, KeyMasher& keys, const std::function<void()>& meanwhile)
{
    constexpr int kMostRounds = 300;
    for (int round = 0; round < kMostRounds && game.Get(kWalkthrough, "active").toBool(); ++round) {
        keys.Mash(game);
        meanwhile();
        for (const QString& name : game.ClickableNames()) {
            if (name != "userReportButton")
                game.Try("click " + name);
        }
        keys.Mash(game);
        game.Advance(0.2s);
    }
    EXPECT_FALSE(game.Get(kWalkthrough, "active").toBool()) << "stuck at step " << StepOnScreen(game);
}

TEST(CompetitiveTutorialJourney, KeysPressNothingUnderTheShadeAndNoOrderOfKeysAndClicksLeavesItStuck)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "7"});
    game.FinishFirstRun("Ada");
    StartFromTheMainMenu(game);
    const auto round = [&] { return game.Do("quiz")["quiz"].toObject()["round"].toInt(); };

    // The demonstration leaderboard's continue button lies under the shade: no key may start a round with it.
    KeyMasher keys(7);
    MashThrough(game, keys, [&] { ASSERT_EQ(round(), 0) << "a round began under the tutorial"; });
    game.WaitUntil("the first round", [&] { return round() == 1; });
    EXPECT_EQ(game.Quit(), 0);

    DrivenGame alone({"-launcher", "--manual-clock"});
    alone.FinishFirstRun("Ada");
    StartFromTheMultiplayerMenu(alone);
    MashThrough(alone, keys, [] {});
    alone.WaitUntil("the main menu", [&] { return alone.Scene() == "MainMenu" && alone.IsClickable("StartGame"); });
    EXPECT_EQ(alone.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
    EXPECT_THAT(alone.Complaints(), IsEmpty());
}

TEST(CompetitiveTutorialJourney, WithoutAMatchItEndsInTheMainMenuAndLeavesEveryStepClearOnEveryWindow)
{
    for (const char* size : {"1280x720", "1024x768", "2340x1080"}) {
        SCOPED_TRACE(size);
        DrivenGame game({"-launcher", "--manual-clock", "--size", size});
        game.FinishFirstRun("Ada");
        // In German, the longest of the game's languages.
        UseLanguage(game, "de");
        StartFromTheMultiplayerMenu(game);

        ClickThrough(game, false);
        game.WaitUntil("the main menu", [&] { return game.Scene() == "MainMenu" && game.IsClickable("StartGame"); });
        EXPECT_EQ(game.Quit(), 0);
        EXPECT_THAT(game.Complaints(), IsEmpty());
    }
}

TEST(CompetitiveTutorialJourney, AnImpatientPlayerWithoutAMatchAlsoReachesTheMainMenu)
{
    DrivenGame game({"-launcher", "--manual-clock"});
    game.FinishFirstRun("Ada");
    StartFromTheMultiplayerMenu(game);

    ClickThrough(game, true);
    game.WaitUntil("the main menu", [&] { return game.Scene() == "MainMenu" && game.IsClickable("StartGame"); });
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

} // namespace
} // namespace brimlet
