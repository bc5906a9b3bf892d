// Loading cards and stories from files, sound and broken.

#include "platform/engine/ResourceFolder.h"
#include "study/cards/CardLibrary.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/RandomCard.h"
#include "study/stories/StoryLibrary.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using testing::StartsWith;

// Every test starts from the same three sound cards in a folder of its own, adds or replaces
// files, and then builds a library over them. Libraries are built after the files are written,
// since what is tested is the reading.
class Loading : public testing::Test {
protected:
    Loading()
    {
        Write("cards/Deck/Quiet.json", R"({"kind": "NeutralCard", "description": "Nothing happens."})");
        // Fills in what the first test looks for: a sprite that differs from the file's name, a
        // follow-up from another folder, a longest delay without a shortest, and a probability in
        // one outcome but not in the other.
        Write("cards/Deck/Question.json", R"({"kind": "ChoiceCard", "description": "Well?", "sprite": "Shrug",
            "followUpCard": "Sale", "followUpMaxDelay": 3,
            "noOutcomes": [{"outcomeDescription": "Fine.", "transactions": []}],
            "yesOutcomes": [{"outcomeDescription": "Good.", "probability": 0.25, "amount": 70, "transactions": []}]})");
        Write("cards/Later/Sale.json", R"({"kind": "RandomCard", "description": "Sold.", "transactions": []})");
    }

    // Replaces a file that exists, which the tests use to break the same card again and again. The
    // folder is made first because opening a file does not create it. The file closes as the
    // function returns, so its text is on disk before a library reads it.
    void Write(const QString& name, const QByteArray& text)
    {
        QFile file(_folder.filePath(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    ResourceFolder Content() const { return ResourceFolder(_folder.path()); }

private:
    QTemporaryDir _folder;
};

TEST_F(Loading, LinksCardsAcrossFoldersAndFillsInDefaults)
{
    const CardLibrary cards(Content());
    const auto* question = cards.Find<ChoiceCard>("Question");
    const auto* sale = cards.Find<RandomCard>("Sale");
    ASSERT_TRUE(question && sale);
    // Sorted by name, not in the order written: Quiet was written first, yet Question comes before
    // it.
    EXPECT_THAT(cards.InFolder("Deck"), testing::ElementsAre(question, cards.Find("Quiet")));
    EXPECT_TRUE(cards.InFolder<RandomCard>("Deck").empty());
    // The link is the very object that the library holds, not a copy, so cards can be compared by
    // pointer.
    EXPECT_EQ(question->followUpCard, sale);
    // The shortest delay of 2 is the default, and the 3 comes from the file.
    EXPECT_EQ(std::pair(question->followUpMinDelay, question->followUpMaxDelay), std::pair(2, 3));
    EXPECT_EQ(question->yesOutcomes.at(0).probability, 0.25F);
    // A card goes by its sprite where it has one, and by its file name where it has none, as Sale
    // shows.
    EXPECT_EQ(question->cardId(), "Shrug");
    EXPECT_EQ(sale->cardId(), "Sale");
    EXPECT_EQ(std::tuple(sale->minValue, sale->step, sale->maxValue), std::tuple(1000, 500, 5000));
}

TEST_F(Loading, NamesTheFileAndFieldOfABrokenCardAndLoadsTheRest)
{
    // Each text stands with the start of the message that must follow the file's path. The first
    // breaks off in the middle, so there is no field to name. A misspelt field is an error and not
    // ignored, 0.5 is no whole step, and 3000000000 lies above 2147483647, the largest 32-bit int.
    // Places inside lists are named with their index.
    const std::pair<const char*, std::string> rows[] = {
        {R"({"kind": )", ""},
        {R"([])", "must be an object"},
        {R"({"kind": "Joker"})", "kind"},
        {R"({"kind": "NeutralCard"})", "description"},
        {R"({"kind": "NeutralCard", "description": 7})", "description"},
        {R"({"kind": "NeutralCard", "description": "", "isFollowUpOnly": "yes"})", "isFollowUpOnly"},
        {R"({"kind": "NeutralCard", "description": "", "spirte": "Typo"})", "spirte"},
        {R"({"kind": "RandomCard", "transactions": {}})", "transactions"},
        {R"({"kind": "RandomCard", "transactions": [1]})", "transactions[0]"},
        {R"({"kind": "RandomCard", "transactions": [], "step": 0.5})", "step"},
        {R"({"kind": "RandomCard", "transactions": [], "maxValue": 3000000000})", "maxValue"},
        {R"({"kind": "ChoiceCard", "yesOutcomes": [{"outcomeDescription": "", "transactions": [{"category": "X"}]}]})",
         "yesOutcomes[0].transactions[0].category"},
        {R"({"kind": "ChoiceCard", "description": "", "yesOutcomes": [], "noOutcomes": [{"outcomeDescription": "",
            "transactions": []}]})",
         "yesOutcomes must hold at least one outcome"},
        {R"({"kind": "ChoiceCard", "description": "", "noOutcomes": [], "yesOutcomes": [{"outcomeDescription": "",
            "transactions": []}]})",
         "noOutcomes must hold at least one outcome"},
    };
    for (const auto& [text, field] : rows) {
        SCOPED_TRACE(text);
        Write("cards/Deck/Broken.json", text);
        const CardLibrary cards(Content());
        // Exactly one error for a card, even where it lacks more than one thing: the row with
        // "transactions": {} has no description either.
        ASSERT_EQ(cards.Errors().size(), 1);
        EXPECT_THAT(cards.Errors()[0].toStdString(), StartsWith("cards/Deck/Broken.json: " + field));
        EXPECT_EQ(cards.InFolder("Deck").size(), 2U);
    }
}

