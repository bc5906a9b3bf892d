// One participant of a Study match: the counters and flags that the rules read, the books, the story walk, the history
// of played cards, the card on show and the follow-ups still due. Online every peer holds a replica of every player;
// the host writes the replicated values and the owner sends requests. Alone the same object keeps local twins of the
// replicated values, and the accessors pick one or the other, so that the rules read and write through one interface.
//
// The rules reach the screen only through the PlayerView bound to the local player. The view answers with the card
// operations below (RevealCard, AnswerChoice, CloseCard, CloseYear, FinishEvaluation); whatever it does not call, the
// rules do themselves when no view is bound, so a whole match runs without one.

#pragma once

#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkVariable.h"
#include "platform/net/Rpc.h"
#include "study/accounting/TransactionStatement.h"
#include "study/cards/CardTransaction.h"
#include "study/stories/StoryProgress.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brimlet {

struct BaseCard;
struct ChoiceCard;
struct ChoiceOutcome;
class GameManager;
class PlayerFinanceManager;
class PlayerView;
class StoryRunner;

/// What a year-end closing did, for the view to show: the overdraft interest charged and the year's result carried
/// into equity (after the interest).
struct YearClosing {
    int interest = 0;
    int profit = 0;
    int accumulatedProfit = 0; ///< The sum of the results of every closed year.
};

