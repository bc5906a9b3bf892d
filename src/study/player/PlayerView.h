// What the rules ask of the Study table. Player and GameManager reach the screen through this alone, so a whole match
// runs without a window; the table implements it, and tests record it.
//
// The view never changes the books. It shows what it is told, and answers the player's clicks by calling Player:
// RevealCard when a drawn card's face turns up, AnswerChoice for yes or no, CloseCard when the card is put away,
// CloseYear from the closing step of the year-end walk-through, and FinishEvaluation or FinishLoseEvaluation when a
// walk-through ends. Every operation has a default that does nothing, so a view implements what it shows.

#pragma once

#include "platform/net/Wire.h"
#include "study/cards/CardTransaction.h"
#include "study/player/BubbleMessageKey.h"

#include <QString>

#include <span>
#include <vector>

namespace brimlet {

struct BaseCard;
struct ChoiceCard;
struct ChoiceOutcome;
struct TransactionStatement;
class FinanceDisplay;
class Player;
class PlayerFinanceManager;

/// One player of an end-of-game ranking, best first.
struct PlayerStanding {
    QString name;
    int totalEquity = 0;
    int avatarIndex = 0;
};

/// One row of the online leaderboard.
struct LeaderboardEntry {
    QString name;
    int totalEquity = 0;
    net::ClientId ownerClientId = 0;
};

/// What a walk-through shows at its last step and how it ends.
enum class EvaluationKind {
    YearEnd,      ///< a year is over; the closing is one of its steps
    FinalYearEnd, ///< the last year is over: the year end with the win layout
    Loss,         ///< bankrupt; no closing
};

class PlayerView {
public:
    virtual ~PlayerView() = default;

    // Binding and the player's own face.

    /// The view now shows `player`, and forgets whatever it showed before.
    virtual void SetLocalPlayer(Player* player) { (void)player; }
    virtual void ShowPlayerName(const QString& name) { (void)name; }
    /// An index into the avatar catalogue.
    virtual void ShowAvatar(int avatarIndex) { (void)avatarIndex; }
    /// Where the books report each account's new total, or null.
    virtual FinanceDisplay* BooksDisplay() { return nullptr; }
    /// Every total anew. After a resumed game or a closed year the rows are sent again through BooksDisplay() first;
    /// a closed year has no revenue or expense rows left.
    virtual void UpdateFinanceUI(const PlayerFinanceManager& books) { (void)books; }
    /// A played card left this statement at the end of the history: a row, and a point of the equity chart.
    virtual void AddStatement(const TransactionStatement& statement) { (void)statement; }
    /// The history anew (a resumed game); the equity chart follows it.
    virtual void RenderStatementHistory(std::span<const TransactionStatement> history) { (void)history; }

    // The turn.

    virtual void SetDrawCardButton(bool interactable) { (void)interactable; }
    virtual void SetNextRoundButton(bool interactable) { (void)interactable; }
    virtual void SetChoiceButtons(bool interactable) { (void)interactable; }
    virtual void UpdateCardCounter(int drawn, int maxPerYear) { (void)drawn, (void)maxPerYear; }
    /// `deckRound` counts from 0.
    virtual void UpdateCurrentYear(int deckRound, int maxDeckRounds) { (void)deckRound, (void)maxDeckRounds; }
    /// Online: `player`'s year or cards left have changed (Player::DeckRoundValue, Player::CardsLeft).
    virtual void ShowCountersOf(const Player& player) { (void)player; }

    // The player's own card.

    /// A card was drawn: slide it in and turn it over. At the half turn call Player::RevealCard, which books a money
    /// card and records a neutral one; then show the card's lines (Player::PendingTransactions), or for a choice
    /// offer yes and no. `lines` are the lines of a money card, known before it is booked.
    virtual void ShowCardPopup(const BaseCard& card, std::span<const ResolvedTransaction> lines)
    {
        (void)card, (void)lines;
    }
    /// A resumed game shows the card of the interrupted turn as it was when the player left: already played, with the
    /// lines and the text that its statement recorded. Closing it calls Player::CloseCard as usual.
    virtual void ShowRestoredCard(const BaseCard& card, std::span<const ResolvedTransaction> lines,
                                  const QString& shownText)
    {
        (void)card, (void)lines, (void)shownText;
    }
    /// A choice was answered and booked: turn the card over again to its outcome.
    virtual void ShowChoiceOutcome(const ChoiceCard& card, const ChoiceOutcome& outcome,
                                   std::span<const ResolvedTransaction> lines)
    {
        (void)card, (void)outcome, (void)lines;
    }

