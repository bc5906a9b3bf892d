// Whole Study matches played alone without a window: the turn loop, the order of the draws, the year's end with its
// closing, bankruptcy and the win, leaving and resuming at every phase, and the calls' identifiers and payloads.

#include "foundation/config/PlayerPrefsKeys.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/ResourceFolder.h"
#include "study/accounting/FinanceDisplay.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/RandomCard.h"
#include "study/match/GameManager.h"
#include "study/match/StudyContent.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/save/SaveFile.h"
#include "study/save/SaveGameManager.h"
#include "study/stories/StoryProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <set>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

/// Shows nothing, and remembers what the table would be showing.
struct RecordingView : PlayerView, FinanceDisplay {
    // The view is its own display of the books, so one object records both the cards and the
    // table's rows.
    FinanceDisplay* BooksDisplay() override { return this; }
    void AddOrUpdateEntry(AccountCategory category, const QString&, int value, AccountGroup group) override
    {
        // One row for each category: a later value replaces the earlier one, as an update of the
        // same line would.
        rows[category] = {group, value};
    }
    // Takes the accumulated profit from the rows recorded so far, so that row must have been sent
    // before this call. With 18000 in equity, all of it accumulated profit, and no open revenue or
    // expenses, the equity box shows 0 and the result of all years 18000.
    void UpdateFinanceUI(const PlayerFinanceManager& books) override
    {
        // As the table's boxes: the equity box without the closed years' results, which the profit area adds.
        const auto accumulated = rows.find(AccountCategory::AccumulatedProfit);
        const int p = accumulated == rows.end() ? 0 : accumulated->second.second;
        equityBox = books.Equity() - p;
        resultOfAllYears = books.Revenue() - books.Expenses() + p;
    }
    // Notes the kind and returns at once. The walk-through is then played by Step, which closes
    // the year and finishes the evaluation in separate moves so that a test can leave between
    // them.
    bool StartEvaluation(EvaluationKind kind, const QString&) override
    {
        evaluation = kind;
        return true;
    }
    // A card newly drawn. It alone adds to the list of shown cards, so that list counts draws and
    // not resumes.
    void ShowCardPopup(const BaseCard& card, std::span<const ResolvedTransaction>) override
    {
        card_ = &card;
        restored = false;
        shown.push_back(card.cardId());
    }
    // A card put back on the table by a resume, its entries already booked. The flag tells Step to
    // put it away without revealing or answering it again.
    void ShowRestoredCard(const BaseCard& card, std::span<const ResolvedTransaction>, const QString&) override
    {
        card_ = &card;
        restored = true;
    }
    void QueueBubble(BubbleMessageKey key, int argument) override { queued.emplace_back(key, argument); }
    void ShowEvaluationUI(const QString& winnerName, std::span<const PlayerStanding> ranking) override
    {
        winner = winnerName;
        // Copied, since a span does not own the standings and the test reads them after the call.
        standings.assign(ranking.begin(), ranking.end());
    }

    std::vector<QString> shown;
    // The card that waits on the table, null when there is none. The view does not own it.
    const BaseCard* card_ = nullptr;
    bool restored = false;
    std::optional<EvaluationKind> evaluation;
    QString winner;
    std::vector<PlayerStanding> standings;
    std::vector<std::pair<BubbleMessageKey, int>> queued;
    std::map<AccountCategory, std::pair<AccountGroup, int>> rows;
    int equityBox = 0;
    int resultOfAllYears = 0;
};

/// Where a turn or a year's end can be left.
enum class Moment {
    CardDrawn,      // before the card turns over
    CardShown,      // face up, booked, not yet put away
    ChoiceOffered,  // a choice waits for its answer
    ChoiceAnswered, // its outcome is shown
    YearEndOpen,    // the walk-through runs, the books are not closed
    YearEndClosed,  // the books are closed, the walk-through has not ended
};

// Drives a real match through the same calls that a table would make, with a clock of clicks: one
// Step is one click. Preferences and the save slot outlast a single match, which is how a test
// leaves a game and opens it again from the same files.
class Match : public testing::Test {
protected:
    void SetUp() override
    {
        prefs = std::make_unique<Preferences>(home.filePath("preferences.json"));
        prefs->SetString(PlayerPrefsKeys::PlayerName, "Ada");
        prefs->SetInt(PlayerPrefsKeys::SelectedCharacter, 3);
        slot = std::make_unique<SaveFile>(home.filePath("brimlet_save.json"));
    }

    // Needed although the members would be destroyed anyway: they go in reverse order, so the view
    // would die before the owner and leave the match bound to a dead view.
    void TearDown() override { Close(); }

    /// A new match, alone, with the table bound; it resumes the save when asked to.
    Player& Open(bool resume = false)
    {
        // Written on each opening, also as 0, because the preferences live on from one match to
        // the next and an earlier 1 would make a new game resume.
        prefs->SetInt(PlayerPrefsKeys::LoadSavedGame, resume ? 1 : 0);
        GameManager::Setup setup;
        setup.content = content;
        setup.preferences = prefs.get();
        setup.saveSlot = slot.get();
        owner = std::make_unique<QObject>();
        match = Component::Create<GameManager>(owner.get(), setup);
        view = std::make_unique<RecordingView>();
        player = match->CurrentPlayer();
        // The view is bound after the match is made, so a card that a resume brings back has to
        // reach it through the binding. A test can look at it as soon as Open returns.
        player->BindUI(view.get());
        return *player;
    }

    /// Leaves the game as the window's close button does.
    void Quit()
    {
        // The save comes first, since Close takes the match away.
        SaveGameManager::SaveGame(match);
        Close();
    }

    /// Ends the game as a crash or a pulled plug would: nothing is saved, and the preferences are what the disk has.
    void Kill()
    {
        // The match goes before the preferences it points to are replaced. Reading the file anew
        // then drops any value that was set but not written.
        Close();
        prefs = std::make_unique<Preferences>(home.filePath("preferences.json"));
    }

