#include "study/stories/StoryRunner.h"

#include "platform/engine/Log.h"
#include "study/cards/ChoiceCard.h"

namespace brimlet {
namespace {

// A card node without its card ends the walk as an end node does, so that a story never hands out an empty draw.
bool IsEnd(const StoryGraph::Node* node)
{
    if (!node || std::holds_alternative<EndStoryNode>(*node))
        return true;
    if (const auto* story = std::get_if<StoryNode>(node))
        return !story->card;
    if (const auto* choice = std::get_if<ChoiceStoryNode>(node))
        return !choice->cardData;
    return false;
}

} // namespace

void StoryRunner::Start(const StoryGraph& graph)
{
    _currentGraph = &graph;
    _isFinished = false;
    const auto start = std::ranges::find_if(
        graph.nodes, [](const StoryGraph::Node& node) { return std::holds_alternative<StartStoryNode>(node); });
    if (start == graph.nodes.end()) {
        Log::Error("StoryGraph has no StartStoryNode!");
        // A node of another graph would mean nothing here.
        _currentNode.reset();
        return;
    }
    _currentNode = SkipToCardNode(std::get<StartStoryNode>(*start).next);
    _isFinished = _currentNode && IsEnd(CurrentNode());
}

const BaseCard* StoryRunner::GetCurrentCard() const
{
    const StoryGraph::Node* node = CurrentNode();
    if (!node)
        return nullptr;
    if (const auto* story = std::get_if<StoryNode>(node))
        return story->card;
    if (const auto* choice = std::get_if<ChoiceStoryNode>(node))
        return choice->cardData;
    return nullptr;
}

void StoryRunner::Advance()
{
    Move(&StartStoryNode::next, &StoryNode::next, nullptr);
}

void StoryRunner::ResolveChoice(bool yes)
{
    Move(nullptr, nullptr, yes ? &ChoiceStoryNode::yes : &ChoiceStoryNode::no);
}

void StoryRunner::RestoreState(const StoryGraph& graph, std::optional<std::size_t> nodeIndex)
{
    _currentGraph = &graph;
    _currentNode = nodeIndex && *nodeIndex < graph.nodes.size() ? nodeIndex : std::nullopt;
    _isFinished = IsEnd(CurrentNode());
}

void StoryRunner::EndScenario()
{
    _currentNode.reset();
    _currentGraph = nullptr;
}

const StoryGraph::Node* StoryRunner::CurrentNode() const
{
    return _currentGraph && _currentNode ? &_currentGraph->nodes.at(*_currentNode) : nullptr;
}

// A node that has no port of the kind asked for leads nowhere, which ends the story.
void StoryRunner::Move(StoryPort StartStoryNode::*startPort, StoryPort StoryNode::*storyPort,
                       StoryPort ChoiceStoryNode::*choicePort)
{
    const StoryGraph::Node* node = CurrentNode();
    if (IsEnd(node)) {
        _isFinished = true;
        return;
    }
    const StoryPort port = std::visit(
        [&]<class Kind>(const Kind& current) -> StoryPort {
            if constexpr (std::is_same_v<Kind, StartStoryNode>)
                return startPort ? current.*startPort : std::nullopt;
            else if constexpr (std::is_same_v<Kind, StoryNode>)
                return storyPort ? current.*storyPort : std::nullopt;
            else if constexpr (std::is_same_v<Kind, ChoiceStoryNode>)
                return choicePort ? current.*choicePort : std::nullopt;
            else
                return std::nullopt;
        },
        *node);
    _currentNode = SkipToCardNode(port);
    if (IsEnd(CurrentNode()))
        _isFinished = true;
}

std::optional<std::size_t> StoryRunner::SkipToCardNode(StoryPort port) const
{
    // A ring of start nodes would never reach a card; a walk longer than the graph has found one.
    for (std::size_t steps = 0; port && steps <= _currentGraph->nodes.size(); ++steps) {
        const auto* start = std::get_if<StartStoryNode>(&_currentGraph->nodes.at(*port));
        if (!start)
            return port;
        port = start->next;
    }
    return std::nullopt;
}

} // namespace brimlet