class Player : public brimlet::net::NetworkBehaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Lines = std::vector<ResolvedTransaction>;

    struct PendingFollowUpCard {
        const BaseCard* card = nullptr;
        int dueAtCardCount = 0; ///< The count of this year's cards at which it becomes due.
    };

    /// The host ignores a report of total equity that differs from the last accepted one by more than this.
    static constexpr int MaxPlausibleEquityDeltaPerReport = 50000;

    /// The interest charged on a cash balance at a year's end: 15% of an overdraft, in single precision, rounded half
    /// to even. 0 for a balance that is not negative.
    static int OverdraftInterest(int cash);

    explicit Player(QObject* parent = nullptr);
    ~Player() override;

    QString TypeName() const override { return QStringLiteral("Player"); }

    // Accessors: the local twin alone, the replicated value online.

    bool IsOffline() const;
    /// The owner, and always alone.
    bool IsRelevantClient() const;

    int NormalCardsDrawnValue() const;
    void SetNormalCardsDrawnValue(int value);
    int DeckRoundValue() const;
    void SetDeckRoundValue(int value);
    bool IsFinishedByCardLimitValue() const;
    void SetIsFinishedByCardLimitValue(bool value);
    bool HasDrawnCardValue() const;
    void SetHasDrawnCardValue(bool value);
    bool IsEliminatedValue() const;
    void SetIsEliminatedValue(bool value);
    /// Always false alone, where setting it does nothing.
    bool IsDisconnectedValue() const;
    void SetIsDisconnectedValue(bool value);
    /// Alone the preferences' limits, read on first use.
    int MaxNormalCardsPerPlayer() const;
    int MaxDeckRounds() const;
    void InvalidateSettingsCache();
    QString DisplayName() const { return playerName.Value().ToQString(); }
    int AvatarIndexValue() const { return AvatarIndex.Value(); }
    int TotalEquityNetValue() const { return TotalEquityNet.Value(); }
    /// From the books; 0 while there are none.
    int TotalEquity() const;
    int TotalLE() const;
    bool HasInitialCardsRemaining() const { return InitialFundingStep < static_cast<int>(initialFundingCards.size()); }

    // Owned state.

    PlayerFinanceManager* Finance() const { return _finance.get(); }
    /// Makes the books when there are none yet.
    PlayerFinanceManager& EnsureFinance();
    StoryRunner& Story() const { return *_storyRunner; }
    PlayerView* View() const { return _view; }
    const Lines& PendingTransactions() const { return _pendingTransactions; }
    Lines& PendingTransactions() { return _pendingTransactions; }
    std::vector<TransactionStatement>& StatementHistory() { return _statementHistory; }
    const std::vector<TransactionStatement>& StatementHistory() const { return _statementHistory; }
    std::vector<PendingFollowUpCard>& PendingFollowUps() { return _pendingFollowUps; }
    const std::vector<PendingFollowUpCard>& PendingFollowUps() const { return _pendingFollowUps; }

    StorySet CompletedStories;
    StorySet DrawnUniqueCardIds;
    bool DepreciationDrawn = false;
    /// The funding cards that every game starts with, in the order they are dealt.
    std::vector<const BaseCard*> initialFundingCards;
    int InitialFundingStep = 0;
    bool IsInTutorial = false;
    /// The card drawn in this turn; empty once the turn has ended.
    QString LastDrawnCardId;

    // Identity and lifecycle.

    void SetPlayerNameSmart(const QString& name);
    void ApplyNameToObjects(const QString& name);
    void ApplyAvatarToUI(int avatarIndex);
    /// Alone, the avatar that the player chose, which the end screen and the saved game show.
    void SetLocalAvatar(int avatarIndex);
    int LocalAvatar() const { return _localAvatar; }
    /// Binds the view of this device, shows the player in it and, alone, resumes a saved game when one was asked for;
    /// a null view only lets the table go.
    void BindUI(PlayerView* view);
    void RestoreSavedState(const QString& name, int avatarIdx, int normalCardsDrawnVal, int deckRoundVal,
                           bool isFinishedByCardLimitVal, bool isEliminatedVal, int initialFundingStepVal,
                           std::vector<TransactionStatement> statements, const QString& lastDrawnCardIdVal);
    void StartTurn();
    void EndTurn();
    void StartNewRound();
    void ShowInitialBubble();
    /// The hint about the funding cards, at the start of a new game that is not a tutorial and where the settings
    /// allow it.
    void OfferInitialBubble();

    // Forwarders to the bound view.

    void SetDrawCardButton(bool interactable);
    void SetNextRoundButton(bool interactable);
    void ShowLoseUI(const QString& message);
    void UpdateCardCounterUI_Local(int drawn, int max);
    /// The end screen, with this player alone in the ranking.
    void ShowWinUIForAll(const QString& winnerName);

    // Card handling.

    /// Hands a drawn card to the player: records it, prepares a money card's lines, shows it, schedules its
    /// follow-up.
    void HandleCard(const BaseCard* baseCard, bool isPreview = false);
    bool TakeAndResetConsumedFlag() { return std::exchange(_consumedNormalCardThisCall, false); }
    /// The card of this turn that is on show; null when none.
    const BaseCard* CardInPlay() const { return _cardInPlay; }
    /// The cards left in this player's year as the host last counted them for it, on every device; before the first
    /// count, as its replicated counters have it.
    int CardsLeft() const;
    /// Whether the card in play has been booked or recorded.
    bool IsCardSettled() const { return _cardSettled; }
    /// The face of the card in play is shown: a money card is booked, a neutral card recorded. Once per card; a
    /// choice waits for AnswerChoice.
    void RevealCard();
    /// Answers the choice in play: picks the outcome, books its lines and records it; a story choice moves the story.
    /// Null when no unanswered choice is in play.
    const ChoiceOutcome* AnswerChoice(bool yes);
    /// The choice in play is answered without a word to its story: picks the outcome, books its lines, records it
    /// and sends it to the other tables. Null when no unanswered choice is in play.
    const ChoiceOutcome* BookChoice(bool yes);
    /// The played card is put away: a story card moves its story on; alone the turn ends, online the next-round
    /// button is offered.
    void CloseCard();
    /// Books what the card in play still owes, as if its face had been shown. A choice stays unanswered.
    void SettleCard();
    /// The turn has gone on without the card in play being put away: a money or neutral card is booked or recorded
    /// if it has not been, once; an unanswered choice can no longer be answered. A year whose books wait for their
    /// closing is closed.
    void LetCardGo();
    /// Puts a resumed turn's card back on show. A settled card shows what its statement recorded and is not booked
    /// again; an unsettled one is shown as when it was drawn, to be booked once.
    void ResumeCard(const BaseCard& card, bool settled);
    /// On the host, once the owner's client has gone: a choice dealt in this turn whose answer never arrived is
    /// answered no, as a turn that times out answers it, and its outcome goes to every table's mirror of this
    /// player's books, which are the books that the player gets back when it returns.
    void AnswerChoiceLeftOpen();

    /// Never null: an empty list comes to an outcome that books nothing.
    const ChoiceOutcome* PickOutcome(std::span<const ChoiceOutcome> outcomes);
    TransactionStatement GenerateStatement(int round, int year, std::span<const ResolvedTransaction> transactions,
                                           const QString& story) const;
    void ScheduleFollowUp(const BaseCard* card, int minDelay, int maxDelay);
    const BaseCard* PopDueFollowUp();
    /// At a year's end, before its counter restarts: each follow-up keeps the cards it still has to wait, counted
    /// into the new year, so that one due after the year's last card comes early in the next.
    void CarryFollowUpsIntoTheNextYear();

    // Reports, warnings and the year's end.

    void SafeRequestDrawCard();
    void SafeRequestEndTurn();
    void SafeRequestStoryConfirm();
    void SafeRequestStoryChoice(bool yes);
    void CheckCardLimitWarnings();
    void TrySetTotalEquity(int value);
    /// On the host, for an owner gone before it reported its year's closing: closes the year on every table's mirror
    /// of its books, interest and result as its own closing would have made them, so that it comes back to it closed.
    void CloseYearOfGoneOwner();
    void CheckAndReportBankruptcy();
    QString BuildEvaluationMessage() const;
    /// Starts the year-end walk-through, or, without one, closes the year and ends it at once.
    void RunYearEndEvaluation(bool final);
    void RunLoseEvaluation(const QString& loseUiMessage);
    /// Whether this year's books still wait for their closing.
    bool IsYearClosePending() const { return _yearClosePending; }
    /// Closes the year's books: overdraft interest, the result into equity and into the accumulated-profit account.
    /// Runs once a year; a second call returns what the first did.
    YearClosing CloseYear();
    /// The end of the year-end walk-through. Closes the year if that has not happened.
    void FinishEvaluation();
    void FinishLoseEvaluation();

    // The wire. Variables first, in the order that is their address; then the calls.

    net::NetworkVariable<std::int32_t> DeckRound{this, "DeckRound", 0};
    net::NetworkVariable<std::int32_t> MaxDeckRoundsNet{this, "MaxDeckRoundsNet", 3};
    net::NetworkVariable<std::int32_t> MaxNormalCardsPerPlayerNet{this, "MaxNormalCardsPerPlayerNet", 15};
    net::NetworkVariable<bool> HasDrawnCard{this, "HasDrawnCard", false};
    net::NetworkVariable<std::int32_t> NormalCardsDrawn{this, "NormalCardsDrawn", 0};
    net::NetworkVariable<bool> IsFinishedByCardLimit{this, "IsFinishedByCardLimit", false};
    net::NetworkVariable<bool> IsEliminated{this, "IsEliminated", false};
    net::NetworkVariable<bool> IsDisconnected{this, "IsDisconnected", false};
    net::NetworkVariable<std::int32_t> TotalEquityNet{this, "TotalEquityNet", 0};
    net::NetworkVariable<net::FixedString128> playerName{this, "playerName"};
    net::NetworkVariable<std::int32_t> AvatarIndex{this, "AvatarIndex", 0};
    net::NetworkVariable<net::FixedString64> PlayerGuid{this, "PlayerGuid"};

    using Ints = std::vector<std::int32_t>;
    using Labels = std::vector<net::FixedString64>;
    using Names = std::vector<net::FixedString128>;
    using ClientIds = std::vector<net::ClientId>;

    net::ClientRpc<bool> SetNextRoundButtonClientRpc{this, 3448789240, &Player::OnSetNextRoundButton};
    net::ClientRpc<bool> SetDrawCardButtonClientRpc{this, 1386969992, &Player::OnSetDrawCardButton};
    net::ClientRpc<> DisableChoiceButtonsClientRpc{this, 2546712785, &Player::OnDisableChoiceButtons};
    net::ClientRpc<std::int32_t, std::int32_t> UpdateCardCounterClientRpc{this, 3128903958,
                                                                          &Player::OnUpdateCardCounter};
    net::ClientRpc<> ShowLoseUIClientRpc{this, 3690992246, &Player::OnShowLoseUI};
    net::ClientRpc<net::FixedString128, Names, Ints, Ints> ShowWinUIForAllClientRpc{this, 732526432,
                                                                                    &Player::OnShowWinUIForAll};
    net::ClientRpc<bool> StartEvaluationClientRpc{this, 2319625110, &Player::OnStartEvaluation};
    net::ClientRpc<Names, Ints, ClientIds> ReceiveLeaderboardClientRpc{this, 110053980, &Player::OnReceiveLeaderboard};
    net::ClientRpc<net::ClientId, net::FixedString128, std::int32_t> UpdateTurnOverlayClientRpc{
        this, 3942142236, &Player::OnUpdateTurnOverlay};
    net::ClientRpc<Ints, Labels, Ints, Ints> ApplyTransactionsClientRpc{this, 3682881400, &Player::OnApplyTransactions};
    net::ClientRpc<std::int32_t> ShowCardLimitWarningClientRpc{this, 854759841, &Player::OnShowCardLimitWarning};
    net::ClientRpc<std::int32_t> ShowFewCardsWarningClientRpc{this, 4183649098, &Player::OnShowFewCardsWarning};
    net::ClientRpc<bool> ShowEvaluationBubbleClientRpc{this, 2004023120, &Player::OnShowEvaluationBubble};
    net::ClientRpc<QString> PlayStoryMusicClientRpc{this, 1613191789, &Player::OnPlayStoryMusic};
    net::ClientRpc<> RevertStoryMusicClientRpc{this, 2813887702, &Player::OnRevertStoryMusic};
    net::ClientRpc<> ReconnectClientRpc{this, 1873952283, &Player::OnReconnect};
    net::ClientRpc<QString, std::int32_t, bool, Ints, Labels, Ints, Ints, std::int32_t> ShowCardPopupClientRpc{
        this, 1912594930, &Player::OnShowCardPopup};
    net::ClientRpc<QString, bool, Ints, Labels, Ints, Ints> BroadcastChoiceOutcomeClientRpc{
        this, 1984079689, &Player::OnBroadcastChoiceOutcomeToClients};
    net::ClientRpc<> DismissOpponentPopupClientRpc{this, 3304583332, &Player::OnDismissOpponentPopup};
    net::ClientRpc<std::int32_t> BroadcastAccumulatedProfitClientRpc{this, 2356378894,
                                                                     &Player::OnAccumulatedProfitOfOpponent};

    net::ServerRpc<> RequestDrawCardServerRpc{this, 612185651, &Player::OnRequestDrawCard};
    net::ServerRpc<> RequestEndTurnServerRpc{this, 2980407120, &Player::OnRequestEndTurn};
    net::ServerRpc<QString> SetPlayerNameServerRpc{this, 3954899394, &Player::OnSetPlayerName};
    net::ServerRpc<QString> SetPlayerGuidServerRpc{this, 1242861142, &Player::OnSetPlayerGuid};
    net::ServerRpc<> RequestUIRefreshServerRpc{this, 3893885384, &Player::OnRequestUIRefresh};
    net::ServerRpc<> RequestReturnToMenuServerRpc{this, 2710962641, &Player::OnRequestReturnToMenu};
    net::ServerRpc<> RequestRestartServerRpc{this, 2983304810, &Player::OnRequestRestart};
    net::ServerRpc<> RequestDisconnectServerRpc{this, 2908784839, &Player::OnRequestDisconnect};
    net::ServerRpc<std::int32_t> UpdateTotalEquityServerRpc{this, 3897542893, &Player::OnUpdateTotalEquity};
    net::ServerRpc<> ReportBankruptcyServerRpc{this, 1206523302, &Player::OnReportBankruptcy};
    net::ServerRpc<> ConfirmStoryCardServerRpc{this, 4261494752, &Player::OnConfirmStoryCard};
    net::ServerRpc<bool> SelectStoryChoiceServerRpc{this, 1400180896, &Player::OnSelectStoryChoice};
    net::ServerRpc<QString, bool, Ints, Labels, Ints, Ints> BroadcastChoiceOutcomeServerRpc{
        this, 3727219572, &Player::OnBroadcastChoiceOutcome};
    net::ServerRpc<std::int32_t, std::int32_t> BroadcastAccumulatedProfitServerRpc{
        this, 2648853587, &Player::OnBroadcastAccumulatedProfit};
    net::ServerRpc<std::int32_t> SetAvatarIndexServerRpc{this, 1117815629, &Player::OnSetAvatarIndex};
    net::ServerRpc<> PutCardAwayServerRpc{this, 2205813347, &Player::OnPutCardAway};

    /// A transaction list as the four parallel arrays of the wire, and back. Labels longer than the wire allows are
    /// cut at a whole character.
    struct WireLines {
        Ints categories;
        Labels labels;
        Ints values;
        Ints groups;
    };
    static WireLines ToWire(std::span<const ResolvedTransaction> lines);
    /// Nothing when the arrays differ in length or a number names no account or group.
    static std::optional<Lines> FromWire(const Ints& categories, const Labels& labels, const Ints& values,
                                         const Ints& groups);

