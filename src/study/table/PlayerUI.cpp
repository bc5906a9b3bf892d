#include "study/table/PlayerUI.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/reporting/UsageEvent.h"
#include "foundation/ui/AvatarDatabase.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Waits.h"
#include "platform/net/NetworkObject.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/ChoiceCard.h"
#include "study/evaluation/EvaluationManager.h"
#include "study/match/GameManager.h"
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
constexpr auto kPunch = "punch";
constexpr double kButtonPunch = -0.1;
constexpr Seconds kButtonPunchDuration = 0.15s;

/// The name that the player chose in the menu, before the bound player names itself.
QString SavedPlayerName()
{
    return Preferences::Instance().GetString(PlayerPrefsKeys::PlayerName,
                                             LocalizationManager::GetString(GameStrings::DefaultPlayerName));
}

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
    // The header's counter follows the year's end and the game's.
    if (_evaluation)
        connect(_evaluation, &Walkthrough::StateChanged, this, &PlayerUI::Changed);
    if (_endScreens)
        connect(_endScreens, &EndScreens::Changed, this, &PlayerUI::Changed);
    // A guest that leaves from the end screen tells the host first, so that its player counts as gone.
    if (_endScreens)
        connect(_endScreens, &EndScreens::LeavingAsGuest, this, [this] {
            if (_localPlayer && !_localPlayer->IsOffline() && _localPlayer->IsOwner())
                _localPlayer->RequestDisconnectServerRpc();
        });
    // Online the table shows this device's own player, whenever the host's spawn of it arrives.
    if (GameManager* match = GameManager::Instance(); match && !match->IsOffline()) {
        connect(match, &GameManager::PlayerSpawned, this, [this](Player* player) {
            if (!_localPlayer)
                BindIfOwn(player);
        });
        connect(match, &GameManager::PlayerReclaimed, this, &PlayerUI::BindIfOwn);
    }
    if (!_localPlayer)
        StartRoutine(BindWhenAPlayerAppears());
}

void PlayerUI::BindIfOwn(Player* player)
{
    if (player && player->IsOwner())
        player->BindUI(this);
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
        if (player->IsOffline() || (player->IsSpawned() && player->IsOwner()))
            return player;
    }
    return nullptr;
}

// The scene's controls.

void PlayerUI::OnDrawClicked()
{
    if (!_localPlayer) {
        Log::Error("❌ LocalPlayer not bound to UI");
    } else {
        SetDrawCardButton(false);
        _localPlayer->SafeRequestDrawCard();
        emit ControlUsed(QStringLiteral("draw"));
    }
    PunchButton(_drawCardButton);
}

void PlayerUI::OnNextRoundClicked()
{
    if (_localPlayer) {
        SetNextRoundButton(false);
        HideNoteBubble();
        _localPlayer->SafeRequestEndTurn();
        emit ControlUsed(QStringLiteral("endTurn"));
    }
    PunchButton(_nextRoundButton);
}

void PlayerUI::PunchButton(QQuickItem* button)
{
    if (!button || !button->property(kPunch).isValid())
        return;
    Tween::Kill(button);
    button->setProperty(kPunch, 1.0);
    Tween::Punch(button, kPunch, kButtonPunch, kButtonPunchDuration, 10, 1).Play(button);
}

void PlayerUI::ClosePopup()
{
    if (std::exchange(_isShowingOpponentCard, false)) {
        // Another player's card is only put away here; its turn is theirs.
        if (_popup)
            _popup->Hide();
        return;
    }
    if (_popup)
        _popup->Hide();
    if (_board)
        _board->ResetFlowArrows();
    if (_localPlayer)
        _localPlayer->CloseCard();
    FlushQueuedBubble();
    emit ControlUsed(QStringLiteral("closeCard"));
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
    if (!_localPlayer)
        return;
    _history.Show(_localPlayer->StatementHistory());
    emit ControlUsed(QStringLiteral("history"));
}

void PlayerUI::HideHistory()
{
    _history.Hide();
    emit ControlUsed(QStringLiteral("closeHistory"));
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
    // Online the host says whose turn it is once the table is bound.
    _isMyTurn = !player || player->IsOffline();
    ResetUI();
    emit Changed();
}