    /// Plays until a story is finished and the turn that finished it has ended, which saves it.
    void PlayUntilAStoryIsFinished()
    {
        for (int click = 0; click < 3000 && !match->GameEnded; ++click) {
            Step();
            // A story can be marked finished while its card still lies on the table. Waiting until
            // neither a card nor an evaluation is open makes sure that the turn has ended.
            if (!player->CompletedStories.empty() && !view->card_ && !view->evaluation)
                return;
        }
        FAIL() << "no story was finished";
    }

    // The owner goes first and takes the match with it, while the view it is bound to still
    // exists. Calling it twice does no harm, which lets TearDown follow a test that has closed its
    // match.
    void Close()
    {
        owner.reset();
        view.reset();
        match = nullptr;
        player = nullptr;
    }

    /// Plays one click of the player: draws, or handles what is on the table. Stops at `stopAt` and reports it.
    bool Step(std::optional<Moment> stopAt = std::nullopt)
    {
        // An empty stopAt equals no moment, so a plain Step runs through without stopping.
        const auto at = [&](Moment moment) { return stopAt == moment; };
        // A loss has no walk-through to finish, so it is left standing for the test to read.
        if (view->evaluation && view->evaluation != EvaluationKind::Loss) {
            // A match left after the closing resumes with its books closed. Only a closing that is
            // still pending may be carried out here.
            if (player->IsYearClosePending()) {
                if (at(Moment::YearEndOpen))
                    return true;
                player->CloseYear();
            }
            if (at(Moment::YearEndClosed))
                return true;
            // Cleared before the call, because finishing can start the next evaluation, such as a
            // loss. Clearing it afterwards would wipe that out.
            view->evaluation.reset();
            player->FinishEvaluation();
            return false;
        }
        // The card is taken off the table before the match is called, so that whatever the match
        // puts there next is not overwritten. Each stop below puts it back, since the moment to be
        // left has the card still lying there.
        if (const BaseCard* card = std::exchange(view->card_, nullptr)) {
            const bool isChoice = dynamic_cast<const ChoiceCard*>(card) && !view->restored;
            if (isChoice) {
                if (at(Moment::ChoiceOffered))
                    return view->card_ = card, true;
                // The answer comes from the shared generator, so one seed fixes the answers as
                // well as the cards. The stop above comes before this draw and so leaves the
                // generator as it was.
                player->AnswerChoice(Random::Shared().Below(2) == 0);
                // The outcome is booked by now. Marking the card as restored makes the next click
                // put it away and not answer it a second time.
                if (at(Moment::ChoiceAnswered))
                    return view->card_ = card, view->restored = true, true;
            } else if (!view->restored) {
                if (at(Moment::CardDrawn))
                    return view->card_ = card, true;
                player->RevealCard();
                if (at(Moment::CardShown))
                    return view->card_ = card, view->restored = true, true;
            }
            // Reached by a choice just answered, a card just revealed and a card restored: all
            // three are booked and need only be put away.
            player->CloseCard();
            return false;
        }
        player->SafeRequestDrawCard();
        return false;
    }

    /// Plays to the end; leaves and resumes at the first time that `leaveAt` comes, after `after` clicks.
    void PlayOut(std::optional<Moment> leaveAt = std::nullopt, int after = 0)
    {
        for (int click = 0; click < 5000 && !match->GameEnded; ++click) {
            // Before click `after` the condition ends early and the branch below plays the click.
            // From then on this Step plays the click itself and watches for the moment, so the
            // other branch must not play it again. With after = 40, clicks 0 to 39 are plain and
            // the watch begins at 40.
            if (leaveAt && click >= after && Step(leaveAt)) {
                Quit();
                Open(true);
                // One leaving for each game; the rest is played straight through.
                leaveAt.reset();
            } else if (!leaveAt || click < after) {
                Step();
            }
        }
        // The limit of 5000 clicks turns a match that hangs into a failure here.
        ASSERT_TRUE(match->GameEnded) << "the game did not end";
    }

    // Declared first and so removed last, after everything that uses the files in it.
    QTemporaryDir home;
    const StudyContent* content = nullptr; ///< null: the game's own cards
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveFile> slot;
    std::unique_ptr<QObject> owner;
    std::unique_ptr<RecordingView> view;
    // Both pointers belong to the owner's match and are void once it is reset, so Close sets them
    // to null.
    GameManager* match = nullptr;
    Player* player = nullptr;
};

TEST_F(Match, DealsTheFundingCardsThenTheYearAndItsDepreciationCard)
{
    // A fixed seed makes the deal the same on each run. The checks name only cards that have a
    // fixed place in the year.
    Random::Shared() = Random(7);
    prefs->SetInt(PlayerPrefsKeys::EnableStoryCards, 0);
    Open();
    // Plays until the year's number moves on, which happens with the closing and not with the last
    // card.
    while (player->DeckRoundValue() == 0 && !match->GameEnded)
        Step();
    ASSERT_FALSE(match->GameEnded) << "the first year should be played through";
    ASSERT_EQ(view->shown.size(), 15U);
    EXPECT_EQ((std::vector(view->shown.begin(), view->shown.begin() + 4)),
              (std::vector<QString>{"Investor", "DirectorLoan", "Equipment", "Beans"}));
    EXPECT_EQ(view->shown[14], "Depreciation");
    // The count of cards starts again with each year.
    EXPECT_EQ(player->NormalCardsDrawnValue(), 0);
    EXPECT_EQ(match->CurrentRound(), 15) << "the year's end gives no card";
}

