// Requests, card-limit warnings, reports to the host, and the walk-throughs of a year's end and of a loss.

#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"
#include "study/accounting/FinanceDisplay.h"
#include "study/accounting/Money.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/stories/StoryRunner.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace brimlet {

// Handles what a player asks of the match and what happens when a year or a game ends. Requests
// act directly on the match offline and go to the server online, where only the owner may send
// them. A year-end walk-through marks the year as pending, CloseYear closes the books once, and
// FinishEvaluation moves the match on. Without a view, or when the view declines, the same steps
// run straight through.
int Player::OverdraftInterest(int cash)
{
    // Widened to 64 bits before negating, because the lowest int has no positive counterpart; the
    // result is a whole amount, so cash of -100 costs 15, while -3 gives 0.45 and costs nothing.
    if (cash >= 0)
        return 0;
    // Single precision, as the rate is: the product of 50 lies just above 7.5 and rounds to 8.
    const auto overdraft = static_cast<float>(-static_cast<std::int64_t>(cash));
    // Volatile makes the product pass through a stored float, so that extra precision in a
    // register cannot change the rounding.
    volatile float interest = overdraft * 0.15F;
    return static_cast<int>(std::nearbyint(interest));
}

void Player::SafeRequestDrawCard()
{
    GameManager* match = Match();
    if (!match)
        return;
    if (!IsOffline()) {
        if (IsOwner())
            RequestDrawCardServerRpc();
        return;
    }
    if (HasDrawnCardValue())
        return;
    // The button is switched off before the draw, so that whatever the draw does to the buttons
    // comes last.
    SetDrawCardButton(false);
    match->DrawCardFor(this);
}

void Player::SafeRequestEndTurn()
{
    GameManager* match = Match();
    if (!match)
        return;
    if (!IsOffline()) {
        if (IsOwner())
            RequestEndTurnServerRpc();
        return;
    }
    // Offline the turn ends only for the player whose turn it is, and only after a card was drawn.
    if (match->CurrentPlayer() == this && HasDrawnCardValue())
        match->EndTurn();
}

void Player::SafeRequestStoryConfirm()
{
    SafeServerRequest([this] { Match()->HandleCardConfirmed(); }, [this] { ConfirmStoryCardServerRpc(); });
}

void Player::SafeRequestStoryChoice(bool yes)
{
    SafeServerRequest([this, yes] { Match()->HandleChoiceSelected(yes); },
                      [this, yes] { SelectStoryChoiceServerRpc(yes); });
}

void Player::SafeServerRequest(const std::function<void()>& offlineAction, const std::function<void()>& onlineAction)
{
    // Alone there is always a match: without one a player counts as online.
    if (IsOffline()) {
        if (offlineAction)
            offlineAction();
    } else if (onlineAction && IsOwner()) {
        onlineAction();
    }
}

// Compares with exact counts, so it should run once per counted card; a skipped count skips its
// warning.
void Player::CheckCardLimitWarnings()
{
    const int max = MaxNormalCardsPerPlayer();
    const int left = max - NormalCardsDrawnValue();
    const bool offline = IsOffline();
    // A tenth of the year's cards, rounded down: 2 left of 20, or 4 of 45. From 20 up this is at
    // least 2, so it never coincides with the last-card warning below.
    if (max >= 20 && left == max / 10) {
        if (!offline)
            ShowFewCardsWarningClientRpc(left);
        else if (_view)
            _view->QueueBubble(BubbleMessageKey::FewCardsLeft, left);
    }
    if (left == 1) {
        if (!offline)
            ShowCardLimitWarningClientRpc(1);
        else if (_view)
            _view->QueueBubble(BubbleMessageKey::LastCard, 1);
        return;
    }
    if (left == 0) {
        // Deck rounds count from 0: with 3 rounds, round 2 is the final one.
        const bool final = DeckRoundValue() + 1 >= MaxDeckRounds();
        if (!offline)
            ShowEvaluationBubbleClientRpc(final);
        else if (_view)
            _view->QueueBubble(final ? BubbleMessageKey::FinalEvaluation : BubbleMessageKey::EvaluationStart, 0);
    }
}

void Player::TrySetTotalEquity(int value)
{
    // A report too far from the last known value is dropped whole. The 64-bit difference cannot
    // overflow, even between int extremes.
    if (std::abs(static_cast<std::int64_t>(value) - TotalEquityNet.Value()) > MaxPlausibleEquityDeltaPerReport)
        return;
    // Compared before the assignment below, which would otherwise make the two values equal.
    const bool changed = TotalEquityNet.Value() != value;
    TotalEquityNet = value;
    GameManager* match = Match();
    if (!match)
        return;
    if (value < 0 && !IsEliminatedValue() && !IsInTutorial)
        match->EliminateFromClient(this);
    else if (changed)
        match->BroadcastLeaderboard(); // every table ranks the books as they now stand, not as they stood at the draw
}

void Player::CheckAndReportBankruptcy()
{
    const GameManager* match = Match();
    if (IsOffline() || !_finance || IsEliminatedValue() || IsInTutorial || !match)
        return;
    // Cash exactly at the limit is still allowed: with a limit of -100, -100 passes and -101 is
    // reported. Negative equity is enough by itself.
    if (_finance->Cash() < match->CashOverdraftLimit() || _finance->TotalEquity() < 0)
        ReportBankruptcyServerRpc();
}

