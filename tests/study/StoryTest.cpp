// Walking a story from card to card, remembering finished stories, and choosing the next one.

#include "foundation/config/PlayerPrefsKeys.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/NeutralCard.h"
#include "study/stories/StoryProgress.h"
#include "study/stories/StoryRunner.h"
#include "support/LogRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

namespace brimlet {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Walks StoryRunner through small hand-built graphs, whose nodes name their successors by index,
// and compares the card or end it stands on with the expected one. The runner tests share a
// fixture that owns both the cards and the graphs pointing at them. StoryProgress is checked
// against a preferences file in a temporary folder; its finished ids are reached without an
// object, so the test begins by emptying them. The last test draws from a seeded generator to see
// which stories can come up at all.
NeutralCard Card(const QString& name)
{
    NeutralCard card;
    card.name = name;
    return card;
}

// Start → A → Choice C; yes → Y → End, no → End. Beside it a start node that leads nowhere and one whose way has a
// node without its card.
class Story : public testing::Test {
protected:
    Story()
    {
        question.name = "C";
        branching.storyId = "branching";
        branching.storyMusic = "Story";
        // The start node sits at index 1 on purpose: the runner has to find it by its type, not by
        // taking the first node. The choice names its yes target before its no target, 3 and 4.
        branching.nodes = {StoryNode{&a, 2}, StartStoryNode{0}, ChoiceStoryNode{&question, 3, 4}, StoryNode{&y, 4},
                           EndStoryNode{}};
        unconnected.nodes = {EndStoryNode{}, StartStoryNode{}};
        cardless.nodes = {StartStoryNode{1}, StoryNode{&a, 2}, StoryNode{nullptr, 3}, EndStoryNode{}};
    }

    // The name of the current card, "end" at an end node, "-" without a node.
    std::string Where() const
    {
        // An end node and a missing node both give a null card, so the node itself has to tell
        // them apart.
        if (const BaseCard* card = runner.GetCurrentCard())
            return card->name.toStdString();
        return runner.CurrentNode() ? "end" : "-";
    }

    // The graphs store the addresses of these cards, so the cards have to live as long as the
    // graphs and the runner do.
    const NeutralCard a = Card("A");
    const NeutralCard y = Card("Y");
    ChoiceCard question;
    StoryGraph branching;
    StoryGraph unconnected;
    StoryGraph cardless;
    StoryRunner runner;
};

TEST_F(Story, FollowsConfirmationsAndAnswersToTheEnd)
{
    using Step = std::function<void(StoryRunner&)>;
    const Step advance = &StoryRunner::Advance;
    const Step yes = [](StoryRunner& r) { r.ResolveChoice(true); };
    const Step no = [](StoryRunner& r) { r.ResolveChoice(false); };
    // The last two rows use the wrong call for the card: Advance on the question and ResolveChoice
    // on a plain card. Both leave the runner without a node yet finished, which differs from a
    // proper end, where the end node stays current.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::string where;
        bool isFinished;
    } cases[] = {
        {"started", {}, "A", false},
        {"confirmed", {advance}, "C", false},
        {"answered yes", {advance, yes}, "Y", false},
        {"walked through", {advance, yes, advance}, "end", true},
        {"answered no", {advance, no}, "end", true},
        {"past the end", {advance, no, advance, yes}, "end", true},
        {"confirmed a question", {advance, advance}, "-", true},
        {"answered a plain card", {no}, "-", true},
    };
    for (const auto& [name, steps, where, isFinished] : cases) {
        // A fresh runner keeps the finished state of one case out of the next.
        runner = StoryRunner();
        runner.Start(branching);
        for (const Step& step : steps)
            step(runner);
        EXPECT_EQ(Where(), where) << name;
        EXPECT_EQ(runner.IsFinished(), isFinished) << name;
        EXPECT_EQ(runner.IsActive(), !isFinished) << name;
        // Finishing does not drop the graph; it stays readable until EndScenario clears it.
        EXPECT_EQ(runner.CurrentGraph(), &branching) << name;
    }
}

TEST_F(Story, EndsAtANodeWithoutItsCard)
{
    runner.Start(cardless);
    EXPECT_EQ(Where(), "A");
    // From A the walk reaches node 2, whose card is null. The runner finishes there and does not
    // skip ahead to the end node at 3.
    runner.Advance();
    EXPECT_TRUE(runner.IsFinished());
    EXPECT_FALSE(runner.IsActive());
    EXPECT_EQ(runner.GetCurrentCard(), nullptr);

    runner = StoryRunner();
    // Now the start node points straight at the node without a card, so Start itself has to finish
    // the walk.
    cardless.nodes[0] = StartStoryNode{2};
    runner.Start(cardless);
    EXPECT_TRUE(runner.IsFinished());
    EXPECT_FALSE(runner.IsActive());
}

TEST_F(Story, StaysIdleWhenTheStartLeadsNowhere)
{
    const LogRecorder log;
    runner.Start(unconnected);
    EXPECT_EQ(Where(), "-");
    // Idle is a third state: neither finished nor active, unlike a walk that began and ended.
    EXPECT_FALSE(runner.IsFinished());
    EXPECT_FALSE(runner.IsActive());

    StoryGraph startless;
    startless.nodes = {StoryNode{&a, {}}};
    runner.Start(startless);
    EXPECT_EQ(Where(), "-");
    EXPECT_FALSE(runner.IsActive());
    // Exactly one line is expected for both starts so far, so a start node without a target is
    // passed over silently and a graph without a start node is reported.
    EXPECT_THAT(log.Lines(), ElementsAre("StoryGraph has no StartStoryNode!"));

    StoryGraph ring;
    // Two start nodes that point at each other: Start has to come back instead of following them
    // round for ever.
    ring.nodes = {StartStoryNode{1}, StartStoryNode{0}};
    runner.Start(ring);
    EXPECT_EQ(Where(), "-");
}

