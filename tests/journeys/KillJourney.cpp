// A game alone killed at random moments, as a crash or a pulled plug would end it: every time it is started again and
// resumed, it stands where it was, or one card behind, and knows the stories that it had finished.
//
// BRIMLET_KILLS and BRIMLET_KILL_SEED make a longer run of it.

#include "driver/DrivenGame.h"
#include "journeys/AloneMoves.h"

#include <QJsonArray>

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

namespace brimlet {
namespace {

constexpr int kCardsPerYear = 15;

int Setting(const char* variable, int otherwise)
{
    bool isNumber = false;
    const int value = qEnvironmentVariableIntValue(variable, &isNumber);
    return isNumber ? value : otherwise;
}

QJsonObject Study(DrivenGame& game)
{
    return game.Scene() == "Study" ? game.Do("study")["study"].toObject() : QJsonObject();
}

/// How far the game has come, in cards: each year's cards and its depreciation count one each.
int Progress(const QJsonObject& study)
{
    const QJsonObject player = study["players"].toArray().first().toObject();
    return player["year"].toInt() * kCardsPerYear + player["cards"].toInt();
}

/// The stories that the game alone has finished.
QJsonValue CompletedStories(const QJsonObject& study)
{
    return study["players"].toArray().first()["completedStories"];
}

/// Whether every story of `some` is in `all`.
bool IsPartOf(const QJsonValue& some, const QJsonValue& all)
{
    return std::ranges::all_of(some.toArray(), [&](const QJsonValue& story) { return all.toArray().contains(story); });
}

/// A move that the table offers now, if any.
void Move(DrivenGame& game, std::mt19937& random)
{
    QStringList offered;
    for (const QString& name : kAloneMoves)
        if (game.IsClickable(name))
            offered.append(name);
    if (!offered.isEmpty())
        game.Try("click " + offered[std::uniform_int_distribution<qsizetype>(0, offered.size() - 1)(random)]);
    game.Advance(Seconds(std::uniform_real_distribution(0.05, 1.2)(random)));
}

/// From the menu into the saved game, or into a new one when there is none; whether it was resumed.
bool Resume(DrivenGame& game)
{
    game.Click("StartGame");
    game.WaitUntil("the saved game or a new one is offered",
                   [&] { return game.IsClickable("confirmButton") || game.IsClickable("ConfirmStartNewGame"); });
    const bool isResumed = game.IsClickable("confirmButton");
    game.Click(isResumed ? "confirmButton" : "ConfirmStartNewGame");
    game.WaitUntil("the table is shown", [&] { return Study(game).contains("books"); });
    return isResumed;
}

TEST(KillJourney, AGameAloneKilledAtRandomResumesAtMostOneCardBehind)
{
    const int seed = Setting("BRIMLET_KILL_SEED", 3);
    const int kills = Setting("BRIMLET_KILLS", 12);
    std::mt19937 random(static_cast<unsigned>(seed));
    DrivenGame game({"-launcher", "--manual-clock", "--seed", QString::number(seed)});
    game.FinishFirstRun();
    game.StartStudyAlone();

    int resumed = 0;
    int withStories = 0;
    for (int kill = 0; kill < kills; ++kill) {
        for (int move = std::uniform_int_distribution(1, 10)(random); move > 0; --move)
            Move(game, random);
        const QJsonObject before = Study(game);
        ASSERT_TRUE(before.contains("books")) << "kill " << kill;
        game.CrashAndRestart();
        game.WaitUntilClickable("StartGame");
        if (before["ended"].toBool()) {
            EXPECT_FALSE(Resume(game)) << "an ended game is not saved";
            continue;
        }
        if (!Resume(game)) {
            EXPECT_LE(Progress(before), 1) << "kill " << kill << ": the saved game was lost";
            continue;
        }
        ++resumed;
        const QJsonObject study = Study(game);
        const int after = Progress(study);
        EXPECT_LE(after, Progress(before)) << "kill " << kill;
        EXPECT_GE(after, Progress(before) - 1) << "kill " << kill << " of seed " << seed;
        EXPECT_TRUE(study["balanced"].toBool()) << "kill " << kill;
        // A story finishes as its last card is put away or its last choice answered; the turn's save follows, so
        // only a game that lost its last card may have lost the story that the card finished.
        const QJsonValue finished = CompletedStories(before);
        if (after == Progress(before))
            EXPECT_EQ(CompletedStories(study), finished) << "kill " << kill << " of seed " << seed;
        else
            EXPECT_TRUE(IsPartOf(CompletedStories(study), finished)) << "kill " << kill << " of seed " << seed;
        withStories += !CompletedStories(study).toArray().isEmpty();
    }
    EXPECT_GT(resumed, kills / 2);
    RecordProperty("resumedWithFinishedStories", withStories);
    EXPECT_EQ(game.Quit(), 0);
}

} // namespace
} // namespace brimlet
