// Which card a draw gives: the funding cards, the year's depreciation card or its end, a story, a due follow-up, and
// last a card of the catalogue. Also the story steps of the current player.

#include "foundation/audio/AudioManager.h"
#include "platform/engine/Random.h"
#include "study/accounting/Money.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/RandomCard.h"
#include "study/match/GameManager.h"
#include "study/match/StudyContent.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/stories/StoryProgress.h"
#include "study/stories/StoryRunner.h"

#include <algorithm>
#include <iterator>

namespace brimlet {

namespace {

/// The most that the card may take out of the accumulated profit: the largest amount it draws, when one of its lines
/// takes from that account; 0 otherwise.
int ProfitTaken(const BaseCard* card)
{
    const auto* money = dynamic_cast<const RandomCard*>(card);
    if (!money || std::ranges::none_of(money->transactions, [](const CardTransaction& line) {
            return line.category == AccountCategory::AccumulatedProfit && !line.isPositive;
        }))
        return 0;
    if (money->step <= 0 || money->minValue > money->maxValue)
        return money->minValue;
    return static_cast<int>(money->minValue +
                            (std::int64_t{money->maxValue} - money->minValue) / money->step * money->step);
}

} // namespace

void GameManager::HandOut(Player* player, const BaseCard* card)
{
    player->HandleCard(card, false);
    player->SetHasDrawnCardValue(true);
}

void GameManager::DrawCardFor(Player* player)
{
    if (!player || GameEnded || _isJudging || player != _currentPlayer)
        return;
    // A resumed game may have been left bankrupt between a year's closing and the end of its walk-through.
    if (_isOffline && TryEliminatePlayer(player))
        return;
    if (player->HasInitialCardsRemaining()) {
        DrawInitialCard(player);
        return;
    }
    if (player->IsInTutorial) {
        DrawTutorialCard(player);
        return;
    }
    // Before the year's slots: the last year of a finished player has ended, and a draw must not open it again (a
    // game resumed after the last closing would otherwise be dealt another depreciation card).
    if (player->IsFinishedByCardLimitValue()) {
        EvaluateWinnerNow_DeckEmpty();
        return;
    }
    const int max = player->MaxNormalCardsPerPlayer();
    const int drawn = player->NormalCardsDrawnValue();
    if ((player->DeckRoundValue() < 3 && drawn >= max - 1) || drawn >= max) {
        DrawDepreciationOrYearEnd(player);
        return;
    }
    if (CurrentPhase != TurnPhase::WaitingForDraw)
        return;

    StoryRunner& story = player->Story();
    if (story.IsActive()) {
        const BaseCard* card = story.GetCurrentCard();
        if (!card) {
            // A node without a card ends the story; the draw goes on.
            EndStory(player);
        } else if (dynamic_cast<const ChoiceCard*>(card) || Random::Shared().Real(0, 1) < storyChance) {
            CurrentPhase = TurnPhase::CardDrawn;
            ++_currentRound;
            HandOut(player, card);
            AfterCardDrawn(player);
            return;
        }
    }
    if (AllCards().empty()) {
        EvaluateWinnerNow_DeckEmpty();
        return;
    }
    CurrentPhase = TurnPhase::CardDrawn;
    ++_currentRound;
    if (TryStartStoryAndDraw(player) || DrawRandomCard(player))
        AfterCardDrawn(player);
}

void GameManager::DrawInitialCard(Player* player)
{
    if (CurrentPhase != TurnPhase::WaitingForDraw)
        return;
    CurrentPhase = TurnPhase::CardDrawn;
    ++_currentRound;
    const BaseCard* card = player->initialFundingCards[static_cast<std::size_t>(player->InitialFundingStep)];
    ++player->InitialFundingStep;
    HandOut(player, card);
    AfterCardDrawn(player);
}

void GameManager::DrawTutorialCard(Player* player)
{
    // The tutorial drives its own steps: the card counts for nothing and moves no phase.
    if (const BaseCard* card = _tutorial ? _tutorial->GetNextTutorialCard() : nullptr)
        player->HandleCard(card, false);
}

void GameManager::DrawDepreciationOrYearEnd(Player* player)
{
    if (!DepreciationCard() || player->DeckRoundValue() > 2 || player->DepreciationDrawn) {
        // Alone the flag is cleared with the year's closing, so that a game left before it deals no second card.
        if (!_isOffline)
            player->DepreciationDrawn = false;
        TriggerCardLimitEvaluation(player);
        return;
    }
    if (CurrentPhase != TurnPhase::WaitingForDraw)
        return;
    player->DepreciationDrawn = true;
    CurrentPhase = TurnPhase::CardDrawn;
    ++_currentRound;
    HandOut(player, DepreciationCard());
    UpdateCardCounter(player, player->MaxNormalCardsPerPlayer());
    TryEliminatePlayer(player);
    CheckWinConditions();
    BroadcastLeaderboard();
}

bool GameManager::TryStartStoryAndDraw(Player* player)
{
    StoryRunner& story = player->Story();
    if (!_storyCardsEnabled || story.IsActive() || Random::Shared().Real(0, 1) >= storyChance)
        return false;
    const StoryGraph* graph = ChooseNewStory(AllStoryGraphs(), player->CompletedStories, Random::Shared());
    if (!graph)
        return false;
    story.Start(*graph);
    const BaseCard* card = story.GetCurrentCard();
    if (!card) {
        // A story that gives no card is over before it began.
        story.EndScenario();
        return false;
    }
    if (_isOffline) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->ChangeMusic(AudioClip(graph->storyMusic));
    } else {
        player->PlayStoryMusicClientRpc.SendTo(RpcTo(player->OwnerClientId()), graph->storyId);
    }
    HandOut(player, card);
    return true;
}