protected:
    void OnStart() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void OnNetworkSpawn() override;
    void OnOwnershipChanged(net::ClientId previous, net::ClientId current) override;

private:
    GameManager* Match() const;
    /// On the host: the server call being handled comes from the host's own client.
    bool IsFromHostsOwnClient() const;
    /// The story's current card is the card dealt to this player in this turn.
    bool IsStoryCardOfThisTurn() const;
    bool IsFromAStory(const BaseCard* card) const;
    /// Alone the offline action; online the online action, on the owner alone.
    void SafeServerRequest(const std::function<void()>& offlineAction, const std::function<void()>& onlineAction);
    void PrepareRandomCard(const BaseCard& card);
    void ShowCardUI(const BaseCard& card);
    /// Books `lines`, records a statement with `shownText`, tells the view and the host.
    void BookAndRecord(const Lines& lines, const QString& shownText, bool book);
    void ReportTotalEquity();
    void OnPlayerNameChanged(const net::FixedString128& previous, const net::FixedString128& current);
    void OnAvatarIndexChanged(std::int32_t previous, std::int32_t current);
    /// On the other peers: the player has gone from the match, or come back to its seat.
    void OnDisconnectedChanged(bool isDisconnected);

    void OnSetNextRoundButton(bool enabled);
    void OnSetDrawCardButton(bool enabled);
    void OnDisableChoiceButtons();
    void OnUpdateCardCounter(std::int32_t drawn, std::int32_t max);
    void OnShowLoseUI();
    void OnShowWinUIForAll(const net::FixedString128& winnerName, const Names& allNames, const Ints& allEquities,
                           const Ints& allAvatars);
    void OnStartEvaluation(bool showWinLayout);
    void OnReceiveLeaderboard(const Names& names, const Ints& netWorths, const ClientIds& ownerClientIds);
    void OnUpdateTurnOverlay(net::ClientId activePlayerClientId, const net::FixedString128& activePlayerName,
                             std::int32_t activeAvatarIndex);
    void OnApplyTransactions(const Ints& categories, const Labels& labels, const Ints& values, const Ints& groups);
    void OnShowCardLimitWarning(std::int32_t left);
    void OnShowFewCardsWarning(std::int32_t left);
    void OnShowEvaluationBubble(bool isFinal);
    void OnPlayStoryMusic(const QString& storyId);
    void OnRevertStoryMusic();
    void OnReconnect();
    void OnShowCardPopup(const QString& cardId, std::int32_t initialIndex, bool isDepreciation, const Ints& categories,
                         const Labels& labels, const Ints& values, const Ints& groups, std::int32_t currentRound);
    void OnBroadcastChoiceOutcomeToClients(const QString& outcomeDescription, bool choseYes, const Ints& categories,
                                           const Labels& labels, const Ints& values, const Ints& groups);
    void OnDismissOpponentPopup();
    void OnAccumulatedProfitOfOpponent(std::int32_t accumulatedProfit);

    void OnRequestDrawCard();
    void OnRequestEndTurn();
    void OnPutCardAway();
    /// This player's year or cards left have changed: the table of this device shows them if it shows this player.
    void ShowCountersChanged();
    void OnSetPlayerName(const QString& name);
    void OnSetPlayerGuid(const QString& guid);
    void OnRequestUIRefresh();
    void OnRequestReturnToMenu();
    void OnRequestRestart();
    void OnRequestDisconnect();
    void OnUpdateTotalEquity(std::int32_t value);
    void OnReportBankruptcy();
    void OnConfirmStoryCard();
    void OnSelectStoryChoice(bool yes);
    void OnBroadcastChoiceOutcome(const QString& outcomeDescription, bool choseYes, const Ints& categories,
                                  const Labels& labels, const Ints& values, const Ints& groups);
    void OnBroadcastAccumulatedProfit(std::int32_t accumulatedProfit, std::int32_t totalEquity);
    void OnSetAvatarIndex(std::int32_t index);

    int _normalCardsDrawnOffline = 0;
    int _deckRoundOffline = 0;
    bool _isFinishedByCardLimitOffline = false;
    bool _hasDrawnCardOffline = false;
    bool _isEliminatedOffline = false;

    QString _pendingLoseMessage;
    PlayerView* _view = nullptr;
    std::unique_ptr<StoryRunner> _storyRunner;
    std::unique_ptr<PlayerFinanceManager> _finance;
    bool _consumedNormalCardThisCall = false;
    Lines _pendingTransactions;
    mutable int _cachedMaxNormalCards = -1;
    mutable int _cachedMaxDeckRounds = -1;
    std::vector<TransactionStatement> _statementHistory;
    std::vector<PendingFollowUpCard> _pendingFollowUps;
    int _localAvatar = 0;

    const BaseCard* _cardInPlay = nullptr;
    /// On the host: the choice last dealt to this player, until its one answer arrives, in its turn or after it.
    const ChoiceCard* _choiceAwaitingAnswer = nullptr;
    bool _cardSettled = false;
    bool _yearClosePending = false;
    YearClosing _lastClosing;
    int _nameListener = 0;
    int _avatarListener = 0;
    int _presenceListener = 0;
    int _cardsPerYearListener = 0;
    int _yearListener = 0;
    int _cardsDrawnListener = 0;
    std::optional<std::pair<int, int>> _countedCards;
};

} // namespace brimlet
