// The end of a year, bankruptcy, and the end of the match with its winner.

#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "platform/engine/Waits.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/save/SaveGameManager.h"

#include <algorithm>

namespace brimlet {

// The order differs by mode. Online the host moves the year on at once and notes that the player's
// closing is still due, while the owner's device runs the evaluation. Alone the evaluation runs
// here with the old year still standing.
void GameManager::TriggerCardLimitEvaluation(Player* player)
{
    CurrentPhase = TurnPhase::CardDrawn;
    // Read before AdvanceYear() changes the round. With MaxDeckRounds() at 3, round 1 is not
    // final; read after the advance, it would be 2 and pass as the last year.
    const bool final = player->DeckRoundValue() + 1 >= player->MaxDeckRounds();
    // Alone the year moves on with its closing, so that a game left in between closes that year once when resumed.
    if (!_isOffline) {
        AdvanceYear(player);
        // A player is listed once at most, however many closings are outstanding, so a single
        // report clears it.
        if (std::ranges::none_of(_yearReportsDue, [player](const QPointer<Player>& each) { return each == player; }))
            _yearReportsDue.emplace_back(player);
    }
    // The year end takes the turn's draw. Set before the walk-through, which may end at once.
    player->SetHasDrawnCardValue(true);
    UpdateCardCounter(player, 0);
    if (_isOffline)
        player->RunYearEndEvaluation(final);
    else
        player->StartEvaluationClientRpc.SendTo(RpcTo(player->OwnerClientId()), final);
}

// After the last year the round and the card count stay as they are and only the finished flag is
// set, so DrawCardFor() has to test that flag before it looks at the count.
void GameManager::AdvanceYear(Player* player)
{
    if (!player)
        return;
    player->DepreciationDrawn = false;
    const int next = player->DeckRoundValue() + 1;
    if (next < player->MaxDeckRounds()) {
        player->SetDeckRoundValue(next);
        player->CarryFollowUpsIntoTheNextYear();
        player->SetNormalCardsDrawnValue(0);
    } else {
        player->SetIsFinishedByCardLimitValue(true);
    }
}

// A null player scores 0. Alone the score comes straight from the books; online the host has no
// books for its guests, so it uses the net value for everyone.
int GameManager::GetScore(const Player* player) const
{
    if (!player)
        return 0;
    return _isOffline ? player->TotalEquity() : player->TotalEquityNetValue();
}

bool GameManager::TryEliminatePlayer(Player* player)
{
    // Online the books are on their owner's device, which checks them after each of its cards and after a closing.
    if (!_isOffline)
        return false;
    if (!player || GameEnded || player->IsEliminatedValue() || player->IsInTutorial || !player->Finance())
        return false;
    const PlayerFinanceManager& books = *player->Finance();
    // Both limits are inclusive. With a limit of -20000, cash of -20000 and equity of 0 still
    // survive; cash of -20001 or equity of -1 ends the game.
    if (books.Cash() >= cashOverdraftLimit && books.TotalEquity() >= 0)
        return false;
    player->SetIsEliminatedValue(true);
    if (_isOffline) {
        // Frozen first, so that nothing the walk-through sets off can save the lost game.
        FreezeGame();
        player->RunLoseEvaluation(LocalizationManager::GetString(GameStrings::BankruptMessage));
    } else {
        player->ShowLoseUIClientRpc.SendTo(RpcTo(player->OwnerClientId()));
    }
    if (player == _currentPlayer)
        AdvanceTurnToNextAlive();
    BroadcastLeaderboard();
    return true;
}

// Online bankruptcy comes in here, since TryEliminatePlayer() does nothing there. The eliminated
// flag makes a repeated report harmless, and it is set before CheckWinConditions(), which counts
// those alive to find a sole survivor.
void GameManager::EliminateFromClient(Player* player)
{
    if (!player || player->IsEliminatedValue() || player->IsInTutorial)
        return;
    player->SetIsEliminatedValue(true);
    player->ShowLoseUIClientRpc.SendTo(RpcTo(player->OwnerClientId()));
    if (player == _currentPlayer)
        AdvanceTurnToNextAlive();
    CheckWinConditions();
    BroadcastLeaderboard();
}

void GameManager::OnYearReported(Player* player)
{
    // Entries whose player object has been destroyed are dropped along with the reporting
    // player's.
    std::erase_if(_yearReportsDue, [player](const QPointer<Player>& each) { return !each || each == player; });
}

bool GameManager::AwaitsYearReports() const
{
    return std::ranges::any_of(_yearReportsDue, [](const QPointer<Player>& each) {
        // Someone who has left or been eliminated is not waited for, as their closing no longer
        // affects who wins.
        return each && !each->IsDestroyed() && !each->IsDisconnectedValue() && !each->IsEliminatedValue();
    });
}

// One drawn card can lead here twice, through CheckWinConditions() and
// CheckCardLimitEndCondition(). The judging flag lets only the first start the wait, and also
// makes DrawCardFor() refuse draws meanwhile.
void GameManager::EndMatchOnline(Player* onlyAlive)
{
    if (GameEnded || _isJudging)
        return;
    if (!AwaitsYearReports()) {
        FinishMatchOnline(onlyAlive);
        return;
    }
    // A closing that the owner is making now carries interest and the year's result: the ranking waits for it.
    _isJudging = true;
    StartRoutine(AwaitYearReportsThenFinish(onlyAlive));
}

Routine GameManager::AwaitYearReportsThenFinish(QPointer<Player> onlyAlive)
{
    // About 30 polls at most (3 seconds in steps of 0.1). The list is checked anew each time, so
    // the last report, or the departure of the last player awaited, ends the wait early.
    for (Seconds waited{}; waited < kYearReportWait && AwaitsYearReports(); waited += kYearReportPoll)
        co_await Wait(kYearReportPoll);
    _isJudging = false;
    if (!GameEnded)
        FinishMatchOnline(onlyAlive);
}

// Who is alive is read afresh, because players may have gone during the wait. An intended winner
// no longer among them gives way to the highest score, and with nobody left the match freezes
// without a winner.
void GameManager::FinishMatchOnline(Player* onlyAlive)
{
    const std::vector<Player*> alive = AlivePlayers();
    if (alive.empty()) {
        FreezeGame();
        return;
    }
    const bool stillAlone = onlyAlive && std::ranges::find(alive, onlyAlive) != alive.end();
    BroadcastWinner(stillAlone ? onlyAlive : HighestScoring(alive));
    FreezeGame();
    BroadcastLeaderboard();
}

// Reaching the target ends the game at once only when playing alone. Online it merely marks the
// player as finished and passes the turn on; the others play until all alive are finished or one
// remains.
void GameManager::CheckWinConditions()
{
    if (GameEnded || (_currentPlayer && _currentPlayer->IsInTutorial))
        return;
    if (_isOffline) {
        const std::vector<Player*> players = AllPlayers();
        Player* player = _currentPlayer ? _currentPlayer.data() : (players.empty() ? nullptr : players.front());
        if (player && GetScore(player) >= winConditionSingleplayer) {
            player->ShowWinUIForAll(player->DisplayName());
            FreezeGame();
        }
        return;
    }
    for (Player* player : AllPlayers()) {
        if (!player->IsEliminatedValue() && !player->IsFinishedByCardLimitValue() &&
            player->TotalEquityNetValue() >= winConditionMultiplayer) {
            player->SetIsFinishedByCardLimitValue(true);
            if (player == _currentPlayer) {
                StopTurnTimeout();
                AdvanceTurnToNextAlive();
            }
            // One player at most is marked per call. The flag excludes that player next time, so
            // another who has also reached the target is found by a later check.
            return;
        }
    }
    if (const std::vector<Player*> alive = AlivePlayers(); alive.size() == 1)
        EndMatchOnline(alive.front());
}

Player* GameManager::HighestScoring(const std::vector<Player*>& players) const
{
    Player* best = nullptr;
    for (Player* player : players) {
        // Strictly greater, so a tie goes to the earlier in turn order: scores of 500, 700 and 700
        // pick the second player. An empty list gives null.
        if (!best || GetScore(player) > GetScore(best))
            best = player;
    }
    return best;
}

// Alone, running out of cards or years counts as a win whatever the score. Online the highest
// score among those alive decides.
void GameManager::EvaluateWinnerNow_DeckEmpty()
{
    if (GameEnded || (_currentPlayer && _currentPlayer->IsInTutorial))
        return;
    if (_isOffline) {
        const std::vector<Player*> players = AllPlayers();
        if (Player* player = _currentPlayer ? _currentPlayer.data() : (players.empty() ? nullptr : players.front()))
            player->ShowWinUIForAll(player->DisplayName());
        FreezeGame();
        BroadcastLeaderboard();
        return;
    }
    EndMatchOnline(nullptr);
}

void GameManager::CheckCardLimitEndCondition()
{
    if (GameEnded || _isOffline)
        return;
    const std::vector<Player*> alive = AlivePlayers();
    // The empty case needs its own test: any_of is false for an empty list, which would otherwise
    // read as everyone having finished.
    if (alive.empty() || std::ranges::any_of(alive, [](const Player* p) { return !p->IsFinishedByCardLimitValue(); }))
        return;
    EndMatchOnline(nullptr);
}

void GameManager::BroadcastWinner(Player* winner)
{
    if (!winner)
        return;
    // Kept so that ShowEndTo() can show the result to someone who joins after the end.
    _winner = winner;
    const std::vector<Player*> ranked = Ranking();
    Player::Names names;
    Player::Ints scores;
    Player::Ints avatars;
    // The three lists run in parallel: one index means the same player in each.
    for (const Player* player : ranked) {
        names.push_back(player->playerName.Value());
        scores.push_back(GetScore(player));
        avatars.push_back(player->AvatarIndexValue());
    }
    for (Player* player : ranked)
        player->ShowWinUIForAllClientRpc(winner->playerName.Value(), names, scores, avatars);
}

void GameManager::ShowEndTo(Player* player)
{
    if (!player || !_winner || _isOffline)
        return;
    const std::vector<net::ClientId> to = RpcTo(player->OwnerClientId());
    player->SetDrawCardButtonClientRpc.SendTo(to, false);
    player->SetNextRoundButtonClientRpc.SendTo(to, false);
    Player::Names names;
    Player::Ints scores;
    Player::Ints avatars;
    // The ranking is built anew, so a latecomer sees the scores as they stand now.
    for (const Player* ranked : Ranking()) {
        names.push_back(ranked->playerName.Value());
        scores.push_back(GetScore(ranked));
        avatars.push_back(ranked->AvatarIndexValue());
    }
    player->ShowWinUIForAllClientRpc.SendTo(to, _winner->playerName.Value(), names, scores, avatars);
}

// GameEnded is what stops further draws, story steps and win checks. Alone the save goes too, so
// that a finished game cannot be resumed, except under a tutorial, where the saved game is a
// different one and must survive.
void GameManager::FreezeGame()
{
    GameEnded = true;
    for (Player* player : AllPlayers()) {
        if (PlayerView* view = player->View())
            view->FreezeButtons();
    }
    if (_isOffline && !_opensWithTutorial)
        if (const SaveFile* slot = SaveSlot())
            SaveGameManager::DeleteSave(*slot);
}

} // namespace brimlet
