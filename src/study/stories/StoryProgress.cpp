/*
 * Keeps the finished stories in one set shared by the whole process and mirrors it in the
 * preferences, one integer per story id. The overloads without a store pass on the shared
 * Preferences instance. Only ResetStories saves the store itself. The free functions work on the
 * stories and the completed set they are given and never look at the shared set.
 */
#include "study/stories/StoryProgress.h"

#include "foundation/config/PlayerPrefsKeys.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "study/cards/ChoiceCard.h"

#include <algorithm>

namespace brimlet {

bool StoryProgress::IsCompleted(const QString& storyId)
{
    return _completed.contains(storyId);
}

void StoryProgress::MarkCompleted(const QString& storyId)
{
    MarkCompleted(storyId, Preferences::Instance());
}

void StoryProgress::MarkCompleted(const QString& storyId, Preferences& preferences)
{
    if (storyId.isEmpty())
        return;
    _completed.insert(storyId);
    preferences.SetInt(PlayerPrefsKeys::StoryDone(storyId), 1);
}

void StoryProgress::LoadFromPrefs(std::span<const QString> storyIds)
{
    LoadFromPrefs(storyIds, Preferences::Instance());
}

void StoryProgress::LoadFromPrefs(std::span<const QString> storyIds, const Preferences& preferences)
{
    // Cleared first, so an id that is no longer among the stories drops out of the set. A story
    // without a preference reads as 0 and counts as unfinished.
    _completed.clear();
    for (const QString& storyId : storyIds) {
        if (preferences.GetInt(PlayerPrefsKeys::StoryDone(storyId), 0) == 1)
            _completed.insert(storyId);
    }
}

void StoryProgress::Restore(std::span<const QString> storyIds, const StorySet& completed, Preferences& preferences)
{
    // `completed` must not be the reference that Completed() returns, since this line would empty
    // it before it is read. Ids in it that are missing from `storyIds` are dropped.
    _completed.clear();
    for (const QString& storyId : storyIds) {
        if (completed.contains(storyId))
            MarkCompleted(storyId, preferences);
        else
            preferences.DeleteKey(PlayerPrefsKeys::StoryDone(storyId));
    }
}

void StoryProgress::ResetStories(std::span<const QString> storyIds)
{
    ResetStories(storyIds, Preferences::Instance());
}

void StoryProgress::ResetStories(std::span<const QString> storyIds, Preferences& preferences)
{
    _completed.clear();
    for (const QString& storyId : storyIds)
        preferences.DeleteKey(PlayerPrefsKeys::StoryDone(storyId));
    preferences.Save();
}

std::vector<QString> StoryIds(std::span<const StoryGraph> stories)
{
    std::vector<QString> ids;
    for (const StoryGraph& story : stories)
        ids.push_back(story.storyId);
    return ids;
}

const StoryGraph* FindStory(std::span<const StoryGraph> stories, const QString& storyId)
{
    // The pointer leads into the caller's own stories and is good only as long as they stay in
    // place.
    const auto story = std::ranges::find(stories, storyId, &StoryGraph::storyId);
    return story == stories.end() ? nullptr : &*story;
}

bool IsStoryCard(std::span<const StoryGraph> stories, const BaseCard* card)
{
    const auto deals = [card](const StoryGraph::Node& node) {
        if (const auto* story = std::get_if<StoryNode>(&node))
            return story->card == card;
        const auto* choice = std::get_if<ChoiceStoryNode>(&node);
        return choice && static_cast<const BaseCard*>(choice->cardData) == card;
    };
    // The null test comes first because a node without a card holds a null pointer, which a null
    // `card` would match.
    return card && std::ranges::any_of(
                       stories, [&](const StoryGraph& story) { return std::ranges::any_of(story.nodes, deals); });
}

const StoryGraph* ChooseNewStory(std::span<const StoryGraph> stories, const StorySet& completed, Random& random)
{
    // Gathered before the draw, so that one pick is enough and finished stories do not skew the
    // odds: with A, B and C and B completed, A and C are drawn with equal chance.
    std::vector<const StoryGraph*> candidates;
    for (const StoryGraph& story : stories) {
        if (!completed.contains(story.storyId))
            candidates.push_back(&story);
    }
    return candidates.empty() ? nullptr : random.Pick(candidates);
}

} // namespace brimlet
