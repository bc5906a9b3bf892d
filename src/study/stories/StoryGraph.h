// A story: a chain of cards that plays out over several turns, and branches where the player answers yes or no.

#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace brimlet {

struct BaseCard;
struct ChoiceCard;

/// The index of the node that a port leads to, if it is connected.
using StoryPort = std::optional<std::size_t>;

struct StartStoryNode {
    StoryPort next;
};

struct StoryNode {
    const BaseCard* card = nullptr;
    StoryPort next;
};

struct ChoiceStoryNode {
    const ChoiceCard* cardData = nullptr;
    StoryPort yes;
    StoryPort no;
};

struct EndStoryNode {};

struct StoryGraph {
    using Node = std::variant<StartStoryNode, StoryNode, ChoiceStoryNode, EndStoryNode>;

    /// Null for a port that is not connected.
    const Node* Follow(StoryPort port) const { return port ? &nodes.at(*port) : nullptr; }

    QString storyId;
    QString displayName;
    int weight = 1;
    QString storyMusic; ///< The name of the music that plays while the story runs, or empty.
    std::vector<Node> nodes;
};

} // namespace brimlet
