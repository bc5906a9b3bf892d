// Card handling: a drawn card becomes lines, is shown, booked once and put away; statements and follow-ups.

#include "foundation/localization/TextLocalizers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/NeutralCard.h"
#include "study/cards/RandomCard.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/stories/StoryProgress.h"
#include "study/stories/StoryRunner.h"

#include <algorithm>

namespace brimlet {

namespace {

// Takes a drawn card from the draw to the books. HandleCard rolls a money card's lines and shows
// the card: offline directly, online through a client call that OnShowCardPopup receives.
// RevealCard or BookChoice then books it through BookAndRecord, and CloseCard or LetCardGo puts it
// away. These steps share _cardInPlay, _pendingTransactions and _cardSettled; the last is set
// before booking, so a repeated click or a late clean-up cannot book the same card twice.
// Follow-up cards wait in their own list, measured against the count of normal cards drawn.
std::optional<StatementEntry> EntryOf(std::span<const ResolvedTransaction> lines, std::size_t index)
{
    // A neutral card has no lines and an outcome may have just one, so a missing line is an
    // ordinary case that leaves its half of the statement empty.
    if (index >= lines.size())
        return std::nullopt;
    const ResolvedTransaction& line = lines[index];
    return StatementEntry{line.label, line.amount, line.category, line.group};
}

// What an answer without outcomes comes to. The card loader refuses such a card, but whatever else makes one, the
// table still shows an outcome and lets the turn go on.
const ChoiceOutcome kNothingComesOfIt;

} // namespace

// The card must be in play before ShowCardUI runs: with no view, an offline card is revealed
// inside that call, and RevealCard does nothing without a card in play. A preview is shown but
// never put in play, so nothing of it can be booked.
void Player::HandleCard(const BaseCard* baseCard, bool isPreview)
{
    if (!baseCard)
        return;
    LastDrawnCardId = baseCard->cardId();
    _consumedNormalCardThisCall = false;
    // Online the card is in play on its owner's device once the host's pop-up call has arrived there.
    if (IsOffline()) {
        _cardInPlay = isPreview ? nullptr : baseCard;
        _cardSettled = false;
    }
    // The host remembers an open choice so that AnswerChoiceLeftOpen can still answer it. Any
    // other card, or a preview, clears what was remembered before.
    if (!IsOffline() && IsServer())
        _choiceAwaitingAnswer = isPreview ? nullptr : dynamic_cast<const ChoiceCard*>(baseCard);
    if (dynamic_cast<const RandomCard*>(baseCard))
        PrepareRandomCard(*baseCard);
    ShowCardUI(*baseCard);
    _consumedNormalCardThisCall = true;
    if (baseCard->followUpCard)
        ScheduleFollowUp(baseCard->followUpCard, baseCard->followUpMinDelay, baseCard->followUpMaxDelay);
}

// Callers must have checked that the card is a RandomCard, as the cast here is unchecked. One
// amount is rolled for the whole card and each line resolves from it, so the lines agree with one
// another.
void Player::PrepareRandomCard(const BaseCard& card)
{
    const auto& random = static_cast<const RandomCard&>(card);
    const int amount = random.GenerateRandomValue(Random::Shared());
    _pendingTransactions.clear();
    for (const CardTransaction& line : random.transactions)
        _pendingTransactions.push_back(line.Resolve(amount));
}

void Player::ShowCardUI(const BaseCard& card)
{
    if (IsOffline()) {
        if (_view)
            _view->ShowCardPopup(card, _pendingTransactions);
        else
            RevealCard();
        return;
    }
    const GameManager* match = Match();
    // Funding cards are found by address and sent by position: the third one travels as 2, any
    // other card as -1. OnShowCardPopup looks at the depreciation flag first, then at this index,
    // and only then at the id.
    const auto funding = std::ranges::find(initialFundingCards, &card);
    const int initialIndex =
        funding == initialFundingCards.end() ? -1 : static_cast<int>(funding - initialFundingCards.begin());
    const bool isDepreciation = match && match->DepreciationCard() == &card;
    const WireLines wire = ToWire(_pendingTransactions);
    ShowCardPopupClientRpc(card.cardId(), initialIndex, isDepreciation, wire.categories, wire.labels, wire.values,
                           wire.groups, match ? match->CurrentRound() : 0);
}

// Safe to call again: it returns when no card is in play or the card is already settled. A choice
// is refused too, since only an answer can settle it.
void Player::RevealCard()
{
    if (!_cardInPlay || _cardSettled || dynamic_cast<const ChoiceCard*>(_cardInPlay))
        return;
    _cardSettled = true;
    const QString shown = CardDescriptionLocalizer::Localize(_cardInPlay->description);
    const bool books = dynamic_cast<const RandomCard*>(_cardInPlay) != nullptr;
    // A neutral card passes no lines and does not touch the accounts, yet it still leaves a
    // statement with its text.
    BookAndRecord(books ? _pendingTransactions : Lines{}, shown, books);
    // A win shows on the card's face; a bankruptcy waits until the player has read the card and closed it.
    if (GameManager* match = Match(); match && IsOffline())
        match->CheckWinConditions();
}

const ChoiceOutcome* Player::AnswerChoice(bool yes)
{
    const auto* choice = dynamic_cast<const ChoiceCard*>(_cardInPlay);
    // Booking comes before the story moves on. A second click gets null from BookChoice, so it
    // cannot advance the story again.
    const ChoiceOutcome* outcome = BookChoice(yes);
    if (outcome && IsFromAStory(choice))
        SafeRequestStoryChoice(yes);
    return outcome;
}

const ChoiceOutcome* Player::BookChoice(bool yes)
{
    const auto* choice = dynamic_cast<const ChoiceCard*>(_cardInPlay);
    if (!choice || _cardSettled)
        return nullptr;
    const ChoiceOutcome* outcome = PickOutcome(yes ? choice->yesOutcomes : choice->noOutcomes);
    if (!outcome)
        return nullptr;
    // Set only once an outcome is certain; the returns above leave the choice open for another
    // answer.
    _cardSettled = true;
    _pendingTransactions.clear();
    for (const CardTransaction& line : outcome->transactions)
        _pendingTransactions.push_back(line.Resolve(outcome->amount));
    BookAndRecord(_pendingTransactions, CardDescriptionLocalizer::Localize(outcome->outcomeDescription),
                  !outcome->transactions.empty());
    // The owner's device picked the outcome and resolved its amounts, so it sends the finished
    // lines instead of letting others draw their own.
    if (!IsOffline() && IsOwner()) {
        const WireLines wire = ToWire(_pendingTransactions);
        BroadcastChoiceOutcomeServerRpc(outcome->outcomeDescription, yes, wire.categories, wire.labels, wire.values,
                                        wire.groups);
    }
    if (_view)
        _view->ShowChoiceOutcome(*choice, *outcome, _pendingTransactions);
    return outcome;
}

bool Player::IsFromAStory(const BaseCard* card) const
{
    // A story moves on only from the card that it gave. Its walk is held where the rules run; a guest knows only
    // that the card belongs to a story, and the host checks that it is the one of this turn.
    if (IsOffline() || IsServer())
        return _storyRunner->IsActive() && _storyRunner->GetCurrentCard() == card;
    const GameManager* match = Match();
    return match && IsStoryCard(match->AllStoryGraphs(), card);
}

void Player::BookAndRecord(const Lines& lines, const QString& shownText, bool book)
{
    PlayerFinanceManager& books = EnsureFinance();
    if (book && !lines.empty()) {
        for (const ResolvedTransaction& line : lines)
            books.ApplyTransaction(line);
        books.ValidateDoubleEntry();
    }
    // Both numbers are shown from 1: with an empty history in deck round 0 this is statement 1 of
    // year 1.
    TransactionStatement statement =
        GenerateStatement(static_cast<int>(_statementHistory.size()) + 1, DeckRoundValue() + 1, lines, shownText);
    // Read after the lines are applied, so the snapshot includes this card's effect.
    statement.EquitySnapshot = books.TotalEquity();
    _statementHistory.push_back(std::move(statement));
    if (_view) {
        _view->UpdateFinanceUI(books);
        _view->AddStatement(_statementHistory.back());
        _view->SetDrawCardButton(false);
    }
    if (book)
        ReportTotalEquity();
}

void Player::ReportTotalEquity()
{
    if (!IsOffline() && IsOwner() && _finance)
        UpdateTotalEquityServerRpc(_finance->TotalEquity());
}

void Player::SettleCard()
{
    RevealCard();
}

// Clears the table without ending the turn. An unrevealed money or neutral card is booked first,
// while an unanswered choice is dropped unbooked. The year closes last, so that the card's amounts
// still count in that year's profit.
void Player::LetCardGo()
{
    if (_cardInPlay) {
        SettleCard();
        _cardInPlay = nullptr;
        _cardSettled = false;
        _pendingTransactions.clear();
    }
    if (_yearClosePending)
        CloseYear();
}

void Player::CloseCard()
{
    GameManager* match = Match();
    if (!match || !_cardInPlay)
        return;
    // Catches a card closed before its face was turned up; for a card already revealed this does
    // nothing.
    SettleCard();
    if (!_cardSettled)
        return; // a choice must be answered first
    // Taken out of play before anything else is called, so a second CloseCard stops at the check
    // above.
    const BaseCard* card = std::exchange(_cardInPlay, nullptr);
    _pendingTransactions.clear();
    // While the offline match is still waiting for a draw, closing a card only puts it away and
    // must not end the turn.
    if (IsOffline() && match->CurrentPhase == TurnPhase::WaitingForDraw)
        return;
    // A story choice has already moved its story in AnswerChoice; confirming it here as well would
    // move it twice.
    if (!dynamic_cast<const ChoiceCard*>(card) && IsFromAStory(card))
        SafeRequestStoryConfirm();
    // Online the host keeps this flag; a guest's table only waits for it.
    if (IsOffline() || IsServer())
        SetHasDrawnCardValue(true);
    if (!IsOffline()) {
        if (IsOwner()) {
            ReportTotalEquity();
            CheckAndReportBankruptcy();
            PutCardAwayServerRpc();
        }
        SetNextRoundButton(true);
        return;
    }
    SetDrawCardButton(false);
    // Elimination is checked before winning. The win check may itself end the game, hence the
    // second look at GameEnded before the turn passes.
    if (match->TryEliminatePlayer(this) || match->GameEnded)
        return;
    match->CheckWinConditions();
    if (!match->GameEnded)
        match->EndTurn();
}

// Answers no for a player whose choice is still open. The host picks the outcome and broadcasts
// it, without applying the lines to any books here. The remembered choice is cleared first, so a
// second call finds nothing to answer.
void Player::AnswerChoiceLeftOpen()
{
    const ChoiceCard* choice = std::exchange(_choiceAwaitingAnswer, nullptr);
    const ChoiceOutcome* outcome = choice ? PickOutcome(choice->noOutcomes) : nullptr;
    if (!outcome || IsOffline() || !IsServer())
        return;
    Lines lines;
    for (const CardTransaction& line : outcome->transactions)
        lines.push_back(line.Resolve(outcome->amount));
    const WireLines wire = ToWire(lines);
    BroadcastChoiceOutcomeClientRpc(outcome->outcomeDescription, false, wire.categories, wire.labels, wire.values,
                                    wire.groups);
    // The story may move only while this player still holds the turn, as the request acts on the
    // match's current state.
    if (GameManager* match = Match(); match && match->CurrentPlayer() == this && IsFromAStory(choice))
        match->HandleChoiceSelected(false);
}

// Puts the card of an interrupted turn back on the table. An unsettled card starts over, with a
// money card rolling a new amount; a settled one is only shown again and nothing is booked.
void Player::ResumeCard(const BaseCard& card, bool settled)
{
    _cardInPlay = &card;
    _cardSettled = settled;
    _pendingTransactions.clear();
    if (!settled) {
        if (dynamic_cast<const RandomCard*>(&card))
            PrepareRandomCard(card);
        if (_view)
            _view->ShowCardPopup(card, _pendingTransactions);
        else
            RevealCard();
        return;
    }
    QString shown = CardDescriptionLocalizer::Localize(card.description);
    if (!_statementHistory.empty()) {
        const TransactionStatement& last = _statementHistory.back();
        // The played lines are read back from the last statement, because rolling again would show
        // amounts that differ from those booked.
        for (const auto& entry : {last.Top, last.Bottom}) {
            if (entry && !entry->IsEmpty())
                _pendingTransactions.push_back({entry->Category, entry->Label, entry->Group, entry->Value});
        }
        shown = last.Story;
    }
    if (_view)
        _view->ShowRestoredCard(card, _pendingTransactions, shown);
}

const ChoiceOutcome* Player::PickOutcome(std::span<const ChoiceOutcome> outcomes)
{
    if (outcomes.empty())
        return &kNothingComesOfIt;
    // Qualified because this method's own name hides the free function of the namespace.
    return brimlet::PickOutcome(outcomes, Random::Shared().Real(0, 1));
}

// Only the first two lines find a place in a statement, in the order in which the card lists them.
TransactionStatement Player::GenerateStatement(int round, int year, std::span<const ResolvedTransaction> transactions,
                                               const QString& story) const
{
    TransactionStatement statement;
    statement.RoundNumber = round;
    statement.Year = year;
    statement.Story = story;
    statement.Top = EntryOf(transactions, 0);
    statement.Bottom = EntryOf(transactions, 1);
    return statement;
}

void Player::ScheduleFollowUp(const BaseCard* card, int minDelay, int maxDelay)
{
    if (!card)
        return;
    // A range given the wrong way round means the same range.
    const int delay = Random::Shared().Between(std::min(minDelay, maxDelay), std::max(minDelay, maxDelay));
    // With 4 cards counted and a delay of 2 the card is due at 7; a delay of 0 makes it due at 5.
    _pendingFollowUps.push_back({card, NormalCardsDrawnValue() + 1 + delay});
}

// Rebases due counts for a counter that starts over, so it must run while the old count still
// stands. With 10 cards counted, a card due at 12 becomes due at 2, and an overdue one becomes 0,
// due at once.
void Player::CarryFollowUpsIntoTheNextYear()
{
    const int counted = NormalCardsDrawnValue();
    for (PendingFollowUpCard& followUp : _pendingFollowUps)
        followUp.dueAtCardCount = std::max(0, followUp.dueAtCardCount - counted);
}

const BaseCard* Player::PopDueFollowUp()
{
    const int drawn = NormalCardsDrawnValue();
    // The list is in order of scheduling, so the first due entry wins even if a later one was due
    // sooner. One card leaves per call; the others stay for the next.
    const auto due =
        std::ranges::find_if(_pendingFollowUps, [drawn](const auto& each) { return each.dueAtCardCount <= drawn; });
    if (due == _pendingFollowUps.end())
        return nullptr;
    const BaseCard* card = due->card;
    _pendingFollowUps.erase(due);
    return card;
}

// Four parallel arrays carry the lines: index i in each of them belongs to line i. FromWire relies
// on this.
Player::WireLines Player::ToWire(std::span<const ResolvedTransaction> lines)
{
    WireLines wire;
    for (const ResolvedTransaction& line : lines) {
        wire.categories.push_back(static_cast<int>(line.category));
        wire.labels.emplace_back(line.label);
        wire.values.push_back(line.amount);
        wire.groups.push_back(static_cast<int>(line.group));
    }
    return wire;
}

std::optional<Player::Lines> Player::FromWire(const Ints& categories, const Labels& labels, const Ints& values,
                                              const Ints& groups)
{
    const std::size_t count = categories.size();
    // Arrays of unequal length cannot be matched up, so the whole message is refused. Four empty
    // arrays are valid and give an empty list, as for a neutral card.
    if (labels.size() != count || values.size() != count || groups.size() != count)
        return std::nullopt;
    Lines lines;
    for (std::size_t i = 0; i < count; ++i) {
        const auto category = static_cast<AccountCategory>(categories[i]);
        const auto group = static_cast<AccountGroup>(groups[i]);
        // The cast accepts any integer, so a value without a name marks an unknown account. One
        // such line rejects them all, since booking part of a card would unbalance the books.
        if (NameOf(category).isEmpty() || NameOf(group).isEmpty())
            return std::nullopt;
        lines.push_back({category, labels[i].ToQString(), group, values[i]});
    }
    return lines;
}

void Player::OnShowCardPopup(const QString& cardId, std::int32_t initialIndex, bool isDepreciation,
                             const Ints& categories, const Labels& labels, const Ints& values, const Ints& groups,
                             std::int32_t)
{
    const std::optional<Lines> lines = FromWire(categories, labels, values, groups);
    if (!lines)
        return;
    const GameManager* match = Match();
    const BaseCard* card = nullptr;
    if (isDepreciation && match)
        card = match->DepreciationCard();
    else if (initialIndex >= 0 && initialIndex < static_cast<int>(initialFundingCards.size()))
        card = initialFundingCards[static_cast<std::size_t>(initialIndex)];
    else if (match)
        card = match->FindCardById(cardId);
    if (!card) {
        Log::Error("❌ Card not found: " + cardId);
        return;
    }
    if (IsRelevantClient()) {
        // What is still open of the last card, or of the year, is settled before the next card is taken.
        LetCardGo();
        // Must follow LetCardGo, which clears the pending lines. The amounts are those the host
        // rolled; nothing is rolled on this device.
        _pendingTransactions = *lines;
        _cardInPlay = card;
        _cardSettled = false;
        if (_view)
            _view->ShowCardPopup(*card, _pendingTransactions);
        return;
    }
    if (!match)
        return;
    // The card belongs to someone else, so it is shown as an opponent's through the view of the
    // player that this device owns.
    for (Player* own : match->AllPlayers()) {
        if (own->IsOwner() && own->View())
            own->View()->ShowOpponentCardPopup(*card, OwnerClientId(), *lines);
    }
}

} // namespace brimlet
