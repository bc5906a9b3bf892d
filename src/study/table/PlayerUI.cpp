#include "study/table/PlayerUI.h"

#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/reporting/UsageEvent.h"
#include "foundation/ui/AvatarDatabase.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"
#include "platform/net/NetworkObject.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/ChoiceCard.h"
#include "study/evaluation/EvaluationWalkthrough.h"
#include "study/player/Player.h"
#include "study/table/AccountBoard.h"
#include "study/table/Bubble.h"
#include "study/table/CardPopup.h"
#include "study/table/EndScreens.h"
#include "study/table/TransactionEntry.h"

#include <QQuickItem>

namespace brimlet {

namespace {

constexpr auto CardsLeftFormat = "CardsLeftFormat";
constexpr int kFramesToFindAPlayer = 30;

} // namespace

PlayerUI::PlayerUI() : _closing(Component::Create<YearEndClosing>(this, *this))
{
    connect(&LocalizationManager::Instance(), &LocalizationManager::LocaleChanged, this, &PlayerUI::Changed);
}

PlayerUI::~PlayerUI()
{
    if (_localPlayer && _localPlayer->View() == this)
        _localPlayer->BindUI(nullptr);
}

void PlayerUI::OnCreate()
{
    BecomeInstance();
    _chart.InitChart();
}

void PlayerUI::OnStart()
{
    if (!_localPlayer)
        StartRoutine(BindWhenAPlayerAppears());
}

Routine PlayerUI::BindWhenAPlayerAppears()
{
    // The match controller may make its player in the same frame as the table, or in the next.
    for (int frame = 0; frame < kFramesToFindAPlayer && !_localPlayer; ++frame) {
        if (Player* player = FindPlayer()) {
            player->BindUI(this);
            co_return;
        }
        co_await NextFrame();
    }
}

Player* PlayerUI::FindPlayer() const
{
    QObject* root = Item();
    while (root && root->parent() && qobject_cast<QQuickItem*>(root->parent()))
        root = root->parent();
    for (Player* player : root ? root->findChildren<Player*>() : QList<Player*>()) {
        if (player->IsRelevantClient())
            return player;
    }
    return nullptr;
}

// The scene's controls.

void PlayerUI::OnDrawClicked()
{
    if (!_localPlayer) {
        Log::Error("❌ LocalPlayer not bound to UI");
        return;
    }
    SetDrawCardButton(false);
    _localPlayer->SafeRequestDrawCard();
}

void PlayerUI::OnNextRoundClicked()
{
    if (!_localPlayer)
        return;
    SetNextRoundButton(false);
    HideNoteBubble();
    _localPlayer->SafeRequestEndTurn();
}

void PlayerUI::OnCloseClicked()
{
    if (_popup)
        _popup->Hide();
    if (_board)
        _board->ResetFlowArrows();
    if (_localPlayer)
        _localPlayer->CloseCard();
    FlushQueuedBubble();
}

void PlayerUI::Answer(bool yes)
{
    if (!_localPlayer)
        return;
    SetChoiceButtons(false);
    _localPlayer->AnswerChoice(yes);
}

void PlayerUI::ShowHistory()
{
    if (_localPlayer)
        _history.Show(_localPlayer->StatementHistory());
}

void PlayerUI::HideHistory()
{
    _history.Hide();
}

void PlayerUI::HideNoteBubble()
{
    if (_noteBubble)
        _noteBubble->Hide();
}

// Binding and the player's face.

void PlayerUI::SetLocalPlayer(Player* player)
{
    // The match controller names the player again at every turn; only another player means another table.
    if (_localPlayer == player)
        return;
    _localPlayer = player;
    ResetUI();
    emit Changed();
}

void PlayerUI::ResetUI()
{
    if (_board)
        _board->ResetUI();
    if (_popup) {
        _popup->ResetPopup();
        _popup->Hide();
    }
    if (_endScreens)
        _endScreens->Hide();
    _playerName = LocalizationManager::GetString(GameStrings::DefaultPlayerName);
    _pendingBubble.reset();
}

void PlayerUI::ShowPlayerName(const QString& name)
{
    _playerName = name;
    emit Changed();
}

void PlayerUI::ShowAvatar(int avatarIndex)
{
    _avatar = AvatarDatabase::GetAvatar(avatarIndex);
    emit Changed();
}

FinanceDisplay* PlayerUI::BooksDisplay()
{
    return _board;
}

void PlayerUI::UpdateFinanceUI(const PlayerFinanceManager& books)
{
    if (_board)
        _board->UpdateFinanceUI(books);
}

void PlayerUI::AddStatement(const TransactionStatement& statement)
{
    (void)statement;
    if (!_localPlayer)
        return;
    _chart.AddLatestPoint(_localPlayer->StatementHistory());
    if (_history.IsOpen())
        _history.Update(_localPlayer->StatementHistory());
}

void PlayerUI::RenderStatementHistory(std::span<const TransactionStatement> history)
{
    const std::vector<TransactionStatement> statements(history.begin(), history.end());
    _chart.RebuildFromHistory(statements);
    _history.Update(statements);
}

// The turn.

void PlayerUI::SetDrawCardButton(bool interactable)
{
    _drawEnabled = interactable;
    emit Changed();
}

void PlayerUI::SetNextRoundButton(bool interactable)
{
    _nextRoundEnabled = interactable;
    emit Changed();
}

void PlayerUI::SetChoiceButtons(bool interactable)
{
    if (_popup)
        _popup->SetChoiceButtons(interactable);
}

void PlayerUI::UpdateCardCounter(int drawn, int maxPerYear)
{
    _cardsLeft = std::max(0, maxPerYear - drawn);
    emit Changed();
}

void PlayerUI::UpdateCurrentYear(int deckRound, int maxDeckRounds)
{
    (void)maxDeckRounds;
    _year = deckRound + 1;
    emit Changed();
}

QString PlayerUI::YearLabel() const
{
    return LocalizationManager::GetString(GameStrings::YearFormat, {_year});
}

QString PlayerUI::CardsLeftLabel() const
{
    return LocalizationManager::GetString(CardsLeftFormat, {_cardsLeft});
}

bool PlayerUI::NextRoundVisible() const
{
    // Alone the turn ends when the card is put away.
    return _localPlayer && !_localPlayer->IsOffline();
}

// The player's card.

void PlayerUI::ShowCardPopup(const BaseCard& card, std::span<const ResolvedTransaction> lines)
{
    HideNoteBubble();
    SetDrawCardButton(false);
    if (!_popup)
        return;
    _popup->ShowCard(card, lines, [this, isChoice = dynamic_cast<const ChoiceCard*>(&card) != nullptr] {
        if (_localPlayer && !isChoice)
            _localPlayer->RevealCard();
        if (_board)
            _board->ShowTransactionFlow(_popup->ShownLines());
    });
}

void PlayerUI::ShowRestoredCard(const BaseCard& card, std::span<const ResolvedTransaction> lines,
                                const QString& shownText)
{
    SetDrawCardButton(false);
    if (_popup)
        _popup->ShowRestoredCard(card, lines, shownText);
}

void PlayerUI::ShowChoiceOutcome(const ChoiceCard& card, const ChoiceOutcome& outcome,
                                 std::span<const ResolvedTransaction> lines)
{
    (void)card;
    if (!_popup)
        return;
    _popup->ShowChoiceOutcome(outcome, lines);
    if (_board)
        _board->ShowTransactionFlow(lines);
}

// Hints.

QVariantList PlayerUI::ArgumentsOf(BubbleMessageKey key, int argument)
{
    const bool hasArgument = key == BubbleMessageKey::InitialCards || key == BubbleMessageKey::FewCardsLeft;
    return hasArgument ? QVariantList{argument} : QVariantList{};
}

void PlayerUI::QueueBubble(BubbleMessageKey key, int argument)
{
    _pendingBubble = QueuedHint{key, ArgumentsOf(key, argument)};
}

void PlayerUI::ShowBubble(BubbleMessageKey key, int argument)
{
    ShowNoteBubble(key, ArgumentsOf(key, argument));
}

void PlayerUI::FlushQueuedBubble()
{
    if (const std::optional<QueuedHint> hint = std::exchange(_pendingBubble, std::nullopt))
        ShowNoteBubble(hint->key, hint->args);
}

void PlayerUI::ShowNoteBubble(BubbleMessageKey key, const QVariantList& args)
{
    if (_noteBubble)
        _noteBubble->Show(key, args);
}

// Walk-throughs and end screens.

bool PlayerUI::StartEvaluation(EvaluationKind kind, const QString& message)
{
    if (!_evaluation || !_localPlayer)
        return false;
    QPointer<Player> player = _localPlayer;
    if (kind == EvaluationKind::Loss) {
        _evaluation->StartLossEvaluation(message, [player] {
            if (player)
                player->FinishLoseEvaluation();
        });
    } else {
        _evaluation->StartEvaluation(kind == EvaluationKind::FinalYearEnd, message, [player] {
            if (player)
                player->FinishEvaluation();
        });
    }
    return true;
}

void PlayerUI::ShowLoseUI(const QString& message)
{
    RecordGameFinished(false);
    if (_endScreens)
        _endScreens->ShowLoss(message);
}

void PlayerUI::RecordGameFinished(bool won)
{
    GameFinishedEvent finished;
    finished.SetPlayTimeSeconds(SceneManager::Instance().TimeSinceSceneLoad());
    finished.SetWon(won);
    finished.SetCompleted(true);
    finished.Record();
}

void PlayerUI::ShowEvaluationUI(const QString& winnerName, std::span<const PlayerStanding> ranking)
{
    RecordGameFinished(true);
    if (!_endScreens)
        return;
    std::vector<RankingEntry> players;
    for (const PlayerStanding& standing : ranking)
        players.push_back({standing.name, standing.totalEquity, standing.avatarIndex});
    _endScreens->ShowWin(winnerName, std::move(players), _playerName);
}

void PlayerUI::FreezeButtons()
{
    SetDrawCardButton(false);
    SetNextRoundButton(false);
}

void PlayerUI::TidyForRestart()
{
    if (_popup)
        _popup->Hide();
    if (_endScreens)
        _endScreens->Hide();
    HideNoteBubble();
    SetDrawCardButton(true);
}

// The year-end closing.

bool PlayerUI::IsClosePending() const
{
    return _localPlayer && _localPlayer->IsYearClosePending();
}

ClosedYear PlayerUI::CloseYear()
{
    if (!_localPlayer)
        return {};
    const YearClosing closed = _localPlayer->CloseYear();
    return {closed.interest, closed.profit, closed.accumulatedProfit};
}

std::vector<ClosingTable::Row> PlayerUI::RowsOnScreen(AccountGroup group) const
{
    std::vector<Row> rows;
    if (_board) {
        for (const TransactionEntry* entry : _board->OrderedEntries(group))
            rows.push_back({entry->Category(), entry->CurrentValue()});
    }
    return rows;
}

TweenHandle PlayerUI::CountRowTo(AccountGroup group, AccountCategory category, int value, Seconds duration)
{
    TransactionEntry* entry = _board ? _board->EntryOf(group, category) : nullptr;
    return entry ? entry->AnimateTo(value, duration) : TweenHandle();
}

TweenHandle PlayerUI::RemoveRow(AccountGroup group, AccountCategory category)
{
    TransactionEntry* entry = _board ? _board->EntryOf(group, category) : nullptr;
    return entry ? entry->AnimateAndDestroy() : TweenHandle();
}

void PlayerUI::SettleAnimations()
{
    if (_board) {
        _board->CompleteFinanceAnimations();
        _board->ResetFlowArrows();
    }
}

void PlayerUI::ShowClosedBooks(int accumulatedProfit)
{
    if (!_board)
        return;
    _board->ClearGroup(AccountGroup::Revenue);
    _board->ClearGroup(AccountGroup::Expenses);
    _board->AddOrUpdateEntry(
        AccountCategory::AccumulatedProfit,
        LocalizationManager::GetString(GameStrings::CategoryPrefix + NameOf(AccountCategory::AccumulatedProfit)),
        accumulatedProfit, AccountGroup::Equity);
    if (PlayerFinanceManager* books = _localPlayer ? _localPlayer->Finance() : nullptr)
        _board->UpdateFinanceUI(*books);
}

} // namespace brimlet