TEST_F(Match, AnEndOfTurnWithoutACardDoesNothingAndAPlayedTurnIsSavedBeforeTheNext)
{
    Open();
    // No card has been drawn, so there is no turn to end and nothing to save.
    match->EndTurn();
    EXPECT_FALSE(slot->Exists());

    player->SafeRequestDrawCard();
    player->SafeRequestDrawCard();
    ASSERT_NE(view->card_, nullptr);
    EXPECT_EQ(match->CurrentRound(), 1) << "a second press draws nothing";
    player->RevealCard();
    player->CloseCard();

    // Nothing asked for this save: it was written as the turn ended. Its card id is empty, so a
    // resume begins with a draw and does not bring back the card that was put away.
    const auto saved = slot->Read();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->lastDrawnCardId.isEmpty());
    EXPECT_EQ(saved->normalCardsDrawn, 1);
    EXPECT_EQ(saved->avatarIndex, 3);
    EXPECT_EQ(saved->playerName, "Ada");
    EXPECT_FALSE(player->HasDrawnCardValue()) << "the same player has a new turn";
}

TEST_F(Match, ClosesEachYearOnceWithInterestOnTheOverdraft)
{
    // Interest is 15 % of the overdraft, and the halves show the rounding to the even number: 30
    // gives 4.5 and so 4, 70 gives 10.5 and so 10, 50 gives 7.5 and so 8. Cash at or above zero
    // costs nothing.
    for (auto [cash, interest] : {std::pair{-10000, 1500}, {-30, 4}, {-70, 10}, {-50, 8}, {-3, 0}, {0, 0}, {200, 0}})
        EXPECT_EQ(Player::OverdraftInterest(cash), interest) << "cash " << cash;

    Open();
    PlayerFinanceManager& books = *player->Finance();
    // The three entries balance together: assets of -10000 and expenses of 13000 make 3000, as
    // much as the revenue.
    books.ApplyTransaction(AccountCategory::Sales, "Sales", 3000, AccountGroup::Revenue);
    books.ApplyTransaction(AccountCategory::Cash, "Cash", -10000, AccountGroup::Assets);
    books.ApplyTransaction(AccountCategory::OperatingExpenses, "Operating Expenses", 13000, AccountGroup::Expenses);
    player->RunYearEndEvaluation(false);
    // Closed twice on purpose. The second call must report the same closing and leave the books
    // alone: cash ends at -10000 - 1500 = -11500, not lower by a second interest.
    const YearClosing first = player->CloseYear();
    const YearClosing again = player->CloseYear();
    EXPECT_EQ(first.interest, 1500);
    EXPECT_EQ(first.profit, 3000 - 13000 - 1500);
    EXPECT_EQ(again.interest, first.interest) << "a second closing in the year charges nothing";
    EXPECT_EQ(books.Cash(), -11500);
    EXPECT_EQ(books.Revenue(), 0);
    EXPECT_EQ(books.Expenses(), 0);
    // The year's loss of 11500 moves into accumulated profit as a negative amount, while revenue
    // and expenses start again from zero.
    EXPECT_EQ(books.CategoryTotal(AccountCategory::AccumulatedProfit), first.profit);
    EXPECT_TRUE(books.ValidateDoubleEntry());
    EXPECT_EQ(player->DeckRoundValue(), 1) << "alone, the year moves on with its closing";
}

TEST_F(Match, BankruptcyIsStrictAndComesBeforeTheWin)
{
    struct Case {
        int cash;
        int equity;
        bool bankrupt;
    };
    // The limits themselves are still solvent: cash of -20000 and equity of 0 pass, and one less
    // of either ends the game. Plenty of cash does not make up for negative equity.
    for (const auto [cash, equity, bankrupt] :
         {Case{-20000, 0, false}, {-20001, 0, true}, {5000, -1, true}, Case{100000, 0, false}}) {
        Open();
        PlayerFinanceManager& books = *player->Finance();
        // Set directly, without a matching entry, to put the books exactly on the limit.
        books.SetCash(cash);
        books.SetEquity(equity);
        EXPECT_EQ(match->TryEliminatePlayer(player), bankrupt) << cash << ' ' << equity;
        EXPECT_EQ(match->GameEnded, bankrupt);
        EXPECT_FALSE(slot->Exists()) << "an ended game leaves no save";
        Close();
    }

    Open();
    player->Finance()->SetEquity(100000);
    match->CheckWinConditions();
    EXPECT_TRUE(match->GameEnded) << "exactly the target wins";
    EXPECT_EQ(view->winner, "Ada");
    ASSERT_EQ(view->standings.size(), 1U);
    EXPECT_EQ(view->standings[0].avatarIndex, 3) << "the end screen shows the player's own avatar";
    Quit();
    EXPECT_FALSE(slot->Exists()) << "quitting an ended game writes nothing";

    // With a single round the first year is also the last, so its evaluation decides the game.
    prefs->SetInt(PlayerPrefsKeys::CustomRoundsCount, 1);
    Open();
    player->Finance()->SetEquity(100000);
    // Equity reaches the target while cash is far below the limit, so both endings apply and their
    // order decides.
    player->Finance()->SetCash(-30000);
    player->RunYearEndEvaluation(true);
    player->FinishEvaluation();
    EXPECT_EQ(view->evaluation, EvaluationKind::Loss) << "a player bankrupt after the closing loses";
    EXPECT_TRUE(view->winner.isEmpty());
}

TEST_F(Match, EndsWithTheLastYearOrEarlier)
{
    Random::Shared() = Random(11);
    prefs->SetInt(PlayerPrefsKeys::CustomRoundsCount, 2);
    Open();
    PlayOut();
    // The seed may also lead to a bankruptcy or to the target before the last year, so the checks
    // for a full-length game apply only when neither came.
    if (!player->IsEliminatedValue() && player->TotalEquity() < match->winConditionSingleplayer) {
        EXPECT_TRUE(player->IsFinishedByCardLimitValue());
        // Years count from 0, so 1 is the second of two. The last year ends the game without
        // moving the number on.
        EXPECT_EQ(player->DeckRoundValue(), 1);
        EXPECT_EQ(view->winner, "Ada");
    }
    EXPECT_TRUE(player->Finance()->ValidateDoubleEntry());
    EXPECT_FALSE(slot->Exists());
}

