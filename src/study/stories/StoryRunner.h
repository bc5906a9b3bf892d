// A player's walk through one story: which card of it is due, and where a confirmation or an answer leads. A node
// without a card, a missing connection or an end node ends the walk.

#pragma once

#include "study/stories/StoryGraph.h"

namespace brimlet {

class StoryRunner {
public:
    /// Walks from the graph's first start node to the first node that holds a card or ends the story; a walk that
    /// leads straight to its end is finished at once, and one that leads nowhere leaves the runner idle. The graph
    /// must outlive the walk.
    void Start(const StoryGraph& graph);

    /// The card of the current story or choice node; null otherwise.
    const BaseCard* GetCurrentCard() const;

    /// Past a confirmed card, along "next".
    void Advance();
    /// Along "yes" or "no".
    void ResolveChoice(bool yes);

    /// Resumes a saved walk at the node of that index. An index outside the graph counts as no node.
    void RestoreState(const StoryGraph& graph, std::optional<std::size_t> nodeIndex);

    /// Forgets the graph and the node; IsFinished() stays as it was.
    void EndScenario();

    bool IsActive() const { return CurrentNode() && !_isFinished; }
    bool IsFinished() const { return _isFinished; }

    const StoryGraph* CurrentGraph() const { return _currentGraph; }
    /// Null when there is none.
    const StoryGraph::Node* CurrentNode() const;
    /// The place of the current node in its graph's list, which the saved game stores.
    std::optional<std::size_t> CurrentNodeIndex() const { return _currentNode; }

    /// The music of the running story, or empty.
    QString StoryMusic() const { return _currentGraph ? _currentGraph->storyMusic : QString(); }

private:
    void Move(StoryPort StartStoryNode::*, StoryPort StoryNode::*, StoryPort ChoiceStoryNode::*);
    std::optional<std::size_t> SkipToCardNode(StoryPort port) const;

    std::optional<std::size_t> _currentNode;
    const StoryGraph* _currentGraph = nullptr;
    bool _isFinished = false;
};

} // namespace brimlet