QString Player::BuildEvaluationMessage() const
{
    // Equity of exactly 0 counts as a win, as does a player who has no books yet.
    if (_finance && _finance->TotalEquity() < 0) {
        const qint64 loss = -static_cast<qint64>(_finance->TotalEquity());
        return LocalizationManager::GetString(GameStrings::EvaluationLossMessageFormat, {QLocale().toString(loss)});
    }
    return LocalizationManager::GetString(GameStrings::EvaluationWinMessage);
}

void Player::RunYearEndEvaluation(bool final)
{
    // Set before the walk-through starts, because CloseYear does nothing unless a closing is
    // pending.
    _yearClosePending = true;
    const EvaluationKind kind = final ? EvaluationKind::FinalYearEnd : EvaluationKind::YearEnd;
    if (!_view || !_view->StartEvaluation(kind, BuildEvaluationMessage()))
        FinishEvaluation();
}

void Player::RunLoseEvaluation(const QString& loseUiMessage)
{
    // Stored first, as FinishLoseEvaluation reads it and may run before this method returns.
    _pendingLoseMessage = loseUiMessage;
    if (!_view || !_view->StartEvaluation(EvaluationKind::Loss, loseUiMessage))
        FinishLoseEvaluation();
}

YearClosing Player::CloseYear()
{
    // Several paths may ask for the closing, but only the first one after a year's end does the
    // work. Later calls get the figures of the last closing and change nothing.
    if (!std::exchange(_yearClosePending, false))
        return _lastClosing;
    PlayerFinanceManager& books = EnsureFinance();

    YearClosing closing;
    closing.interest = OverdraftInterest(books.Cash());
    // Interest is booked before the profit is taken, so it lowers this year's result. Cash of -100
    // becomes -115 and expenses rise by 15; interest that rounds to 0 leaves no entries.
    if (closing.interest >= 1) {
        books.ApplyTransaction(AccountCategory::Cash,
                               LocalizationManager::GetString(GameStrings::LabelOverdraftInterestPaid),
                               -closing.interest, AccountGroup::Assets);
        books.ApplyTransaction(AccountCategory::OperatingExpenses,
                               LocalizationManager::GetString(GameStrings::LabelOverdraftInterestExpense),
                               closing.interest, AccountGroup::Expenses);
    }
    books.ValidateDoubleEntry();

    // Must be read before revenue and expenses are reset. Revenue of 200 and expenses of 50 give
    // 150, which moves into equity; a loss is negative and lowers it.
    closing.profit = Money::Subtract(books.Revenue(), books.Expenses());
    books.SetRevenue(0);
    books.SetExpenses(0);
    books.SetEquity(Money::Add(books.Equity(), closing.profit));
    books.ClearIncomeAndExpenses();

    // Carries over from year to year: 120 from before and a loss of 20 now give 100.
    closing.accumulatedProfit = Money::Add(books.CategoryTotal(AccountCategory::AccumulatedProfit), closing.profit);
    books.SetCategoryTotal(AccountCategory::AccumulatedProfit, closing.accumulatedProfit);
    books.SetCategoryGroup(AccountCategory::AccumulatedProfit, AccountGroup::Equity);
    if (FinanceDisplay* display = books.UI()) {
        display->AddOrUpdateEntry(AccountCategory::AccumulatedProfit,
                                  LocalizationManager::GetString(QString(GameStrings::CategoryPrefix) +
                                                                 NameOf(AccountCategory::AccumulatedProfit)),
                                  closing.accumulatedProfit, AccountGroup::Equity);
    }
    books.ValidateDoubleEntry();
    if (_view)
        _view->ShowClosedBooks(closing.accumulatedProfit);

    if (!IsOffline() && IsOwner()) {
        // Sends this year's profit rather than the accumulated sum.
        BroadcastAccumulatedProfitServerRpc(closing.profit, books.TotalEquity());
        // The interest may have taken the cash past the limit.
        CheckAndReportBankruptcy();
    }
    // Offline the year advances here, after the books are closed; online this step is left out.
    if (IsOffline())
        if (GameManager* match = Match())
            match->AdvanceYear(this);
    _lastClosing = closing;
    return closing;
}

void Player::FinishEvaluation()
{
    // The year cannot be left with its books open.
    CloseYear();
    if (_view) {
        _view->SetDrawCardButton(!HasDrawnCardValue());
        if (!IsOffline())
            _view->SetNextRoundButton(HasDrawnCardValue());
        _view->UpdateCurrentYear(DeckRoundValue(), MaxDeckRounds());
    }
    GameManager* match = Match();
    // Online the turn is not moved on from here, and a finished match needs no further step.
    if (!IsOffline() || !match || match->GameEnded)
        return;
    // Closing may have charged interest, so elimination is checked before a win or the next turn.
    if (match->TryEliminatePlayer(this))
        return;
    if (IsFinishedByCardLimitValue()) {
        ShowWinUIForAll(DisplayName());
        match->FreezeGame();
    } else {
        match->EndTurn();
    }
}

void Player::FinishLoseEvaluation()
{
    ShowLoseUI(_pendingLoseMessage);
}

} // namespace brimlet