TEST_F(Match, ResumingAtAnyMomentBooksEveryCardOnce)
{
    const auto play = [&](std::optional<Moment> leaveAt, int after) {
        // Each run starts from the same seed. A resume that drew one number more or fewer than the
        // unbroken game would change every later card and show in the history.
        Random::Shared() = Random(2024);
        Open();
        PlayOut(leaveAt, after);
        // Copied out before Close, which destroys the player.
        auto result = std::pair{player->StatementHistory(), player->Finance()->CategoryTotals()};
        Close();
        return result;
    };
    prefs->SetInt(PlayerPrefsKeys::CustomRoundsCount, 2);
    const auto unbroken = play(std::nullopt, 0);
    // Guards the comparison: two histories that are nearly empty would agree without proving much.
    ASSERT_GT(unbroken.first.size(), 4U);

    for (const Moment moment : {Moment::CardDrawn, Moment::CardShown, Moment::ChoiceOffered, Moment::ChoiceAnswered,
                                Moment::YearEndOpen, Moment::YearEndClosed}) {
        // With 0 the game is left at the first such moment. With 40 it is left at one that comes
        // later, when some twenty cards have been played and there is more in the books to lose or
        // book twice.
        for (const int after : {0, 40}) {
            const auto resumed = play(moment, after);
            EXPECT_EQ(resumed.first, unbroken.first) << "moment " << int(moment) << " after " << after;
            EXPECT_EQ(resumed.second, unbroken.second) << "moment " << int(moment) << " after " << after;
        }
    }
}

TEST_F(Match, WarnsAsTheYearsCardsRunOut)
{
    struct Case {
        int perYear = 0;
        int deckRound = 0;
        int drawn = 0;
        std::optional<BubbleMessageKey> bubble;
        int left = 0; ///< The bubble's argument, where it has one.
    };
    // The first warning comes with a tenth of the year left: 2 of 20 or 3 of 30. In a year of 15
    // two cards left stay silent, and the last card has a message of its own. A year played to its
    // end announces its evaluation.
    const Case cases[] = {
        {20, 0, 17, std::nullopt},
        {20, 0, 18, BubbleMessageKey::FewCardsLeft, 2},
        {20, 0, 19, BubbleMessageKey::LastCard, 1},
        {20, 0, 20, BubbleMessageKey::EvaluationStart},
        {30, 1, 27, BubbleMessageKey::FewCardsLeft, 3},
        {15, 0, 13, std::nullopt},
        {15, 0, 14, BubbleMessageKey::LastCard, 1},
        {15, 1, 15, BubbleMessageKey::EvaluationStart},
        {15, 2, 15, BubbleMessageKey::FinalEvaluation},
    };
    // Three rounds, so that year 2, counted from 0, is the last and gets the final message, while
    // years 0 and 1 get the usual one.
    prefs->SetInt(PlayerPrefsKeys::CustomRoundsCount, 3);
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.drawn << " of " << each.perYear << " in year " << each.deckRound);
        // Set before the match is opened, and a new match is opened for each row.
        prefs->SetInt(PlayerPrefsKeys::CustomCardsPerYear, each.perYear);
        Open();
        player->SetDeckRoundValue(each.deckRound);
        player->SetNormalCardsDrawnValue(each.drawn);
        // Drops whatever the opening itself has queued, so that one call's bubbles are counted.
        view->queued.clear();
        player->CheckCardLimitWarnings();
        if (!each.bubble) {
            EXPECT_TRUE(view->queued.empty());
        } else {
            ASSERT_EQ(view->queued.size(), 1U);
            EXPECT_EQ(view->queued[0].first, *each.bubble);
            if (each.left > 0) {
                EXPECT_EQ(view->queued[0].second, each.left);
            }
        }
        Close();
    }
}