    // Hints.

    /// Shown when the card on screen is put away; a later one replaces an earlier one.
    virtual void QueueBubble(BubbleMessageKey key, int argument) { (void)key, (void)argument; }
    /// Shown at once.
    virtual void ShowBubble(BubbleMessageKey key, int argument) { (void)key, (void)argument; }

    // Walk-throughs and end screens.

    /// Runs the walk-through on the evaluation overlay, whose last step shows `message`. It ends by calling
    /// Player::FinishEvaluation (Player::FinishLoseEvaluation for a loss). A year-end walk-through calls
    /// Player::CloseYear at its closing step, shows the drain with the figures it returns, and cannot be left before
    /// that. Returns false when there is no walk-through to run; the rules then go on as if it had ended.
    virtual bool StartEvaluation(EvaluationKind kind, const QString& message)
    {
        (void)kind, (void)message;
        return false;
    }
    /// The year's books have closed, whichever way: at the walk-through's closing step, or as the turn or the match
    /// ended first. The year's revenue and expense rows go, the Accumulated Profit row shows `accumulatedProfit`, and
    /// the totals follow the books.
    virtual void ShowClosedBooks(int accumulatedProfit) { (void)accumulatedProfit; }
    virtual void ShowLoseUI(const QString& message) { (void)message; }
    /// The end screen with the winner's name. Alone the ranking holds the player alone, with its own name and avatar.
    virtual void ShowEvaluationUI(const QString& winnerName, std::span<const PlayerStanding> ranking)
    {
        (void)winnerName, (void)ranking;
    }
    /// The draw and next-round buttons stop answering: the match is over.
    virtual void FreezeButtons() {}

    // Online: the other players.

    virtual void ShowTurnOverlay(bool isMyTurn, const QString& name, int avatarIndex, net::ClientId clientId)
    {
        (void)isMyTurn, (void)name, (void)avatarIndex, (void)clientId;
    }
    virtual void ShowLeaderboard(std::span<const LeaderboardEntry> entries, net::ClientId myClientId)
    {
        (void)entries, (void)myClientId;
    }
    virtual void ShowOpponentCardPopup(const BaseCard& card, net::ClientId ownerClientId,
                                       std::span<const ResolvedTransaction> lines)
    {
        (void)card, (void)ownerClientId, (void)lines;
    }
    virtual void ShowOpponentChoiceOutcome(const QString& outcomeDescription, bool choseYes,
                                           net::ClientId ownerClientId, std::span<const ResolvedTransaction> lines)
    {
        (void)outcomeDescription, (void)choseYes, (void)ownerClientId, (void)lines;
    }
    virtual void DismissOpponentPopup() {}
    /// The turn of this device's player has ended: a year-end walk-through still up goes with it.
    virtual void EndYearEndWalkthrough() {}
    /// Another player has gone from the match (its device was lost or left it), or has come back to its seat.
    virtual void ShowOpponentPresence(const QString& name, bool isBack) { (void)name, (void)isBack; }
    /// The accounts that this device has mirrored of an opponent, as the lines that rebuild them from nothing.
    virtual std::vector<ResolvedTransaction> OpponentAccounts(net::ClientId opponent) const
    {
        (void)opponent;
        return {};
    }
    /// This device has come back into the match: an opponent's books as they stand, in place of what it had of them.
    virtual void RestoreOpponentAccounts(net::ClientId opponent, std::span<const ResolvedTransaction> lines)
    {
        (void)opponent, (void)lines;
    }
    /// An opponent has come back under another client id, and its mirror goes with it.
    virtual void FollowOpponent(net::ClientId previous, net::ClientId current) { (void)previous, (void)current; }
    virtual void ApplyOpponentAccumulatedProfit(net::ClientId ownerClientId, int profit)
    {
        (void)ownerClientId, (void)profit;
    }

    /// A restart on the host: pop-ups and overlays hidden, buttons answering again.
    virtual void TidyForRestart() {}
};

} // namespace brimlet
