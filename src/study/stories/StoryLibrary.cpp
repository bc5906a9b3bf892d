/*
 * Reads each JSON asset under `stories` into a StoryGraph whose ports are indices into its own
 * node list and whose cards are pointers looked up in the CardLibrary. The constructor takes one
 * asset at a time through ReadStory, which hands each node to ReadNode; an AssetError raised on
 * the way costs that story alone.
 */
#include "study/stories/StoryLibrary.h"

#include "platform/engine/Log.h"
#include "platform/engine/ResourceFolder.h"
#include "study/cards/AssetFields.h"
#include "study/cards/CardLibrary.h"
#include "study/cards/ChoiceCard.h"

namespace brimlet {
namespace {

StoryPort ReadPort(AssetFields& fields, const QString& port, qsizetype nodeCount)
{
    if (!fields.Has(port))
        return std::nullopt;
    const int index = fields.Required<int>(port);
    // With 3 nodes, 0 to 2 pass and 3 fails here. StoryGraph::Follow and StoryRunner index the
    // nodes with at(), which would otherwise throw in the middle of a game.
    if (index < 0 || index >= nodeCount)
        fields.Fail(port, "leads to no node");
    return static_cast<std::size_t>(index);
}

template <class Card>
const Card* ReadCard(AssetFields& fields, const QString& field, const CardLibrary& cards)
{
    const auto name = fields.Required<QString>(field);
    const Card* card = cards.Find<Card>(name);
    if (!card)
        fields.Fail(field, "names no card of the right kind: \"" + name + '"');
    return card;
}

StoryGraph::Node ReadNode(AssetFields& fields, qsizetype nodeCount, const CardLibrary& cards)
{
    const auto port = [&](const QString& name) { return ReadPort(fields, name, nodeCount); };
    const auto kind = fields.Required<QString>("kind");
    if (kind == "StartStoryNode")
        return StartStoryNode{port("next")};
    if (kind == "StoryNode")
        return StoryNode{ReadCard<BaseCard>(fields, "card", cards), port("next")};
    if (kind == "ChoiceStoryNode")
        return ChoiceStoryNode{ReadCard<ChoiceCard>(fields, "cardData", cards), port("yes"), port("no")};
    if (kind == "EndStoryNode")
        return EndStoryNode{};
    fields.Fail("kind", "cannot be \"" + kind + '"');
}

StoryGraph ReadStory(AssetFields fields, const CardLibrary& cards)
{
    StoryGraph story;
    story.storyId = fields.Required<QString>("storyId");
    fields.Optional("displayName", story.displayName);
    fields.Optional("weight", story.weight);
    fields.Optional("storyMusic", story.storyMusic);
    // Taken before the first node is read, so that a port can be checked even when it leads to a
    // node further down the list.
    const qsizetype nodeCount = fields.Length("nodes");
    story.nodes = fields.List("nodes", [&](AssetFields& node) { return ReadNode(node, nodeCount, cards); });
    // Has to follow the last read, or a legitimate field would still count as unread.
    fields.RejectUnread();
    return story;
}

} // namespace

StoryLibrary::StoryLibrary(const ResourceFolder& content, const CardLibrary& cards)
{
    for (const QString& name : (content / "stories").AssetNames(".json")) {
        // Inside the loop, so that the next file still gets its turn; a story joins the list only
        // once ReadStory has returned it whole.
        try {
            _stories.push_back(ReadStory(AssetFields::Open(content, "stories/" + name + ".json"), cards));
        } catch (const AssetError& error) {
            Log::Error(error.message);
            _errors << error.message;
        }
    }
}

} // namespace brimlet