TEST_F(Match, FollowUpsComeDueInTheOrderTheyWereScheduledAndBeforeAnyOtherCard)
{
    prefs->SetInt(PlayerPrefsKeys::EnableStoryCards, 0);
    Open();
    const std::vector<const BaseCard*>& cards = match->AllCards();
    ASSERT_GE(cards.size(), 3U);
    // At a count of 3, a delay of 1 falls due at 5 and a delay of 2 at 6. The list then holds the
    // cards 0, 1 and 2 with dues 6, 5 and 5.
    player->SetNormalCardsDrawnValue(3);
    player->ScheduleFollowUp(nullptr, 1, 1);
    player->ScheduleFollowUp(cards[0], 2, 2);
    player->ScheduleFollowUp(cards[1], 1, 1);
    player->ScheduleFollowUp(cards[2], 1, 1);
    ASSERT_EQ(player->PendingFollowUps().size(), 3U) << "no card, no follow-up";
    EXPECT_EQ(player->PopDueFollowUp(), nullptr) << "nothing is due before its count";
    // At 5 the first in the list is not due yet, so the search goes past it to card 1. Card 2 is
    // due as well but stays, because one call takes one card.
    player->SetNormalCardsDrawnValue(5);
    EXPECT_EQ(player->PopDueFollowUp(), cards[1]) << "one that is not due yet is passed over";
    // At 7 both that remain are due. Card 0 comes first by its place in the list, although card 2
    // fell due earlier.
    player->SetNormalCardsDrawnValue(7);
    EXPECT_EQ(player->PopDueFollowUp(), cards[0]) << "the first scheduled of those due, not the first due";
    EXPECT_EQ(player->PopDueFollowUp(), cards[2]);
    EXPECT_EQ(player->PopDueFollowUp(), nullptr);
    EXPECT_TRUE(player->PendingFollowUps().empty());

    // Counted from the cards before this one: delays of 2 to 5 at a count of 3 fall due at 6 to 9.
    Random::Shared() = Random(5);
    player->SetNormalCardsDrawnValue(3);
    std::set<int> dues;
    // Two hundred draws among four possible delays, enough to meet both ends of the range. A set
    // keeps each due once.
    for (int i = 0; i < 200; ++i)
        player->ScheduleFollowUp(cards[0], 2, 5);
    for (const Player::PendingFollowUpCard& followUp : player->PendingFollowUps())
        dues.insert(followUp.dueAtCardCount);
    EXPECT_EQ(dues, (std::set<int>{6, 7, 8, 9}));
    player->PendingFollowUps().clear();

    // A due follow-up is the draw's card, even one that the random draw never gives.
    const auto followUpOnly = std::ranges::find_if(cards, [](const BaseCard* card) { return card->isFollowUpOnly; });
    ASSERT_NE(followUpOnly, cards.end());
    // Marks the funding cards as dealt, since they would otherwise come before the draw that is
    // tested.
    player->InitialFundingStep = static_cast<int>(player->initialFundingCards.size());
    player->SetNormalCardsDrawnValue(4);
    // Due at exactly the present count, which is enough: a follow-up need not be overdue.
    player->PendingFollowUps().push_back({*followUpOnly, 4});
    player->SafeRequestDrawCard();
    ASSERT_FALSE(view->shown.empty());
    EXPECT_EQ(view->shown.back(), (*followUpOnly)->cardId());
    EXPECT_TRUE(player->PendingFollowUps().empty());
}

TEST_F(Match, AFollowUpDueAfterTheYearsLastCardComesEarlyInTheNextYear)
{
    Random::Shared() = Random(3);
    prefs->SetInt(PlayerPrefsKeys::EnableStoryCards, 0);
    Open();
    // A card that the draw gives only at the start, and that no card schedules, so that this follow-up is the only
    // one that brings it.
    ASSERT_FALSE(player->initialFundingCards.empty());
    const BaseCard* const owed = player->initialFundingCards.front();
    // Counts by pointer, so another pending card is not mistaken for this one.
    const auto waiting = [&] {
        return std::ranges::count_if(player->PendingFollowUps(),
                                     [&](const Player::PendingFollowUpCard& each) { return each.card == owed; });
    };
    // Stops at 13 of the year's 15 cards. The follow-up added next is due at 16, a count that this
    // year does not reach.
    while (player->NormalCardsDrawnValue() < 13 && !match->GameEnded)
        Step();
    // Scheduled three cards on, two of which the year no longer has: the bill is owed all the same.
    player->PendingFollowUps().push_back({owed, player->NormalCardsDrawnValue() + 3});
    while (player->DeckRoundValue() == 0 && !match->GameEnded)
        Step();
    ASSERT_EQ(player->DeckRoundValue(), 1);
    // Still pending after the closing: the new year has neither dropped nor doubled it.
    ASSERT_EQ(waiting(), 1);
    // The same card was shown at the start as a funding card, so the search below has to begin at
    // the new year's first card.
    const std::size_t yearStart = view->shown.size();
    // The count has begun again from 0. Unless the due of 16 is brought down with it, four cards
    // into the year would be far too early.
    while (player->NormalCardsDrawnValue() < 4 && !match->GameEnded)
        Step();
    EXPECT_EQ(waiting(), 0) << "the follow-up waits for a count that no year reaches";
    EXPECT_NE(
        std::find(view->shown.begin() + static_cast<std::ptrdiff_t>(yearStart), view->shown.end(), owed->cardId()),
        view->shown.end());
}

TEST_F(Match, UniqueCardsComeOnceAndWithoutADepreciationCardTheYearEndsOneCardEarly)
{
    const QTemporaryDir folder;
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The closing brace is left out on purpose: each use adds it, with or without a sprite before
    // it.
    const QByteArray sale = R"({"kind": "RandomCard", "description": "Sold.", "transactions": [
        {"category": "Cash", "label": "Cash", "group": "Assets", "isPositive": true},
        {"category": "Sales", "label": "Sales", "group": "Revenue", "isPositive": true}])";
    write("cards/CardActions/Bagel.json", sale + "}");
    write("cards/CardActions/Croissant.json", sale + "}");
    // Shares its sprite, and with it its id, with the depreciation card below. That makes the
    // lookup by id ambiguous and lets the test see which of the two is found.
    write("cards/CardActions/Muffin.json", sale + R"(, "sprite": "Wear"})");
    write("cards/YearEndCards/Depreciation.json", R"({"kind": "RandomCard", "description": "Wear.", "sprite": "Wear",
        "transactions": [
        {"category": "DepreciationExpense", "label": "Depreciation", "group": "Expenses", "isPositive": true},
        {"category": "AccumulatedDepreciation", "label": "Wear", "group": "Assets", "isPositive": false}]})");
    // The folder for stories exists but is empty, so the content has no stories.
    ASSERT_TRUE(QDir(folder.path()).mkpath("stories"));
    prefs->SetInt(PlayerPrefsKeys::EnableStoryCards, 0);
    // Enough for these cards, none of which is a choice: draw, turn over and put away.
    const auto playCard = [&] {
        player->SafeRequestDrawCard();
        player->RevealCard();
        player->CloseCard();
    };

    // A local that the fixture points to, so each match that uses it is closed before the test
    // returns.
    const StudyContent withDepreciation{ResourceFolder(folder.path())};
    content = &withDepreciation;
    prefs->SetInt(PlayerPrefsKeys::CustomUniqueCards, 1);
    // Several draws of chance, so that a repeat would show in one of them.
    for (const int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        Random::Shared() = Random(seed);
        Open();
        EXPECT_EQ(match->FindCardById("Wear"), static_cast<const BaseCard*>(match->DepreciationCard()))
            << "the depreciation card is looked up first";
        // Three draws from three different cards: without a repeat, each must come exactly once.
        for (int card = 0; card < 3; ++card)
            playCard();
        // Sorted because the seeds give different orders, and the order is not what is tested.
        std::ranges::sort(view->shown);
        EXPECT_EQ(view->shown, (std::vector<QString>{"Bagel", "Croissant", "Wear"})) << "seed " << seed;
        Close();
    }

    ASSERT_TRUE(QFile::remove(folder.filePath("cards/YearEndCards/Depreciation.json")));
    // Built anew after the file is gone, since the first content was read while it existed.
    const StudyContent withoutDepreciation{ResourceFolder(folder.path())};
    content = &withoutDepreciation;
    prefs->SetInt(PlayerPrefsKeys::CustomUniqueCards, 0);
    // Three cards a year, the last place being the depreciation card's. Without that card two are
    // dealt, and the third press opens the year's end and shows no card.
    prefs->SetInt(PlayerPrefsKeys::CustomCardsPerYear, 3);
    Open();
    playCard();
    playCard();
    EXPECT_FALSE(view->evaluation);
    player->SafeRequestDrawCard();
    EXPECT_EQ(view->evaluation, EvaluationKind::YearEnd) << "the year ends at 2 of 3";
    EXPECT_EQ(view->shown.size(), 2U);
    Close();
    // The content it points to ends with this test.
    content = nullptr;
}

