// What a peer does on receipt of the Study calls: the client calls act on the owner's view (or, for the opponent's
// views, on the others'); the server calls reach the match controller on the host.

#include "foundation/audio/AudioManager.h"
#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/net/NetworkManager.h"
#include "study/accounting/Money.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/ChoiceCard.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/stories/StoryProgress.h"
#include "study/stories/StoryRunner.h"

#include <algorithm>

namespace brimlet {

namespace {

/// The view of this peer's own player, for what it shows of the others.
PlayerView* OwnView(const GameManager* match)
{
    if (!match)
        return nullptr;
    for (Player* player : match->AllPlayers()) {
        if (player->IsOwner() && player->View())
            return player->View();
    }
    return nullptr;
}

} // namespace

void Player::OnSetNextRoundButton(bool enabled)
{
    if (IsRelevantClient() && _view)
        _view->SetNextRoundButton(enabled);
}

void Player::OnSetDrawCardButton(bool enabled)
{
    if (!IsRelevantClient())
        return;
    // The host ends a turn by turning both buttons off; books that still wait for the year's closing close now, so
    // that neither the next year's cards nor the final ranking find them open, and a walk-through the turn ran out on
    // ends with it, also when the next turn is this player's own again.
    if (!enabled && !IsOffline()) {
        if (_yearClosePending)
            CloseYear();
        if (_view)
            _view->EndYearEndWalkthrough();
    }
    if (_view)
        _view->SetDrawCardButton(enabled);
}

void Player::OnDisableChoiceButtons()
{
    if (!IsRelevantClient())
        return;
    // The turn ran out on an open choice: it is answered no, as the card has been counted, and the host has moved its
    // story on already.
    if (IsOwner())
        BookChoice(false);
    if (_view)
        _view->SetChoiceButtons(false);
}

void Player::OnUpdateCardCounter(std::int32_t drawn, std::int32_t max)
{
    // Every device hears it, so that each shows this player's own count while it plays.
    _countedCards = std::pair{drawn, max};
    if (IsRelevantClient())
        UpdateCardCounterUI_Local(drawn, max);
    ShowCountersChanged();
}

int Player::CardsLeft() const
{
    const auto [drawn, max] = _countedCards.value_or(std::pair{NormalCardsDrawnValue(), MaxNormalCardsPerPlayer()});
    return std::max(0, max - drawn);
}

void Player::ShowCountersChanged()
{
    if (PlayerView* view = OwnView(Match()))
        view->ShowCountersOf(*this);
}

void Player::OnShowLoseUI()
{
    if (IsRelevantClient())
        RunLoseEvaluation(LocalizationManager::GetString(GameStrings::BankruptSpectatingMessage));
}

void Player::OnShowWinUIForAll(const net::FixedString128& winnerName, const Names& allNames, const Ints& allEquities,
                               const Ints& allAvatars)
{
    // Rows that do not line up are malformed, and dropped as any such call.
    if (!_view || allEquities.size() != allNames.size() || allAvatars.size() != allNames.size())
        return;
    std::vector<PlayerStanding> ranking;
    for (std::size_t i = 0; i < allNames.size(); ++i)
        ranking.push_back({allNames[i].ToQString(), allEquities[i], allAvatars[i]});
    _view->ShowEvaluationUI(winnerName.ToQString(), ranking);
}

void Player::OnStartEvaluation(bool showWinLayout)
{
    if (IsRelevantClient() && _view)
        RunYearEndEvaluation(showWinLayout);
}

void Player::OnReceiveLeaderboard(const Names& names, const Ints& netWorths, const ClientIds& ownerClientIds)
{
    if (!IsRelevantClient() || !_view || netWorths.size() != names.size() || ownerClientIds.size() != names.size())
        return;
    std::vector<LeaderboardEntry> entries;
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.push_back({names[i].ToQString(), netWorths[i], ownerClientIds[i]});
    const net::NetworkManager* manager = Manager();
    _view->ShowLeaderboard(entries, manager ? manager->LocalClientId() : 0);
}

void Player::OnUpdateTurnOverlay(net::ClientId activePlayerClientId, const net::FixedString128& activePlayerName,
                                 std::int32_t activeAvatarIndex)
{
    if (!_view)
        return;
    const net::NetworkManager* manager = Manager();
    const bool isMyTurn = IsOffline() || (!IsEliminatedValue() && !IsFinishedByCardLimitValue() && manager &&
                                          activePlayerClientId == manager->LocalClientId());
    _view->ShowTurnOverlay(isMyTurn, activePlayerName.ToQString(), activeAvatarIndex, activePlayerClientId);
}

void Player::OnApplyTransactions(const Ints& categories, const Labels& labels, const Ints& values, const Ints& groups)
{
    const std::optional<Lines> lines = FromWire(categories, labels, values, groups);
    if (!lines)
        return;
    if (!IsRelevantClient()) {
        // A device that comes back into the match is given each other player's books as they stand.
        if (PlayerView* view = OwnView(Match()))
            view->RestoreOpponentAccounts(OwnerClientId(), *lines);
        return;
    }
    // A player who comes back gets its accounts this way before its table is bound to them.
    EnsureFinance();
    for (const ResolvedTransaction& line : *lines)
        _finance->ApplyTransaction(line);
    _finance->ValidateDoubleEntry();
    if (_view)
        _view->UpdateFinanceUI(*_finance);
    if (!IsOffline())
        CheckAndReportBankruptcy();
}

void Player::OnShowCardLimitWarning(std::int32_t left)
{
    if (IsRelevantClient() && _view)
        _view->ShowBubble(BubbleMessageKey::LastCard, left);
}

void Player::OnShowFewCardsWarning(std::int32_t left)
{
    if (IsRelevantClient() && _view)
        _view->QueueBubble(BubbleMessageKey::FewCardsLeft, left);
}

void Player::OnShowEvaluationBubble(bool isFinal)
{
    if (IsRelevantClient() && _view)
        _view->QueueBubble(isFinal ? BubbleMessageKey::FinalEvaluation : BubbleMessageKey::EvaluationStart, 0);
}

void Player::OnPlayStoryMusic(const QString& storyId)
{
    const GameManager* match = Match();
    if (!IsRelevantClient() || !match)
        return;
    const StoryGraph* story = FindStory(match->AllStoryGraphs(), storyId);
    if (AudioManager* audio = AudioManager::Instance(); story && audio)
        audio->ChangeMusic(AudioClip(story->storyMusic));
}

void Player::OnRevertStoryMusic()
{
    if (AudioManager* audio = AudioManager::Instance(); IsRelevantClient() && audio)
        audio->BackToPreviousMusic();
}

void Player::OnReconnect()
{
    if (GameManager* match = Match(); match && !IsOffline() && IsOwner())
        emit match->PlayerReclaimed(this);
}

void Player::OnDisconnectedChanged(bool isDisconnected)
{
    if (IsOffline() || IsOwner())
        return;
    if (PlayerView* view = OwnView(Match()))
        view->ShowOpponentPresence(DisplayName(), !isDisconnected);
}

void Player::OnOwnershipChanged(net::ClientId previous, net::ClientId current)
{
    if (IsOffline() || IsOwner())
        return;
    if (PlayerView* view = OwnView(Match()))
        view->FollowOpponent(previous, current);
}

void Player::OnBroadcastChoiceOutcomeToClients(const QString& outcomeDescription, bool choseYes, const Ints& categories,
                                               const Labels& labels, const Ints& values, const Ints& groups)
{
    const std::optional<Lines> lines = FromWire(categories, labels, values, groups);
    if (IsOffline() || IsOwner() || !lines)
        return;
    if (PlayerView* view = OwnView(Match()))
        view->ShowOpponentChoiceOutcome(outcomeDescription, choseYes, OwnerClientId(), *lines);
}

void Player::OnDismissOpponentPopup()
{
    if (IsOffline() || IsOwner())
        return;
    if (PlayerView* view = OwnView(Match()))
        view->DismissOpponentPopup();
}

void Player::OnAccumulatedProfitOfOpponent(std::int32_t accumulatedProfit)
{
    if (IsOffline() || IsOwner())
        return;
    if (PlayerView* view = OwnView(Match()))
        view->ApplyOpponentAccumulatedProfit(OwnerClientId(), accumulatedProfit);
}

void Player::OnRequestDrawCard()
{
    GameManager* match = Match();
    if (match && match->CurrentPlayer() == this && match->CurrentPhase == TurnPhase::WaitingForDraw &&
        !HasDrawnCardValue())
        match->DrawCardFor(this);
}

void Player::OnRequestEndTurn()
{
    GameManager* match = Match();
    if (match && match->CurrentPlayer() == this && HasDrawnCardValue())
        match->EndTurn();
}

void Player::OnPutCardAway()
{
    // The others' copies of the card go with it, and only with the card of the turn being played.
    GameManager* match = Match();
    if (match && match->CurrentPlayer() == this && match->CurrentPhase == TurnPhase::CardDrawn && HasDrawnCardValue())
        DismissOpponentPopupClientRpc();
}

void Player::OnSetPlayerName(const QString& name)
{
    playerName = net::FixedString128(name.trimmed().isEmpty() ? QStringLiteral("Player") : name);
}

void Player::OnSetPlayerGuid(const QString& guid)
{
    // The identifier stays with the host, and is not replicated: a peer that could read it could claim this seat.
    if (guid.isEmpty())
        return;
    if (GameManager* match = Match()) {
        match->CheckPlayerReconnection(this, guid);
        match->RegisterPlayerGuid(this, guid);
    }
}

void Player::OnRequestUIRefresh()
{
    if (GameManager* match = Match()) {
        match->RefreshOthersBooksFor(this);
        match->RefreshTurnOverlayFor(this);
        match->RefreshLeaderboardFor(this);
    }
}

bool Player::IsFromHostsOwnClient() const
{
    const net::NetworkManager* manager = Manager();
    return manager && manager->IsHost() && RpcSender() == manager->LocalClientId();
}

void Player::OnRequestReturnToMenu()
{
    // Only the host ends or restarts everybody's match.
    if (GameManager* match = Match(); match && IsFromHostsOwnClient())
        match->RequestReturnToMenu();
}

void Player::OnRequestRestart()
{
    if (GameManager* match = Match(); match && IsFromHostsOwnClient())
        match->RequestRestart();
}

void Player::OnRequestDisconnect()
{
    if (GameManager* match = Match())
        match->HandlePlayerServerDespawn(this, OwnerClientId());
}

void Player::OnUpdateTotalEquity(std::int32_t value)
{
    TrySetTotalEquity(value);
}

void Player::OnReportBankruptcy()
{
    if (GameManager* match = Match(); match && !IsEliminatedValue() && !IsInTutorial)
        match->EliminateFromClient(this);
}

bool Player::IsStoryCardOfThisTurn() const
{
    const BaseCard* card = _storyRunner->IsActive() ? _storyRunner->GetCurrentCard() : nullptr;
    return card && !LastDrawnCardId.isEmpty() && card->cardId() == LastDrawnCardId;
}

void Player::OnConfirmStoryCard()
{
    // Only the story card dealt in this turn moves its story, and only before the turn ends.
    if (GameManager* match = Match(); match && match->CurrentPlayer() == this && IsStoryCardOfThisTurn())
        match->HandleCardConfirmed();
}

void Player::OnSelectStoryChoice(bool yes)
{
    GameManager* match = Match();
    if (match && match->CurrentPlayer() == this && _storyRunner->IsActive() && !_storyRunner->IsFinished() &&
        dynamic_cast<const ChoiceCard*>(_storyRunner->GetCurrentCard()) && IsStoryCardOfThisTurn())
        match->HandleChoiceSelected(yes);
}

void Player::OnBroadcastChoiceOutcome(const QString& outcomeDescription, bool choseYes, const Ints& categories,
                                      const Labels& labels, const Ints& values, const Ints& groups)
{
    // One answer to each choice dealt, and a transaction list that every receiver can read, is all the host relays.
    if (!_choiceAwaitingAnswer || !FromWire(categories, labels, values, groups))
        return;
    _choiceAwaitingAnswer = nullptr;
    BroadcastChoiceOutcomeClientRpc(outcomeDescription, choseYes, categories, labels, values, groups);
}

void Player::CloseYearOfGoneOwner()
{
    const PlayerView* view = OwnView(Match());
    if (!view)
        return;
    int cash = 0;
    int result = 0;
    int equity = 0;
    for (const ResolvedTransaction& line : view->OpponentAccounts(OwnerClientId())) {
        if (line.category == AccountCategory::Cash)
            cash = Money::Add(cash, line.amount);
        if (line.group == AccountGroup::Revenue || line.group == AccountGroup::Equity)
            equity = Money::Add(equity, line.amount);
        if (line.group == AccountGroup::Revenue)
            result = Money::Add(result, line.amount);
        if (line.group == AccountGroup::Expenses) {
            equity = Money::Subtract(equity, line.amount);
            result = Money::Subtract(result, line.amount);
        }
    }
    const int interest = OverdraftInterest(cash);
    OnBroadcastAccumulatedProfit(Money::Subtract(result, interest), Money::Subtract(equity, interest));
}

void Player::OnBroadcastAccumulatedProfit(std::int32_t accumulatedProfit, std::int32_t totalEquity)
{
    TrySetTotalEquity(totalEquity);
    if (GameManager* match = Match())
        match->OnYearReported(this);
    const net::NetworkManager* manager = Manager();
    if (!manager)
        return;
    for (const net::ClientId client : manager->ConnectedClientsIds()) {
        if (client != OwnerClientId())
            BroadcastAccumulatedProfitClientRpc.SendTo({client}, accumulatedProfit);
    }
}

void Player::OnSetAvatarIndex(std::int32_t index)
{
    AvatarIndex = index;
}

} // namespace brimlet
