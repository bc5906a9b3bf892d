// The Study table: the view of the local player's books, card and turn. It keeps its public operations and hands the
// work to one collaborator for each job: the account board, the card pop-up, the hint bubble, the year-end closing,
// the statement history and chart, the evaluation walk-through and the end screens. The rules reach it as the
// player's view; the scene's buttons reach it through its invokable operations.

#pragma once

#include "platform/engine/Singleton.h"
#include "study/evaluation/EvaluationManager.h"
#include "study/player/PlayerView.h"
#include "study/table/AccountBoard.h"
#include "study/table/Bubble.h"
#include "study/table/CardPopup.h"
#include "study/table/EndScreens.h"
#include "study/table/EquityLineChart.h"
#include "study/table/LeaderboardUI.h"
#include "study/table/OpponentMirror.h"
#include "study/table/StatementHistory.h"
#include "study/table/TurnOverlayUIAnimator.h"
#include "study/table/YearEndClosing.h"

#include <QUrl>
#include <QVariantList>

#include <optional>

namespace brimlet {

class PlayerUI : public brimlet::Component, public Singleton<PlayerUI>, public PlayerView, public ClosingTable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(brimlet::AccountBoard* board MEMBER _board)
    Q_PROPERTY(brimlet::CardPopup* popup MEMBER _popup)
    Q_PROPERTY(brimlet::Bubble* noteBubble MEMBER _noteBubble)
    Q_PROPERTY(brimlet::EvaluationManager* evaluation MEMBER _evaluation)
    Q_PROPERTY(brimlet::EndScreens* endScreens MEMBER _endScreens)
    Q_PROPERTY(brimlet::YearEndClosing* closing READ Closing CONSTANT)
    Q_PROPERTY(brimlet::StatementHistoryModel* history READ History CONSTANT)
    Q_PROPERTY(brimlet::EquityLineChart* chart READ Chart CONSTANT)
    Q_PROPERTY(bool isBound READ IsBound NOTIFY Changed)
    Q_PROPERTY(QString playerName MEMBER _playerName NOTIFY Changed)
    Q_PROPERTY(QUrl avatar MEMBER _avatar NOTIFY Changed)
    Q_PROPERTY(QString yearLabel READ YearLabel NOTIFY Changed)
    Q_PROPERTY(int cardsLeft READ CardsLeft NOTIFY Changed)
    Q_PROPERTY(QString cardsLeftLabel READ CardsLeftLabel NOTIFY Changed)
    Q_PROPERTY(bool drawEnabled READ DrawEnabled NOTIFY Changed)
    Q_PROPERTY(bool nextRoundEnabled READ NextRoundEnabled NOTIFY Changed)
    Q_PROPERTY(bool nextRoundVisible READ NextRoundVisible NOTIFY Changed)
    Q_PROPERTY(bool isWatchingOpponent READ IsWatchingOpponent NOTIFY Changed)
    Q_PROPERTY(bool turnOverlayVisible MEMBER _turnOverlayVisible NOTIFY Changed)
    Q_PROPERTY(brimlet::TurnOverlayUIAnimator* turnCaption MEMBER _turnCaption)
    Q_PROPERTY(QString myTurnClip MEMBER _myTurnClip)
    Q_PROPERTY(brimlet::LeaderboardUI* leaderboard MEMBER _leaderboard)
    Q_PROPERTY(QQuickItem* drawCardButton MEMBER _drawCardButton)
    Q_PROPERTY(QQuickItem* nextRoundButton MEMBER _nextRoundButton)

public:
    PlayerUI();
    ~PlayerUI() override;

    // The scene's controls.

    Q_INVOKABLE void OnDrawClicked();
    Q_INVOKABLE void OnNextRoundClicked();
    Q_INVOKABLE void ClosePopup();
    Q_INVOKABLE void OnChoiceYes() { Answer(true); }
    Q_INVOKABLE void OnChoiceNo() { Answer(false); }
    Q_INVOKABLE void ShowHistory();
    Q_INVOKABLE void HideHistory();
    Q_INVOKABLE void HideNoteBubble();
    Q_INVOKABLE bool BeginRevenueExpenseCloseSequence() { return _closing->Begin(); }

    // PlayerView.