TEST_F(Match, PaysADividendOnlyOutOfPastProfitAndTheBooksAndTableAgreeThroughAResumeAndTheNextClosing)
{
    const QTemporaryDir folder;
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The game's own dividend card beside a sale, so that only the sales make a profit.
    const auto dividend = (ResourceFolder::Content() / "cards/CardActions").Read("Dividend.json");
    ASSERT_TRUE(dividend);
    write("cards/CardActions/Dividend.json", *dividend);
    write("cards/CardActions/Sale.json", R"({"kind": "RandomCard", "description": "Sold.", "sprite": "Sale",
        "minValue": 2000, "maxValue": 2000, "transactions": [
        {"category": "Cash", "label": "Cash", "group": "Assets", "isPositive": true},
        {"category": "Sales", "label": "Sales", "group": "Revenue", "isPositive": true}]})");
    ASSERT_TRUE(QDir(folder.path()).mkpath("stories"));
    const StudyContent cafe{ResourceFolder(folder.path())};
    content = &cafe;
    prefs->SetInt(PlayerPrefsKeys::EnableStoryCards, 0);
    prefs->SetInt(PlayerPrefsKeys::CustomCardsPerYear, 10);
    const auto* card = cafe.Cards().Find<RandomCard>("Dividend");
    ASSERT_TRUE(card);
    // The largest amount that the card can reach in whole steps from its minimum. The integer
    // division drops a rest: from 1000 in steps of 500, a maximum of 5200 would still give 5000.
    const int largest = card->minValue + (card->maxValue - card->minValue) / card->step * card->step;
    const auto dividends = [&] { return std::ranges::count(view->shown, QString("Dividend")); };

    // Not one card of the nine that each year deals before its end takes more profit than there is.
    for (auto [profit, comes] : {std::pair{0, false}, {largest - 1, false}, {largest, true}, {-5000, false}}) {
        Random::Shared() = Random(3);
        Open();
        player->Finance()->ApplyTransaction(AccountCategory::AccumulatedProfit, "Accumulated Profit", profit,
                                            AccountGroup::Equity);
        // The other side of the entry above, so that the books balance from the start.
        player->Finance()->ApplyTransaction(AccountCategory::Cash, "Cash", profit, AccountGroup::Assets);
        for (int draw = 0; draw < 8; ++draw) {
            player->SafeRequestDrawCard();
            player->RevealCard();
            player->CloseCard();
        }
        EXPECT_EQ(dividends() > 0, comes) << "accumulated profit " << profit;
        // A profit may be paid down to zero and no further, and a loss must not grow: the floor is
        // 0 for a profit of 0 or more and -5000 for the loss.
        EXPECT_GE(player->Finance()->CategoryTotal(AccountCategory::AccumulatedProfit), std::min(profit, 0));
        Close();
    }

    Random::Shared() = Random(8);
    Open();
    while (player->DeckRoundValue() == 0 && !match->GameEnded)
        Step();
    ASSERT_EQ(dividends(), 0) << "the first year has no profit of past years";
    const PlayerFinanceManager* books = player->Finance();
    // A year of ten without a depreciation card deals nine, each a sale of 2000, which makes
    // 18000.
    ASSERT_EQ(books->CategoryTotal(AccountCategory::AccumulatedProfit), 9 * 2000);

    // Goes on until a dividend has been shown and its card is put away, so that its entries are in
    // the books when they are copied.
    for (int click = 0; click < 200 && (dividends() == 0 || view->card_); ++click)
        Step();
    ASSERT_EQ(player->DeckRoundValue(), 1) << "the second year pays a dividend";
    // Copies of both sides, since quitting destroys the player and the view.
    const auto booked = std::pair{books->CategoryTotals(), view->rows};
    Quit();
    Open(true);
    // The old pointer went with the old match; the resume has made a new player.
    books = player->Finance();
    EXPECT_EQ(books->CategoryTotals(), booked.first) << "the resume restores the books";
    EXPECT_EQ(view->rows, booked.second) << "and the table's rows";

    while (player->DeckRoundValue() == 1 && !match->GameEnded)
        Step();
    ASSERT_EQ(player->DeckRoundValue(), 2);
    // Works out the expected profit from the statements alone, by adding up the lines for sales
    // and accumulated profit. A dividend counts twice against the full 36000: it takes the place
    // of a sale, and its own line lowers the sum. One of 2000 would leave 17 * 2000 - 2000 =
    // 32000.
    int profitLeft = 0;
    for (const TransactionStatement& statement : player->StatementHistory())
        for (const auto& line : {statement.Top, statement.Bottom})
            if (line &&
                (line->Category == AccountCategory::Sales || line->Category == AccountCategory::AccumulatedProfit))
                profitLeft += line->Value;
    EXPECT_LT(profitLeft, 18 * 2000) << "a dividend was paid";
    EXPECT_EQ(books->CategoryTotal(AccountCategory::AccumulatedProfit), profitLeft);
    // No funding card exists in this content, so profit is all the equity there is, and cash is
    // its only counterpart.
    EXPECT_EQ(books->Equity(), profitLeft);
    EXPECT_EQ(books->Cash(), profitLeft);
    EXPECT_TRUE(books->ValidateDoubleEntry());
    EXPECT_EQ(view->rows[AccountCategory::AccumulatedProfit], std::pair(AccountGroup::Equity, profitLeft));
    // The dividend has to come out of accumulated profit. Booked against another equity account,
    // it would leave this box below zero even with the total right.
    EXPECT_EQ(view->equityBox, 0) << "no share capital was paid out";
    EXPECT_EQ(view->resultOfAllYears, profitLeft);
    Close();
    content = nullptr;
}

