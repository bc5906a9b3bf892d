// Which stories are finished, so that none is offered twice. A game played alone keeps the set in the preferences
// store under "story_done_" + the story's id, for as long as a saved game is resumed; its save holds them too, since
// the store reaches the disk only when the game is left in order.

#pragma once

#include "study/stories/StoryGraph.h"

#include <QString>

#include <set>
#include <span>
#include <vector>

namespace brimlet {

class Preferences;
class Random;

/// A set of story ids, as the progress and each player keep it.
using StorySet = std::set<QString>;

class StoryProgress {
public:
    static bool IsCompleted(const QString& storyId);

    /// Records the story in the set and its preference, without saving the store. An empty id does nothing.
    static void MarkCompleted(const QString& storyId);
    static void MarkCompleted(const QString& storyId, Preferences& preferences);

    /// The set becomes those of the ids whose preference is 1.
    static void LoadFromPrefs(std::span<const QString> storyIds);
    static void LoadFromPrefs(std::span<const QString> storyIds, const Preferences& preferences);

    /// Empties the set alone: an online match keeps the stories of the saved game alone.
    static void ForgetCompleted() { _completed.clear(); }

    /// The set and the ids' preferences become those of `completed`, as a resumed game had them; the store is not
    /// saved.
    static void Restore(std::span<const QString> storyIds, const StorySet& completed, Preferences& preferences);

    /// Empties the set, deletes the ids' preferences and saves the store.
    static void ResetStories(std::span<const QString> storyIds);
    static void ResetStories(std::span<const QString> storyIds, Preferences& preferences);

    static const StorySet& Completed() { return _completed; }

private:
    static inline StorySet _completed;
};

/// The ids of the stories, in their order.
std::vector<QString> StoryIds(std::span<const StoryGraph> stories);

/// The first story with that id; null when there is none.
const StoryGraph* FindStory(std::span<const StoryGraph> stories, const QString& storyId);

/// Whether one of the stories deals that card, as a story card or a story choice.
bool IsStoryCard(std::span<const StoryGraph> stories, const BaseCard* card);

/// A story that is not in `completed`, every such story being equally likely; null when none is left.
const StoryGraph* ChooseNewStory(std::span<const StoryGraph> stories, const StorySet& completed, Random& random);

} // namespace brimlet