void PlayerUI::ResetUI()
{
    ResetOpponentState();
    if (_board)
        _board->ResetUI();
    if (_popup) {
        _popup->ResetPopup();
        _popup->Hide();
    }
    if (_endScreens)
        _endScreens->Hide();
    _playerName = SavedPlayerName();
    _pendingBubble.reset();
}

void PlayerUI::ShowPlayerName(const QString& name)
{
    // During another player's turn the bar names that player.
    if (_activeOpponentId != net::kNoClient)
        return;
    _playerName = name;
    emit Changed();
}

void PlayerUI::ShowAvatar(int avatarIndex)
{
    if (_activeOpponentId != net::kNoClient)
        return;
    _avatar = AvatarDatabase::GetAvatar(avatarIndex);
    emit Changed();
}

FinanceDisplay* PlayerUI::BooksDisplay()
{
    return _board;
}

void PlayerUI::UpdateFinanceUI(const PlayerFinanceManager& books)
{
    // While another player's books are on show, this device's own are counted again when its turn comes back.
    if (_board && !_board->IsShowingOpponent())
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

void PlayerUI::ShowCountersOf(const Player& player)
{
    if (&player == ShownPlayer())
        emit Changed();
}

const Player* PlayerUI::ShownPlayer() const
{
    if (!_localPlayer || _localPlayer->IsOffline())
        return nullptr;
    if (_activeOpponentId == net::kNoClient)
        return _localPlayer;
    const GameManager* match = GameManager::Instance();
    for (const Player* player : match ? match->AllPlayers() : std::vector<Player*>()) {
        if (player->GetNetworkObject() && player->OwnerClientId() == _activeOpponentId)
            return player;
    }
    return nullptr;
}

bool PlayerUI::IsClosingYear() const
{
    // Online the host moves a player on to the next year before its walk-through, and every table counts that year's
    // cards, which are all still to come; alone the year moves on only once its books are closed.
    return _localPlayer && _localPlayer->IsOffline() && _evaluation && _evaluation->IsActive() &&
           !_evaluation->IsLoss();
}

bool PlayerUI::CountsCards() const
{
    if (IsClosingYear() || (_endScreens && _endScreens->CurrentScreen() != EndScreens::Screen::None))
        return false;
    const Player* shown = ShownPlayer();
    if (!shown)
        shown = _localPlayer;
    return !shown || (!shown->IsFinishedByCardLimitValue() && !shown->IsEliminatedValue());
}

QString PlayerUI::YearLabel() const
{
    // Online every device counts a player's year as the host does.
    const Player* shown = ShownPlayer();
    return LocalizationManager::GetString(GameStrings::YearFormat, {shown ? shown->DeckRoundValue() + 1 : _year});
}

int PlayerUI::CardsLeft() const
{
    const Player* shown = ShownPlayer();
    return shown ? shown->CardsLeft() : _cardsLeft;
}

QString PlayerUI::CardsLeftLabel() const
{
    return CountsCards() ? LocalizationManager::GetString(CardsLeftFormat, {CardsLeft()}) : QString();
}

bool PlayerUI::NextRoundVisible() const
{
    // Alone the turn ends when the card is put away.
    return _localPlayer && (!_localPlayer->IsOffline() || _isNextRoundShownAlone);
}

void PlayerUI::ShowNextRoundButton(bool shown)
{
    _isNextRoundShownAlone = shown;
    emit Changed();
}

// The player's card.

void PlayerUI::ShowCardPopup(const BaseCard& card, std::span<const ResolvedTransaction> lines)
{
    _isShowingOpponentCard = false;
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
    // A loss walk-through that ends after the match's results must not cover them.
    if (_endScreens && _endScreens->CurrentScreen() == EndScreens::Screen::Win)
        return;
    GameFinishedEvent::Record(false, true);
    if (_endScreens)
        _endScreens->ShowLoss(message);
}

void PlayerUI::ShowEvaluationUI(const QString& winnerName, std::span<const PlayerStanding> ranking)
{
    GameFinishedEvent::Record(true, true);
    // The results replace whatever walk-through is on screen; books that wait for their closing are closed first.
    if (_localPlayer && !_localPlayer->IsOffline()) {
        _closing->Stop();
        _localPlayer->LetCardGo();
        if (_evaluation)
            _evaluation->Dismiss();
        // Behind the results lie this player's own books, under its own name, whoever played last.
        _activeOpponentId = net::kNoClient;
        ShowOwnFace();
        SwitchToOwnView();
        FreezeButtons();
        emit Changed();
    }
    if (!_endScreens)
        return;
    std::vector<RankingEntry> players;
    for (const PlayerStanding& standing : ranking)
        players.push_back({standing.name, standing.totalEquity, standing.avatarIndex});
    _endScreens->ShowWin(winnerName, std::move(players), _localPlayer ? _localPlayer->DisplayName() : _playerName);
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
        UpdateFinanceUI(*books);
}

// Online: whose turn it is, and the other players' books.

void PlayerUI::ShowTurnOverlay(bool isMyTurn, const QString& name, int avatarIndex, net::ClientId clientId)
{
    _isMyTurn = isMyTurn;
    if (isMyTurn || name.isEmpty()) {
        _turnOverlayVisible = false;
        if (_turnCaption)
            _turnCaption->HideAll();
        if (isMyTurn && !name.isEmpty() && _localPlayer && !_localPlayer->IsOffline())
            AudioManager::PlayOneShot(AudioClip(_myTurnClip));
        if (_localPlayer)
            UpdateCurrentYear(_localPlayer->DeckRoundValue(), _localPlayer->MaxDeckRounds());
        _activeOpponentId = net::kNoClient;
        ShowOwnFace();
        SwitchToOwnView();
        emit Changed();
        return;
    }
    // This device's card of the turn that has just ended goes, booked once if its face had not turned up yet, and so
    // does a year-end walk-through that the turn ran out on: its year is closed, and it must not explain another
    // player's books. On the host the end of the turn has let the card go already, but the card is still on show.
    if (_localPlayer && _localPlayer->CardInPlay())
        _localPlayer->LetCardGo();
    if (_popup && _popup->IsShowing() && !_isShowingOpponentCard) {
        _popup->ThrowAway();
        if (_board)
            _board->ResetFlowArrows();
    }
    EndYearEndWalkthrough();
    _playerName = name;
    if (const QUrl avatar = AvatarDatabase::GetAvatar(avatarIndex); !avatar.isEmpty())
        _avatar = avatar;
    const bool isAnotherOpponent = _activeOpponentId != clientId;
    _activeOpponentId = clientId;
    if (isAnotherOpponent && IsWatchingOpponent())
        RebuildOpponentGrid();
    else
        SwitchToOpponentView();
    _turnOverlayVisible = true;
    if (_turnCaption)
        _turnCaption->PlayTurnAnim(name);
    emit Changed();
}

void PlayerUI::ShowOwnFace()
{
    if (!_localPlayer)
        return;
    QString name = _localPlayer->DisplayName();
    if (name.trimmed().isEmpty())
        name = SavedPlayerName();
    _playerName = name;
    _localPlayer->ApplyAvatarToUI(Preferences::Instance().GetInt(PlayerPrefsKeys::SelectedCharacter, 0));
}

void PlayerUI::SwitchToOpponentView()
{
    if (IsWatchingOpponent())
        return;
    SetDrawCardButton(false);
    SetNextRoundButton(false);
    RebuildOpponentGrid();
    emit Changed();
}

void PlayerUI::SwitchToOwnView()
{
    if (!IsWatchingOpponent())
        return;
    if (_board)
        _board->ShowOwnBooks();
    if (_localPlayer) {
        SetDrawCardButton(!_localPlayer->HasDrawnCardValue());
        SetNextRoundButton(_localPlayer->HasDrawnCardValue());
        if (const PlayerFinanceManager* books = _localPlayer->Finance(); books && _board)
            _board->UpdateFinanceUI(*books);
    }
}

void PlayerUI::RebuildOpponentGrid()
{
    if (_board && _activeOpponentId != net::kNoClient)
        _board->ShowOpponentBooks(_mirror.Of(_activeOpponentId), _mirror.TotalsOf(_activeOpponentId));
}

void PlayerUI::ShowLeaderboard(std::span<const LeaderboardEntry> entries, net::ClientId myClientId)
{
    if (!_leaderboard)
        return;
    std::vector<QString> names;
    std::vector<int> netWorths;
    std::vector<net::ClientId> owners;
    for (const LeaderboardEntry& entry : entries) {
        names.push_back(entry.name);
        netWorths.push_back(entry.totalEquity);
        owners.push_back(entry.ownerClientId);
    }
    _leaderboard->Render(std::span<const QString>(names), std::span<const int>(netWorths), myClientId,
                         std::span<const net::ClientId>(owners));
}

void PlayerUI::ShowOpponentCardPopup(const BaseCard& card, net::ClientId ownerClientId,
                                     std::span<const ResolvedTransaction> lines)
{
    // The lines go into the drawer's mirror at once, whatever becomes of the card on screen.
    _mirror.Accumulate(ownerClientId, lines);
    _isShowingOpponentCard = true;
    if (!_popup) {
        RebuildOpponentGrid();
        return;
    }
    _popup->ShowOpponentCard(card, lines, [this, ownerClientId] {
        if (_board && _popup)
            _board->ShowTransactionFlow(_popup->ShownLines());
        if (ownerClientId == _activeOpponentId && IsWatchingOpponent())
            RebuildOpponentGrid();
    });
}

void PlayerUI::ShowOpponentChoiceOutcome(const QString& outcomeDescription, bool choseYes, net::ClientId ownerClientId,
                                         std::span<const ResolvedTransaction> lines)
{
    _mirror.Accumulate(ownerClientId, lines);
    if (!_isShowingOpponentCard || !_popup) {
        if (ownerClientId == _activeOpponentId && IsWatchingOpponent())
            RebuildOpponentGrid();
        return;
    }
    _popup->ShowOpponentOutcome(outcomeDescription, choseYes, lines, [this, ownerClientId] {
        if (_board && _popup)
            _board->ShowTransactionFlow(_popup->ShownLines());
        if (ownerClientId == _activeOpponentId && IsWatchingOpponent())
            RebuildOpponentGrid();
    });
}

void PlayerUI::EndYearEndWalkthrough()
{
    if (!_evaluation || !_evaluation->IsActive() || _evaluation->IsLoss())
        return;
    _closing->Stop();
    if (_localPlayer)
        _localPlayer->LetCardGo();
    _evaluation->Dismiss();
}

void PlayerUI::DismissOpponentPopup()
{
    if (!std::exchange(_isShowingOpponentCard, false))
        return;
    if (_popup)
        _popup->ThrowAway();
    // The card's arrows go with it.
    if (_board)
        _board->ResetFlowArrows();
}

void PlayerUI::ApplyOpponentAccumulatedProfit(net::ClientId ownerClientId, int profit)
{
    _mirror.CloseYear(ownerClientId, profit);
    if (ownerClientId == _activeOpponentId && IsWatchingOpponent())
        RebuildOpponentGrid();
}

std::vector<ResolvedTransaction> PlayerUI::OpponentAccounts(net::ClientId opponent) const
{
    return _mirror.AsLines(opponent);
}

void PlayerUI::ShowOpponentPresence(const QString& name, bool isBack)
{
    ToastManager::Show(LocalizationManager::GetString(
        isBack ? GameStrings::ToastPlayerBackFormat : GameStrings::ToastPlayerLeftFormat, {name}));
}

void PlayerUI::RestoreOpponentAccounts(net::ClientId opponent, std::span<const ResolvedTransaction> lines)
{
    _mirror.Forget(opponent);
    _mirror.Accumulate(opponent, lines);
    if (_activeOpponentId == opponent && IsWatchingOpponent())
        RebuildOpponentGrid();
}

void PlayerUI::FollowOpponent(net::ClientId previous, net::ClientId current)
{
    _mirror.Follow(previous, current);
    if (_activeOpponentId == previous)
        _activeOpponentId = current;
}

void PlayerUI::ResetOpponentState()
{
    _isShowingOpponentCard = false;
    _mirror.Clear();
    _activeOpponentId = net::kNoClient;
    _turnOverlayVisible = false;
    if (_board)
        _board->ShowOwnBooks();
}

} // namespace brimlet