// Names must be unique across all folders, because a follow-up names its card without a folder.
// Quiet exists in Deck already, so the one in Later is the one reported.
TEST_F(Loading, ReportsAnAmbiguousNameAndADanglingFollowUp)
{
    Write("cards/Later/Quiet.json", R"({"kind": "NeutralCard", "description": "Again."})");
    Write("cards/Later/Sale.json", R"({"kind": "NeutralCard", "description": "", "followUpCard": "Nobody"})");
    const CardLibrary cards(Content());
    // Question still names Sale as its follow-up. With two errors in all, that link causes none of
    // its own.
    ASSERT_EQ(cards.Errors().size(), 2);
    EXPECT_THAT(cards.Errors()[0].toStdString(), StartsWith("cards/Later/Quiet.json: "));
    EXPECT_THAT(cards.Errors()[1].toStdString(), StartsWith("cards/Later/Sale.json: followUpCard"));
    EXPECT_EQ(cards.InFolder("Later").size(), 1U);
}

TEST_F(Loading, NamesTheFileAndFieldOfABrokenStoryAndLoadsTheRest)
{
    // The sound story that must survive each broken neighbour. Its choice leads to node 1 on yes
    // and leaves out where no leads.
    Write("stories/Sound.json", R"({"storyId": "Sound", "nodes": [
        {"kind": "ChoiceStoryNode", "cardData": "Question", "yes": 1}, {"kind": "EndStoryNode"}]})");
    const CardLibrary cards(Content());
    // Each node is put alone into a story, so 0 is the one valid index and a next of 1 already
    // points outside. An end takes no next at all, not even a valid one. Quiet exists but is not a
    // choice, so a choice node must refuse it.
    const std::pair<QByteArray, std::string> rows[] = {
        {R"({"kind": "Detour"})", "kind"},
        {R"({"kind": "StartStoryNode", "next": 1})", "next"},
        {R"({"kind": "StartStoryNode", "next": -1})", "next"},
        {R"({"kind": "EndStoryNode", "next": 0})", "next"},
        {R"({"kind": "StoryNode", "card": "Nobody"})", "card"},
        {R"({"kind": "ChoiceStoryNode", "cardData": "Quiet"})", "cardData"},
    };
    for (const auto& [node, field] : rows) {
        SCOPED_TRACE(node.constData());
        Write("stories/Broken.json", R"({"storyId": "Broken", "nodes": [)" + node + "]}");
        const StoryLibrary library(Content(), cards);
        ASSERT_EQ(library.Errors().size(), 1);
        EXPECT_THAT(library.Errors()[0].toStdString(), StartsWith("stories/Broken.json: nodes[0]." + field));
        ASSERT_EQ(library.Stories().size(), 1U);
        const StoryGraph& story = library.Stories()[0];
        const auto& choice = std::get<ChoiceStoryNode>(story.nodes.at(0));
        EXPECT_EQ(story.Follow(choice.yes), &story.nodes.at(1));
        // A link that was left out leads nowhere and gives null, not the first node.
        EXPECT_EQ(story.Follow(choice.no), nullptr);
    }
}

} // namespace
} // namespace brimlet