TEST_F(Story, ResumesASavedWalkAndForgetsIt)
{
    // Index 99 lies beyond the five nodes and is treated like a missing index: no current node,
    // and the walk counts as finished. The one runner serves all cases, so each restore has to
    // replace the state before it.
    const struct {
        std::optional<std::size_t> node;
        std::string where;
        bool isActive;
    } cases[] = {{2, "C", true}, {4, "end", false}, {std::nullopt, "-", false}, {99, "-", false}};
    for (const auto& [node, where, isActive] : cases) {
        runner.RestoreState(branching, node);
        EXPECT_EQ(Where(), where) << node.value_or(0);
        EXPECT_EQ(runner.IsActive(), isActive) << node.value_or(0);
        EXPECT_EQ(runner.IsFinished(), !isActive) << node.value_or(0);
    }

    runner.RestoreState(branching, 2);
    EXPECT_EQ(runner.CurrentNodeIndex(), 2U);
    EXPECT_EQ(runner.StoryMusic(), "Story");
    runner.ResolveChoice(false);
    runner.EndScenario();
    EXPECT_EQ(runner.CurrentGraph(), nullptr);
    EXPECT_EQ(Where(), "-");
    // Ending the scenario clears the graph and the music but leaves the runner finished.
    EXPECT_TRUE(runner.IsFinished());
    EXPECT_EQ(runner.StoryMusic(), "");
}

class Progress : public testing::Test {
protected:
    QString Path() const { return folder.filePath("preferences.json"); }

    // Declared before the preferences, whose initializer calls Path() and so needs the folder to
    // exist already.
    QTemporaryDir folder;
    Preferences preferences{Path()};
    const std::vector<QString> ids{"bakery", "roof", "cat"};
};

TEST_F(Progress, RemembersFinishedStoriesWithoutSavingTheStore)
{
    StoryProgress::LoadFromPrefs({}, preferences);
    StoryProgress::MarkCompleted("", preferences);
    StoryProgress::MarkCompleted("roof", preferences);
    EXPECT_THAT(StoryProgress::Completed(), ElementsAre("roof"));
    EXPECT_EQ(preferences.GetInt("story_done_roof"), 1);
    EXPECT_FALSE(preferences.HasKey("story_done_"));
    // Marking a story changes the preferences in memory; no file is written by it.
    EXPECT_FALSE(QFile::exists(Path()));

    // Only the value 1 counts as finished, so "cat" with 2 is not loaded. "gone" holds 1 but is
    // missing from the ids, so it is not loaded either.
    preferences.SetInt(PlayerPrefsKeys::StoryDone("cat"), 2);
    preferences.SetInt(PlayerPrefsKeys::StoryDone("bakery"), 1);
    preferences.SetInt(PlayerPrefsKeys::StoryDone("gone"), 1);
    StoryProgress::LoadFromPrefs(ids, preferences);
    EXPECT_THAT(StoryProgress::Completed(), ElementsAre("bakery", "roof"));
    EXPECT_TRUE(StoryProgress::IsCompleted("bakery"));
    EXPECT_FALSE(StoryProgress::IsCompleted("cat"));

    StoryProgress::ResetStories(ids, preferences);
    EXPECT_THAT(StoryProgress::Completed(), IsEmpty());
    // A second store on the same path sees what was written to disk, which shows that the reset
    // saves. It removes the key of each id passed in, even that of "cat", and leaves "gone" alone.
    const Preferences reread(Path());
    EXPECT_FALSE(reread.HasKey("story_done_roof"));
    EXPECT_FALSE(reread.HasKey("story_done_cat"));
    EXPECT_EQ(reread.GetInt("story_done_gone"), 1);
}

TEST(ChooseNewStory, OffersEveryUnfinishedStoryAndNothingElse)
{
    std::vector<StoryGraph> stories(4);
    for (std::size_t i = 0; i < stories.size(); ++i)
        stories[i].storyId = QString("story%1").arg(i);
    stories[3].storyId = "story1"; // A second story of that id is found only by choice.

    Random random(7);
    // Holds addresses and not ids, so that the two stories called "story1" can be told apart.
    std::set<const StoryGraph*> chosen;
    for (int draw = 0; draw < 200; ++draw)
        chosen.insert(ChooseNewStory(stories, {"story1"}, random));
    // Finishing "story1" rules out both entries with that id, at 1 and 3, which leaves 0 and 2.
    EXPECT_THAT(chosen, testing::UnorderedElementsAre(stories.data(), &stories[2]));
    EXPECT_EQ(ChooseNewStory(stories, {"story0", "story1", "story2"}, random), nullptr);
    EXPECT_EQ(ChooseNewStory({}, {}, random), nullptr);

    EXPECT_EQ(FindStory(stories, "story1"), &stories[1]);
    EXPECT_EQ(FindStory(stories, "story9"), nullptr);
    EXPECT_THAT(StoryIds(stories), ElementsAre("story0", "story1", "story2", "story1"));
}

} // namespace
} // namespace brimlet