bool GameManager::DrawRandomCard(Player* player)
{
    const BaseCard* card = player->PopDueFollowUp();
    if (!card) {
        // A dividend is paid out of the profit of past years, so it comes only when that profit covers it.
        const std::optional<int> profit = KnownAccumulatedProfit(player);
        const auto isDrawable = [&](const BaseCard* each) {
            const int taken = ProfitTaken(each);
            return each && !each->isFollowUpOnly && (taken == 0 || (profit && *profit >= taken));
        };
        std::vector<const BaseCard*> candidates;
        for (const BaseCard* each : AllCards()) {
            if (isDrawable(each) && !(_uniqueCardsEnabled && player->DrawnUniqueCardIds.contains(each->cardId())))
                candidates.push_back(each);
        }
        // Once every card has been drawn in unique-card mode, cards come again.
        if (candidates.empty())
            std::ranges::copy_if(AllCards(), std::back_inserter(candidates), isDrawable);
        if (candidates.empty())
            return false;
        card = Random::Shared().Pick(candidates);
    }
    if (_uniqueCardsEnabled)
        player->DrawnUniqueCardIds.insert(card->cardId());
    HandOut(player, card);
    return true;
}

std::optional<int> GameManager::KnownAccumulatedProfit(const Player* player) const
{
    if (_isOffline || player->IsOwner()) {
        const PlayerFinanceManager* books = player->Finance();
        return books ? books->CategoryTotal(AccountCategory::AccumulatedProfit) : 0;
    }
    const PlayerView* view = HostView();
    if (!view)
        return std::nullopt;
    int profit = 0;
    for (const ResolvedTransaction& line : view->OpponentAccounts(player->OwnerClientId()))
        if (line.category == AccountCategory::AccumulatedProfit)
            profit = Money::Add(profit, line.amount);
    return profit;
}

void GameManager::AfterCardDrawn(Player* player)
{
    if (player->TakeAndResetConsumedFlag()) {
        player->SetNormalCardsDrawnValue(player->NormalCardsDrawnValue() + 1);
        player->CheckCardLimitWarnings();
        UpdateCardCounter(player, player->NormalCardsDrawnValue());
    }
    TryEliminatePlayer(player);
    CheckWinConditions();
    CheckCardLimitEndCondition();
    BroadcastLeaderboard();
}

void GameManager::UpdateCardCounter(Player* player, int count)
{
    if (_isOffline)
        player->UpdateCardCounterUI_Local(count, player->MaxNormalCardsPerPlayer());
    else
        player->UpdateCardCounterClientRpc(count, player->MaxNormalCardsPerPlayer());
}

void GameManager::HandleCardConfirmed()
{
    Player* player = _currentPlayer;
    if (!player || GameEnded)
        return;
    StoryRunner& story = player->Story();
    if (!story.IsActive() || dynamic_cast<const ChoiceCard*>(story.GetCurrentCard()))
        return;
    story.Advance();
    FinishStoryStep(player);
}

void GameManager::HandleChoiceSelected(bool yes)
{
    Player* player = _currentPlayer;
    if (!player || GameEnded || !player->Story().IsActive())
        return;
    player->Story().ResolveChoice(yes);
    FinishStoryStep(player);
}

void GameManager::EndStory(Player* player)
{
    StoryRunner& story = player->Story();
    if (const StoryGraph* graph = story.CurrentGraph(); graph && !graph->storyId.isEmpty()) {
        player->CompletedStories.insert(graph->storyId);
        if (_isOffline)
            StoryProgress::MarkCompleted(graph->storyId, *_preferences);
    }
    story.EndScenario();
    if (_isOffline) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->BackToPreviousMusic();
    } else {
        player->RevertStoryMusicClientRpc.SendTo(RpcTo(player->OwnerClientId()));
    }
}

void GameManager::FinishStoryStep(Player* player)
{
    if (player->Story().IsFinished())
        EndStory(player);
    CurrentPhase = TurnPhase::CardDrawn;
    player->SetHasDrawnCardValue(true);
    if (!_isOffline)
        player->SetNextRoundButtonClientRpc.SendTo(RpcTo(player->OwnerClientId()), true);
}

} // namespace brimlet