    void SetLocalPlayer(Player* player) override;
    void ShowPlayerName(const QString& name) override;
    void ShowAvatar(int avatarIndex) override;
    FinanceDisplay* BooksDisplay() override;
    void UpdateFinanceUI(const PlayerFinanceManager& books) override;
    void AddStatement(const TransactionStatement& statement) override;
    void RenderStatementHistory(std::span<const TransactionStatement> history) override;
    void SetDrawCardButton(bool interactable) override;
    void SetNextRoundButton(bool interactable) override;
    void SetChoiceButtons(bool interactable) override;
    void UpdateCardCounter(int drawn, int maxPerYear) override;
    void UpdateCurrentYear(int deckRound, int maxDeckRounds) override;
    void ShowCountersOf(const Player& player) override;
    void ShowCardPopup(const BaseCard& card, std::span<const ResolvedTransaction> lines) override;
    void ShowRestoredCard(const BaseCard& card, std::span<const ResolvedTransaction> lines,
                          const QString& shownText) override;
    void ShowChoiceOutcome(const ChoiceCard& card, const ChoiceOutcome& outcome,
                           std::span<const ResolvedTransaction> lines) override;
    void QueueBubble(BubbleMessageKey key, int argument) override;
    void ShowBubble(BubbleMessageKey key, int argument) override;
    bool StartEvaluation(EvaluationKind kind, const QString& message) override;
    void ShowLoseUI(const QString& message) override;
    /// Both the rules' and the closing sequence's: the one operation shows the closed books for either.
    void ShowClosedBooks(int accumulatedProfit) override;
    void ShowEvaluationUI(const QString& winnerName, std::span<const PlayerStanding> ranking) override;
    void FreezeButtons() override;
    void TidyForRestart() override;
    void ShowTurnOverlay(bool isMyTurn, const QString& name, int avatarIndex, net::ClientId clientId) override;
    void ShowLeaderboard(std::span<const LeaderboardEntry> entries, net::ClientId myClientId) override;
    void ShowOpponentCardPopup(const BaseCard& card, net::ClientId ownerClientId,
                               std::span<const ResolvedTransaction> lines) override;
    void ShowOpponentChoiceOutcome(const QString& outcomeDescription, bool choseYes, net::ClientId ownerClientId,
                                   std::span<const ResolvedTransaction> lines) override;
    void DismissOpponentPopup() override;
    void EndYearEndWalkthrough() override;
    void ShowOpponentPresence(const QString& name, bool isBack) override;
    void RestoreOpponentAccounts(net::ClientId opponent, std::span<const ResolvedTransaction> lines) override;
    void ApplyOpponentAccumulatedProfit(net::ClientId ownerClientId, int profit) override;
    std::vector<ResolvedTransaction> OpponentAccounts(net::ClientId opponent) const override;
    void FollowOpponent(net::ClientId previous, net::ClientId current) override;

    // ClosingTable.

    bool IsClosePending() const override;
    ClosedYear CloseYear() override;
    std::vector<Row> RowsOnScreen(AccountGroup group) const override;
    TweenHandle CountRowTo(AccountGroup group, AccountCategory category, int value, Seconds duration) override;
    TweenHandle RemoveRow(AccountGroup group, AccountCategory category) override;
    void SettleAnimations() override;

    /// Shows the hint that waits for the card on screen to be put away.
    void FlushQueuedBubble();

    Player* LocalPlayer() const { return _localPlayer; }
    YearEndClosing* Closing() const { return _closing; }
    StatementHistoryModel* History() { return &_history; }
    EquityLineChart* Chart() { return &_chart; }
    bool IsBound() const { return _localPlayer != nullptr; }
    QString YearLabel() const;
    /// Empty while no card of the year is still to come: over its closing, once the player is out or finished, and
    /// behind the end of the game.
    QString CardsLeftLabel() const;
    int CardsLeft() const;
    /// The turn's buttons answer only on the device whose player has the turn.
    bool DrawEnabled() const { return _drawEnabled && _isMyTurn; }
    bool NextRoundEnabled() const { return _nextRoundEnabled && _isMyTurn; }
    bool NextRoundVisible() const;
    bool IsWatchingOpponent() const { return _board && _board->IsShowingOpponent(); }
    const OpponentMirror& Mirror() const { return _mirror; }
    const AccountBoard* Board() const { return _board; }
    const EvaluationManager* Evaluation() const { return _evaluation; }
    net::ClientId ActiveOpponent() const { return _activeOpponentId; }

    /// The End Turn button shows alone too, as a tutorial shows it.
    void ShowNextRoundButton(bool shown);

signals:
    void Changed();
    /// One of the table's controls has done its work: "draw", "closeCard", "history", "closeHistory" or "endTurn".
    void ControlUsed(const QString& control);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct QueuedHint {
        BubbleMessageKey key;
        QVariantList args;
    };

    Routine BindWhenAPlayerAppears();
    Player* FindPlayer() const;
    void Answer(bool yes);
    void ResetUI();
    void ResetOpponentState();
    void SwitchToOpponentView();
    void SwitchToOwnView();
    void RebuildOpponentGrid();
    void ShowOwnFace();
    /// The year-end walk-through of a game alone is on screen, over a year that has no cards left.
    bool IsClosingYear() const;
    bool CountsCards() const;
    /// Online, the player whose books, name and counters the table shows: its own, or the opponent whose turn it is.
    const Player* ShownPlayer() const;
    void BindIfOwn(Player* player);
    void ShowNoteBubble(BubbleMessageKey key, const QVariantList& args);
    static QVariantList ArgumentsOf(BubbleMessageKey key, int argument);
    /// A turn button gives a little under the finger; the scene scales it by its `punch`.
    static void PunchButton(QQuickItem* button);

    QPointer<AccountBoard> _board;
    QPointer<CardPopup> _popup;
    QPointer<Bubble> _noteBubble;
    QPointer<EvaluationManager> _evaluation;
    QPointer<EndScreens> _endScreens;
    YearEndClosing* _closing;
    StatementHistoryModel _history;
    EquityLineChart _chart;

    QPointer<Player> _localPlayer;
    QString _playerName;
    QUrl _avatar;
    int _year = 1;
    int _cardsLeft = 0;
    bool _drawEnabled = true;
    bool _nextRoundEnabled = false;
    bool _isMyTurn = true;
    bool _isNextRoundShownAlone = false;
    std::optional<QueuedHint> _pendingBubble;

    OpponentMirror _mirror;
    net::ClientId _activeOpponentId = net::kNoClient;
    bool _isShowingOpponentCard = false;
    bool _turnOverlayVisible = false;
    QPointer<TurnOverlayUIAnimator> _turnCaption;
    QString _myTurnClip;
    QPointer<LeaderboardUI> _leaderboard;
    QPointer<QQuickItem> _drawCardButton;
    QPointer<QQuickItem> _nextRoundButton;
};

} // namespace brimlet
