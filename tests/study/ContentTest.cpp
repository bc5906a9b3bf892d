// Holds the shipped cards, words, pictures and sounds to the rules that make them fit to teach with.

#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/TextLocalizers.h"
#include "platform/engine/Random.h"
#include "platform/engine/ResourceFolder.h"
#include "platform/engine/SoundFile.h"
#include "study/cards/CardLibrary.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/RandomCard.h"
#include "study/match/StudyContent.h"
#include "study/stories/StoryLibrary.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
#include <set>

namespace brimlet {
namespace {

using enum AccountCategory;

/// What a player sees at once: a card, or one outcome of a choice.
struct Face {
    // Borrowed from the library, which must outlive the face. All faces of one choice card point
    // to the same card, so a test that reports by card name may name it several times.
    const BaseCard* card;
    QString description;
    QString sprite;
    // Empty for a face that moves no money, such as the question of a choice card. The tests use
    // that to skip it.
    std::vector<CardTransaction> lines = {};
    // The range of a random draw; an outcome has one fixed amount and stores it in both.
    int minAmount = 0;
    int maxAmount = 0;
};

// GoogleTest builds this fixture anew for each test, so all content is loaded again every time and
// no test can disturb another.
class Content : public testing::Test {
protected:
    Content()
    {
        for (const QString& folder : folders) {
            for (const BaseCard* card : cards.InFolder(folder))
                AddFaces(card);
        }
    }

    // A missing file or broken JSON ends as an empty table, and a missing key in it reads as an
    // empty string. Callers have to check for emptiness themselves.
    QJsonObject Table(const QString& language, const QString& table) const
    {
        const auto text = (content / "strings" / language).Read(table + ".json");
        return QJsonDocument::fromJson(text.value_or(QByteArray())).object();
    }