TEST_F(Match, ADamagedOrForeignSaveStartsANewGame)
{
    // One file is empty. The other is valid JSON, but not a save that this game can take up.
    for (const QByteArray& text : {QByteArray(), QByteArray("{\"appVersion\": 3}")}) {
        QFile file(slot->Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        Open(true);
        EXPECT_EQ(player->InitialFundingStep, 0);
        EXPECT_TRUE(player->StatementHistory().empty());
        Close();
    }
}

TEST_F(Match, ATruncatedOrMutatedSaveResumesBalancedOrStartsANewGame)
{
    Random::Shared() = Random(17);
    Open();
    for (int click = 0; click < 40; ++click)
        Step();
    Quit();
    QFile saved(slot->Path());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Kept in memory, since the slot is overwritten by each mutation and again by the turns played
    // after it. Each mutation starts from the good text, so the damage does not add up.
    const QByteArray good = saved.readAll();
    saved.close();
    ASSERT_GT(good.size(), 100);

    // Cut short, a byte changed, or a run of bytes gone: as a full disk, a bad sector or a hand edit leave a file.
    std::mt19937 random(5);
    // A position inside the text, from 0 to size - 1. Truncating there removes at least one byte
    // and may leave none.
    const auto at = [&](qsizetype size) { return std::uniform_int_distribution<qsizetype>(0, size - 1)(random); };
    for (int mutation = 0; mutation < 300; ++mutation) {
        QByteArray text = good;
        // The three kinds take turns, a hundred of each.
        switch (mutation % 3) {
        case 0: text.truncate(at(text.size())); break;
        case 1: text[at(text.size())] = static_cast<char>(std::uniform_int_distribution(0, 255)(random)); break;
        default: text.remove(at(text.size()), std::uniform_int_distribution(1, 40)(random)); break;
        }
        QFile file(slot->Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();

        Open(true);
        ASSERT_TRUE(player->Finance()) << "mutation " << mutation;
        // The books must balance whether the save was taken up or refused: assets and expenses on
        // one side, liabilities, equity and revenue on the other.
        EXPECT_EQ(player->Finance()->Assets() + player->Finance()->Expenses(),
                  player->Finance()->Liabilities() + player->Finance()->Equity() + player->Finance()->Revenue())
            << "mutation " << mutation;
        // A few clicks more, because damage can pass the reading and only cause trouble when the
        // game goes on.
        for (int click = 0; click < 3; ++click)
            Step();
        Close();
    }
}

TEST_F(Match, AGameKilledAfterAStoryResumesKnowingItWasFinished)
{
    Random::Shared() = Random(31);
    Open();
    PlayUntilAStoryIsFinished();
    // Copied before the kill takes the player away.
    const StorySet finished = player->CompletedStories;
    Kill();

    Open(true);
    // Checked first, so that a save that was not taken up is reported as that and not as a
    // difference between the stories.
    ASSERT_FALSE(player->StatementHistory().empty()) << "the game was not resumed";
    EXPECT_EQ(player->CompletedStories, finished);
    // The progress is kept outside the player too, and both must agree after the resume.
    EXPECT_EQ(StoryProgress::Completed(), finished);
}

TEST_F(Match, AGameThatCannotBeResumedOffersEveryStoryAgain)
{
    Random::Shared() = Random(31);
    Open();
    PlayUntilAStoryIsFinished();
    Quit();
    // Puts the marks of finished stories on disk, where they outlive the damaged save. Without it
    // there might be nothing for the new game to clear.
    prefs->Save();
    QFile damaged(slot->Path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("{");
    damaged.close();

    Open(true);
    EXPECT_TRUE(player->StatementHistory().empty()) << "a new game starts";
    EXPECT_TRUE(player->CompletedStories.empty());
    EXPECT_TRUE(StoryProgress::Completed().empty());
    // Reads the preferences from disk again, so the check below sees what was written and not
    // merely what was cleared in memory.
    Kill();
    for (const StoryGraph& story : StudyContent::Shared().Stories())
        EXPECT_FALSE(prefs->HasKey(PlayerPrefsKeys::StoryDone(story.storyId))) << story.storyId.toStdString();
}

TEST_F(Match, AResumeThatDroppedAnUnknownCardLeavesTheNextResumeBookingOnce)
{
    Random::Shared() = Random(7);
    Open();
    const auto playTo = [&](Moment moment) {
        for (int click = 0; click < 3000 && !match->GameEnded; ++click) {
            if (Step(moment))
                return;
        }
        FAIL() << "the game never came to moment " << int(moment);
    };
    // Left with a card on the table, so the save holds an id that can be replaced.
    playTo(Moment::ChoiceOffered);
    Quit();
    QFile saved(slot->Path());
    ASSERT_TRUE(saved.open(QIODevice::ReadWrite));
    QJsonObject json = QJsonDocument::fromJson(saved.readAll()).object();
    json["lastDrawnCardId"] = "NoLongerInTheGame";
    // Emptied first, so that a shorter text leaves no end of the old one behind it.
    saved.resize(0);
    saved.write(QJsonDocument(json).toJson());
    saved.close();

    Open(true);
    EXPECT_EQ(match->CurrentPhase, TurnPhase::WaitingForDraw) << "the unknown card is dropped";
    // The game left a second time, now with a card that is booked and still on show. What the
    // dropped card left behind must not make the next resume book this one again.
    playTo(Moment::CardShown);
    const auto history = player->StatementHistory();
    const auto totals = player->Finance()->CategoryTotals();
    Quit();
    Open(true);
    EXPECT_TRUE(view->restored) << "the card on show was booked before the game was left";
    // Puts the restored card away. History and totals must stay as they were before the game was
    // left.
    Step();
    EXPECT_EQ(player->StatementHistory(), history);
    EXPECT_EQ(player->Finance()->CategoryTotals(), totals);
}

TEST_F(Match, AChoiceWithoutOutcomesLetsTheTurnGoOn)
{
    prefs->SetInt(PlayerPrefsKeys::EnableStoryCards, 0);
    // Built by hand, outside any library, and declared before the loop, so that it outlives each
    // match that holds a pointer to it.
    ChoiceCard empty;
    empty.name = "Empty";
    empty.description = "Well?";
    for (const bool yes : {true, false}) {
        Open();
        player->InitialFundingStep = static_cast<int>(player->initialFundingCards.size());
        // Due at 0 and so at once, which brings the card without depending on chance.
        player->PendingFollowUps().push_back({&empty, 0});
        player->SafeRequestDrawCard();
        ASSERT_EQ(view->card_, &empty);
        const auto totals = player->Finance()->CategoryTotals();
        // There is no outcome to choose, yet the answer gives something other than null and
        // settles the card. Otherwise the turn would wait for an answer without end.
        EXPECT_NE(player->AnswerChoice(yes), nullptr);
        EXPECT_TRUE(player->IsCardSettled());
        player->CloseCard();
        EXPECT_EQ(match->CurrentPhase, TurnPhase::WaitingForDraw) << "the turn has ended";
        EXPECT_EQ(player->Finance()->CategoryTotals(), totals) << "nothing is booked";
        Close();
    }
}

/// Exposes the encoder that a call declares.
template <class Call>
struct Encoder : Call {
    using Call::Encode;
};

TEST(StudyCalls, KeepTheirIdentifiersAndPayloads)
{
    Player player;
    // The identifiers are written out as numbers, not computed, so a change to a call that alters
    // its identifier fails here before two sides of a match stop understanding each other.
    const std::pair<const net::RpcBase*, std::uint32_t> ids[] = {
        {&player.SetNextRoundButtonClientRpc, 3448789240}, {&player.ShowCardPopupClientRpc, 1912594930},
        {&player.UpdateTurnOverlayClientRpc, 3942142236},  {&player.BroadcastAccumulatedProfitClientRpc, 2356378894},
        {&player.RequestDrawCardServerRpc, 612185651},     {&player.SelectStoryChoiceServerRpc, 1400180896},
        {&player.SetAvatarIndexServerRpc, 1117815629},     {&player.BroadcastChoiceOutcomeServerRpc, 3727219572},
    };
    for (const auto& [call, id] : ids)
        EXPECT_EQ(call->Id(), id);

    using Counter = Encoder<decltype(player.UpdateCardCounterClientRpc)>;
    // The length is given because the expected bytes may hold zeros, at which a plain C string
    // would end. Small numbers take one byte each, also negative ones, while 1 << 28 makes the
    // next payload six bytes long.
    EXPECT_EQ(Counter::Encode(-1, 1).Bytes(), std::string("\x09\x11", 2));
    EXPECT_EQ(Counter::Encode(1 << 28, 0).Bytes(), std::string("\x05\x00\x00\x00\x20\x01", 6));

    using Overlay = Encoder<decltype(player.UpdateTurnOverlayClientRpc)>;
    EXPECT_EQ(Overlay::Encode(net::kNoClient, net::FixedString128(), 0).Bytes(),
              std::string("\x09\xff\xff\xff\xff\xff\xff\xff\xff"
                          "\x00\x00\x00\x00\x01",
                          14));

    // A label of 70 characters is longer than the wire's fixed string, which keeps 61 of them. The
    // other three arrays run beside it, one entry for each line.
    const Player::WireLines wire = Player::ToWire(
        std::vector{ResolvedTransaction{AccountCategory::Cash, QString(70, 'x'), AccountGroup::Assets, -1500}});
    EXPECT_EQ(wire.labels.at(0).Bytes().size(), 61U) << "a label is cut to what the wire holds";
    EXPECT_EQ(Player::FromWire(wire.categories, wire.labels, wire.values, wire.groups)->at(0).amount, -1500);
    // What arrives is checked before it becomes transactions: an unknown category or arrays of
    // different lengths give no result at all, not a partial list.
    EXPECT_FALSE(Player::FromWire({99}, wire.labels, wire.values, wire.groups)) << "no such account";
    EXPECT_FALSE(Player::FromWire(wire.categories, wire.labels, {}, wire.groups)) << "arrays of unequal length";
}

} // namespace
} // namespace brimlet