    // Fails if it finds no file. Otherwise a moved folder would let the tests that loop over the
    // result pass without checking anything.
    QStringList FilesBelow(const QString& folder) const
    {
        QStringList files;
        for (QDirIterator file(content.PathOf(folder), QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
            files << file.next();
        EXPECT_FALSE(files.isEmpty()) << qPrintable(folder);
        return files;
    }

    // Members are initialised in the order of their declaration: the folder names and both
    // libraries are built from this one, and the stories also need the cards. Do not reorder them.
    const ResourceFolder content = ResourceFolder::Content();
    const QStringList folders = (content / "cards").FolderNames();
    const CardLibrary cards{content};
    const StoryLibrary stories{content, cards};
    std::vector<Face> faces;

private:
    // A random card gives one face with its lines and its range. A choice card gives a face for
    // its question, then one for each yes outcome and each no outcome, so two of each make five
    // faces.
    void AddFaces(const BaseCard* card)
    {
        if (const auto* money = dynamic_cast<const RandomCard*>(card))
            faces.push_back(
                {card, card->description, card->sprite, money->transactions, money->minValue, money->maxValue});
        else
            faces.push_back({card, card->description, card->sprite});

        if (const auto* choice = dynamic_cast<const ChoiceCard*>(card)) {
            for (const auto& outcomes : {choice->yesOutcomes, choice->noOutcomes}) {
                EXPECT_FALSE(outcomes.empty()) << qPrintable(card->name);
                // The names bind by position, not by name, so this line has to follow the order of
                // the members in ChoiceOutcome.
                for (const auto& [description, sprite, probability, amount, lines] : outcomes)
                    faces.push_back({card, description, sprite, lines, amount, amount});
            }
        }
    }
};

// Assets and expenses grow on the debit side, the other groups on the credit side. Cash going up
// is a debit, and so is a loan going down: false == false.
bool IsDebit(const CardTransaction& line)
{
    return line.isPositive == (line.group == AccountGroup::Assets || line.group == AccountGroup::Expenses);
}

// The numbers of the placeholders in a text, without order or repetition. A translation may thus
// turn a sentence round or repeat a value: "{1:N0} for {0}" and "{0}: {1}" both give 0 and 1.
std::set<QString> Arguments(const QString& text)
{
    static const QRegularExpression kArgument(R"(\{(\d+)[:}])");
    std::set<QString> numbers;
    for (const QRegularExpressionMatch& match : kArgument.globalMatch(text))
        numbers.insert(match.captured(1));
    return numbers;
}

TEST_F(Content, LoadsWithoutErrors)
{
    // Joined into one string and compared with an empty one, so that a failure prints every error
    // at once.
    EXPECT_EQ((cards.Errors() + stories.Errors()).join('\n').toStdString(), "");
    // The story tests loop over this list and would pass without a check if it were empty.
    EXPECT_FALSE(stories.Stories().empty());
}

TEST_F(Content, MoneyMovesInTwoBalancedLinesOfAModestAmount)
{
    for (const Face& face : faces) {
        SCOPED_TRACE(qPrintable(face.card->name));
        // A random card must have a positive step, since any other would always draw the minimum,
        // and it must go on to the line checks even if it has no lines. Only other faces may be
        // without money.
        if (const auto* money = dynamic_cast<const RandomCard*>(face.card))
            EXPECT_GT(money->step, 0);
        else if (face.lines.empty())
            continue;
        // The size is tested first, so the two indexes are never out of range. One debit and one
        // credit of the same amount always balance.
        EXPECT_TRUE(face.lines.size() == 2 && IsDebit(face.lines[0]) != IsDebit(face.lines[1]));
        EXPECT_TRUE(0 < face.minAmount && face.minAmount <= face.maxAmount && face.maxAmount <= 50'000);
    }
}

TEST_F(Content, AccountsKeepTheirGroupAndATranslatableLabel)
{
    const QJsonObject words = Table("en", "UI");
    // Only the random draw asks whether the accumulated profit covers what a card takes from it.
    std::set<const BaseCard*> drawnOnlyAtRandom;
    for (const char* folder : StudyContent::CatalogueFolders)
        for (const BaseCard* card : cards.InFolder(folder))
            if (!card->isFollowUpOnly)
                drawnOnlyAtRandom.insert(card);
    for (const Face& face : faces)
        drawnOnlyAtRandom.erase(face.card->followUpCard);
    for (const StoryGraph& story : stories.Stories())
        for (const StoryGraph::Node& node : story.nodes)
            if (const auto* step = std::get_if<StoryNode>(&node))
                drawnOnlyAtRandom.erase(step->card);

    // The group in which each account was first seen, across all faces.
    std::map<AccountCategory, AccountGroup> groups;
    for (const Face& face : faces) {
        for (const auto& [category, label, group, isPositive] : face.lines) {
            SCOPED_TRACE(qPrintable(face.card->name + ": " + label));
            // The closing adds each year's result to the accumulated profit; a card may only pay a dividend out of it.
            if (category == AccumulatedProfit) {
                EXPECT_FALSE(isPositive);
                EXPECT_TRUE(dynamic_cast<const RandomCard*>(face.card) && drawnOnlyAtRandom.contains(face.card));
                // A second language is needed here, because in English a label that was never
                // translated could look right.
                LocalizationManager::SetLocale("cs");
                EXPECT_EQ(CardLabelLocalizer::Localize(label),
                          Table("cs", "UI")["Category_AccumulatedProfit"].toString());
                // The locale is shared by the process and would otherwise stay Czech for the tests
                // after this one.
                LocalizationManager::SetLocale("en");
            }
            // emplace leaves an existing entry alone and returns it. The first line of an account
            // sets its group, and each later one is compared with that.
            EXPECT_EQ(groups.emplace(category, group).first->second, group);

            // Bank loans and grants have a translated name, but no translated label.
            const QString key = QString(label).remove(' ');
            const bool namesAccount = key == NameOf(category) && category != BankLoan && category != Grant;
            EXPECT_TRUE(words.contains((namesAccount ? "Category_" : "CardLabel") + key));
        }
    }
}

TEST_F(Content, ChainsSettleExactlyWhatTheyOpen)
{
    for (const Face& face : faces) {
        // Only the head of a chain starts a walk. A link taken alone would settle something that
        // was never opened.
        if (!face.card->followUpCard || face.card->isFollowUpOnly)
            continue;
        SCOPED_TRACE(qPrintable(face.card->name));
        std::map<AccountCategory, int> owed;
        int length = 0;
        for (const BaseCard* link = face.card; link; link = link->followUpCard) {
            const auto* card = dynamic_cast<const RandomCard*>(link);
            // The limit on the length also ends the walk if the cards form a circle, and the
            // assertion guards the use of the pointer below.
            ASSERT_TRUE(card && ++length <= 4);
            // Each link draws its own amount, so only a fixed amount can be sure to match that of
            // another link.
            EXPECT_EQ(card->minValue, card->maxValue);
            // The head has to be open to the draw and every later link closed to it, or a
            // settlement could turn up without its debt.
            EXPECT_EQ(card->isFollowUpOnly, link != face.card);
            EXPECT_TRUE(!card->followUpCard ||
                        (card->followUpMinDelay <= card->followUpMaxDelay && card->followUpMaxDelay <= 3));
            for (const CardTransaction& line : card->transactions) {
                if (line.category == Debtors || line.group == AccountGroup::Liabilities) {
                    // Checked after every line, so the order counts too: 500 opened and then
                    // settled goes 500, 0, whereas settling first would dip to -500.
                    EXPECT_GE(owed[line.category] += line.Resolve(card->minValue).amount, 0);
                }
            }
        }
        for (const auto& [account, balance] : owed)
            EXPECT_EQ(balance, 0) << qPrintable(NameOf(account));
    }
}

// A card that leaves money owed to or by the café, or money taken for something not yet done, promises a card that
// settles it. Each is played here as a game plays it, with the amount drawn anew for every card of the chain, since a
// follow-up can settle only what it draws itself.
TEST_F(Content, EveryPromiseIsKeptToTheEuro)
{
    const auto isOwed = [](const CardTransaction& line) {
        return line.category == Debtors || line.category == TradePayables || line.category == DeferredIncome;
    };
    // Only a line that raises one of these accounts opens a promise; a line that lowers one keeps
    // it.
    const auto isPromise = [&](const CardTransaction& line) { return line.isPositive && isOwed(line); };
    // A follow-up is played as part of the chain that leads to it. Started alone, it could lower a
    // balance that nothing had raised.
    const auto isFollowUp = [&](const BaseCard* card) {
        return std::ranges::any_of(faces, [card](const Face& face) { return face.card->followUpCard == card; });
    };
    Random random(1);
    for (const Face& face : faces) {
        if (std::ranges::none_of(face.lines, isPromise) || isFollowUp(face.card))
            continue;
        SCOPED_TRACE(qPrintable(face.card->name + ": " + face.description));
        // Twenty games give varying amounts a chance to differ. The loop stops after the first
        // game with an open sum, so that one faulty chain does not report the same thing twenty
        // times.
        for (int game = 0, open = 0; game < 20 && open == 0; ++game) {
            std::map<AccountCategory, int> balances;
            // Books the owed lines of one card with one amount and checks after each that no more
            // was settled than had been opened.
            const auto play = [&](const std::vector<CardTransaction>& lines, int amount) {
                for (const CardTransaction& line : lines | std::views::filter(isOwed))
                    EXPECT_GE(balances[line.category] += line.Resolve(amount).amount, 0) << qPrintable(line.label);
            };
            const auto* money = dynamic_cast<const RandomCard*>(face.card);
            // An outcome has no range to draw from: its minimum and maximum are the same fixed
            // amount.
            play(face.lines, money ? money->GenerateRandomValue(random) : face.minAmount);
            for (const BaseCard* link = face.card->followUpCard; link; link = link->followUpCard) {
                const auto* card = dynamic_cast<const RandomCard*>(link);
                if (card)
                    play(card->transactions, card->GenerateRandomValue(random));
                // A link that is no random card cannot settle anything, so it is reported here by
                // name and the walk goes on.
                EXPECT_TRUE(card) << qPrintable(link->name + " moves no money");
            }
            // The lookup gives zero for an account the chain never touched, so all three can be
            // checked for every card.
            for (AccountCategory account : {Debtors, TradePayables, DeferredIncome}) {
                EXPECT_EQ(balances[account], 0) << qPrintable(NameOf(account) + " is left open");
                open += balances[account];
            }
        }
    }
}

TEST_F(Content, OnlyFollowUpsLowerDebts)
{
    for (const Face& face : faces) {
        const auto leadsHere = [&](const Face& other) { return other.card->followUpCard == face.card; };
        // Both halves are needed: the flag keeps the card out of the draw, and some other card
        // must actually lead to it.
        const bool isFollowUp = face.card->isFollowUpOnly && std::ranges::any_of(faces, leadsHere);
        for (const CardTransaction& line : face.lines) {
            const bool lowersDebt = !line.isPositive && (line.category == Debtors || line.category == TradePayables);
            EXPECT_TRUE(isFollowUp || !lowersDebt) << qPrintable(face.card->name);
        }
    }
}

TEST_F(Content, TheOpeningEquipmentOutlastsThreeYearsOfDepreciation)
{
    // Takes the worst case, the highest depreciation three times against the cheapest equipment.
    // If a year took up to 1000, the equipment would have to cost at least 3000.
    const auto* depreciation = cards.Find<RandomCard>("Depreciation");
    const auto* equipment = cards.Find<RandomCard>("Equipment");
    ASSERT_TRUE(depreciation && equipment);
    EXPECT_LE(3 * depreciation->maxValue, equipment->minValue);
}

TEST_F(Content, IdentifiersAreUniqueWithinAFolder)
{
    for (const QString& folder : folders) {
        // A new set for each folder, so two folders may share an identifier. Within one, inserting
        // it a second time reports false.
        std::set<QString> identifiers;
        for (const BaseCard* card : cards.InFolder(folder))
            EXPECT_TRUE(identifiers.insert(card->cardId()).second) << qPrintable(card->name);
    }
}

TEST_F(Content, StoriesHaveTheirMusicAndKeepTheirCardsOutOfTheDraw)
{
    for (const StoryGraph& story : stories.Stories()) {
        // The read gives no value if the file is missing, which makes this a check that the named
        // track exists.
        EXPECT_TRUE(content.Read("audio/music/" + story.storyMusic + ".ogg")) << qPrintable(story.storyId);
        for (const StoryGraph::Node& node : story.nodes) {
            const auto* plain = std::get_if<StoryNode>(&node);
            const auto* choice = std::get_if<ChoiceStoryNode>(&node);
            // Both kinds of node that can carry a card are asked; any other kind, or a node
            // without one, gives null and is passed over.
            if (const BaseCard* card = plain ? plain->card : choice ? choice->cardData : nullptr) {
                EXPECT_TRUE(card->isFollowUpOnly) << qPrintable(card->name);
            }
        }
    }
}

TEST_F(Content, TheQuizUsesEveryGroupAndNoAnswerWinsTooOften)
{
    using Answer = std::multiset<std::pair<AccountGroup, bool>>;
    // An answer is the set of groups with their directions. Accounts and amounts are left out, so
    // two cards with different accounts can have the same answer. Duplicates are kept, as their
    // number is what counts below.
    std::multiset<Answer> answers;
    std::set<AccountGroup> groups;
    for (const char* folder : {"CardActions", "DebtorCards", "FundingCards", "BasicCards"}) {
        for (const RandomCard* card : cards.InFolder<RandomCard>(folder)) {
            Answer answer;
            for (const CardTransaction& line : card->transactions) {
                answer.emplace(line.group, line.isPositive);
                groups.insert(line.group);
            }
            answers.insert(answer);
        }
    }
    // All five groups have to occur in the cards of these four folders, or the quiz would never
    // ask about one of them.
    EXPECT_EQ(groups.size(), 5U);
    // No answer may make up more than 45 percent, worked out in whole numbers: of 20 cards 9 may
    // share one (900 <= 900), but 10 may not. The assertion stops at the first excess, since the
    // loop meets each duplicate again.
    for (const Answer& answer : answers)
        ASSERT_LE(answers.count(answer) * 100, answers.size() * 45) << testing::PrintToString(answer);
}

TEST_F(Content, TheEnglishCardTableHoldsExactlyTheCardTexts)
{
    std::set<QString> texts;
    const QJsonObject table = Table("en", "Cards");
    for (const QString& key : table.keys()) {
        const QString text = table[key].toString();
        // No text may stand under two keys, and each must be shown on some face. The loop at the
        // end checks the opposite direction, that no face shows a text the table lacks.
        EXPECT_TRUE(texts.insert(text).second && std::ranges::count(faces, text, &Face::description))
            << qPrintable(key);
    }
    // A fixed count, to be changed together with the texts whenever a card text is added or
    // removed.
    EXPECT_EQ(texts.size(), 143U);
    for (const Face& face : faces)
        EXPECT_TRUE(texts.contains(face.description)) << qPrintable(face.card->name);
}

TEST_F(Content, EveryLanguageHasEveryKeyWithTheSameArguments)
{
    for (const QString name : {"UI", "Cards", "Tutorial"}) {
        const QJsonObject english = Table("en", name);
        // English is compared with itself as well, which still finds empty texts in it.
        for (const QString language : {"en", "cs", "de"}) {
            SCOPED_TRACE(qPrintable(language + '/' + name));
            const QJsonObject table = Table(language, name);
            // Needed because a missing file reads as an empty table, and two empty tables would
            // agree on everything else.
            EXPECT_FALSE(table.isEmpty());
            // An equal size, together with every key being known in English, means that the two
            // sets of keys are the same.
            EXPECT_EQ(table.size(), english.size());
            for (const QString& key : table.keys()) {
                const QString text = table[key].toString();
                EXPECT_TRUE(english.contains(key) && !text.isEmpty()) << qPrintable(key);
                EXPECT_TRUE(Arguments(text) == Arguments(english[key].toString())) << qPrintable(key);
            }
        }
    }
}

TEST_F(Content, EachLanguageCallsOneThingByOneName)
{
    // A name on the board, and the texts that name the same thing, in its own table.
    const std::vector<std::pair<QString, QStringList>> uses{
        {"AssetsLabel",
         {"UI/AssetsCardTitleLabel", "Tutorial/Study_Tut_Seesaw", "Tutorial/Competitive_Seesaw",
          "Tutorial/Study_Eval_Balance"}},
        {"LiabilitiesLabel",
         {"UI/CardLabelLiabilities", "UI/LiabCardTitleLabel", "Tutorial/Study_Tut_Seesaw",
          "Tutorial/Competitive_Seesaw", "Tutorial/Study_Eval_Balance"}},
        {"EquityLabel", {"Tutorial/Study_Tut_Seesaw", "Tutorial/Competitive_Seesaw", "Tutorial/Study_Eval_Balance"}},
        {"RevenueLabel", {"UI/RevenueCardTitleLabel", "Tutorial/Study_Tut_Seesaw", "Tutorial/Competitive_Seesaw"}},
        {"ExpensesLabel", {"UI/ExpensesCardTitleLabel", "Tutorial/Study_Tut_Seesaw", "Tutorial/Competitive_Seesaw"}},
        {"AccumulatedProfitLabel", {"UI/Category_AccumulatedProfit", "Tutorial/Study_Eval_Balance"}},
        {"HostLabel", {"UI/ToastKicked", "UI/ToastMigrationFailed", "UI/ToastHostEndedGame", "UI/WaitingForHostLabel"}},
    };
    for (const QString language : {"en", "cs", "de"}) {
        for (const auto& [nameKey, texts] : uses) {
            const QString name = Table(language, "UI")[nameKey].toString();
            for (const QString& text : texts) {
                // The part before the slash names the table and the rest the key: "UI/ToastKicked"
                // is "ToastKicked" in the table "UI".
                const QString found = Table(language, text.section('/', 0, 0))[text.section('/', 1)].toString();
                // Looks for the name inside the text, whatever its case, so it may start a
                // sentence or carry an ending.
                EXPECT_TRUE(found.contains(name, Qt::CaseInsensitive))
                    << qPrintable(language + ": " + text + " does not say " + name);
            }
        }
    }
}

TEST_F(Content, EverySoundDecodesToItsEnd)
{
    for (const QString& file : FilesBelow("audio")) {
        SoundFile sound(file);
        // A frame holds one sample per channel, so a stereo file of 1000 frames has to yield 2000
        // samples. A file that breaks off early yields fewer. Validity comes first, so a file that
        // did not open is never read.
        EXPECT_TRUE(sound.IsValid() && std::ssize(sound.Read(sound.Frames())) == sound.Frames() * sound.Channels())
            << qPrintable(file);
    }
}

TEST_F(Content, EveryPictureIsValid)
{
    // The renderer parses the file itself, so this finds broken markup and not just a missing
    // picture.
    for (const QString& file : FilesBelow("pictures"))
        EXPECT_TRUE(QSvgRenderer(file).isValid()) << qPrintable(file);
}

TEST_F(Content, EveryCardHasItsPicture)
{
    // Gathers every gap before comparing, so that a single failure lists all cards without a
    // picture together with the name they ask for.
    QStringList missing;
    for (const Face& face : faces) {
        if (!content.Read("pictures/cards/" + face.sprite + ".svg"))
            missing << face.card->name + ": " + face.sprite;
    }
    EXPECT_EQ(missing.join(", ").toStdString(), "");
}

} // namespace
} // namespace brimlet
