// What the driver reads of a Study match for the online journeys: each device's own books, its mirrors of the other
// players, and the players as the replicated state has them.

#include "driver/StudyInspection.h"

#include "foundation/network/NetworkManagerSingleton.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/BaseCard.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/stories/StoryRunner.h"
#include "study/table/PlayerUI.h"

#include <QJsonArray>

namespace brimlet {
namespace {

// Drops accounts whose total is zero, so one that came back to zero reads like one never used.
// AccumulatedProfit is the exception and stays even at 0, as long as the totals hold an entry for
// it.
QJsonObject Accounts(const std::map<AccountCategory, int>& totals)
{
    QJsonObject accounts;
    for (const auto& [category, amount] : totals) {
        if (amount != 0 || category == AccountCategory::AccumulatedProfit)
            accounts[NameOf(category)] = amount;
    }
    return accounts;
}

// This device's copies of the other players' books, keyed by client number. The table gives lines,
// not totals, so the lines of a category are added up first: 500 and -200 become 300. Without a
// match the result is empty.
QJsonObject Mirrors(const PlayerUI& table)
{
    QJsonObject mirrors;
    const GameManager* match = GameManager::Instance();
    for (const Player* player : match ? match->AllPlayers() : std::vector<Player*>()) {
        if (player->IsOwner())
            continue;
        std::map<AccountCategory, int> totals;
        for (const ResolvedTransaction& line : table.OpponentAccounts(player->OwnerClientId()))
            totals[line.category] += line.amount;
        mirrors[QString::number(player->OwnerClientId())] = Accounts(totals);
    }
    return mirrors;
}

/// What the table shows: whose books, each box's header beside the sum of its rows, the totals, and the walk-through.
QJsonObject Shown(const PlayerUI& table)
{
    QJsonObject shown;
    // The key is there in both cases; an empty string means that no opponent is watched.
    shown["opponent"] = table.IsWatchingOpponent() ? QString::number(table.ActiveOpponent()) : QString();
    if (const AccountBoard* board = table.Board()) {
        QJsonObject groups;
        for (const AccountGroup group : {AccountGroup::Revenue, AccountGroup::Assets, AccountGroup::Expenses,
                                         AccountGroup::Liabilities, AccountGroup::Equity}) {
            // `total` and `rows` are passed on without being compared, so a mismatch is for the
            // caller to find. A double holds whole numbers exactly up to 2^53.
            const AccountBoard::ShownGroup box = board->Shown(group);
            groups[NameOf(group)] =
                QJsonObject{{"total", box.total}, {"rows", static_cast<double>(box.rows)}, {"rowCount", box.rowCount}};
        }
        shown["groups"] = groups;
        shown["totalEquity"] = board->ShownTotalEquity();
        shown["totalLE"] = board->ShownTotalLE();
    }
    // No walk-through object means no key, whereas one that is idle gives `active` as false.
    if (const EvaluationManager* walkthrough = table.Evaluation())
        shown["walkthrough"] = QJsonObject{
            {"active", walkthrough->IsActive()}, {"step", walkthrough->CurrentStep()}, {"loss", walkthrough->IsLoss()}};
    return shown;
}

} // namespace

// Books and mirrors both pass through Accounts, so one device's mirror of a player can be compared
// by key with that player's own books. Some keys are optional: `current` is missing without a
// current player, and `books`, `equity` and `balanced` without a local player's finance.
QJsonObject StudyState()
{
    QJsonObject state;
    const GameManager* match = GameManager::Instance();
    const PlayerUI* table = PlayerUI::Instance();
    if (!match || !table)
        return state;
    const net::NetworkManager* session = NetworkManagerSingleton::Manager();
    // A missing session also gives 0, so this value alone does not show that there is one.
    state["client"] = QString::number(session ? session->LocalClientId() : 0);
    state["ended"] = match->GameEnded;
    if (const Player* current = match->CurrentPlayer())
        state["current"] = QString::number(current->OwnerClientId());
    if (const Player* own = table->LocalPlayer(); own && own->Finance()) {
        state["books"] = Accounts(own->Finance()->CategoryTotals());
        state["equity"] = own->Finance()->TotalEquity();
        state["balanced"] = own->Finance()->Assets() == own->Finance()->TotalLE();
    }
    state["mirrors"] = Mirrors(*table);
    state["table"] = Shown(*table);
    QJsonArray players;
    for (const Player* player : match->AllPlayers()) {
        const StoryRunner& story = player->Story();
        // `story` below is therefore empty in two cases: no story is active, or the active one has
        // no card at the moment.
        const BaseCard* storyCard = story.IsActive() ? story.GetCurrentCard() : nullptr;
        QJsonArray completed;
        for (const QString& storyId : player->CompletedStories)
            completed.append(storyId);
        // This device's own player is listed too. Its `equity` here is the player's replicated
        // value, while the one at the top level comes from the local books.
        players.append(QJsonObject{{"client", QString::number(player->OwnerClientId())},
                                   {"drew", player->LastDrawnCardId},
                                   {"story", storyCard ? storyCard->cardId() : QString()},
                                   {"completedStories", completed},
                                   {"name", player->DisplayName()},
                                   {"equity", player->TotalEquityNetValue()},
                                   {"year", player->DeckRoundValue()},
                                   {"cards", player->NormalCardsDrawnValue()},
                                   {"eliminated", player->IsEliminatedValue()},
                                   {"finished", player->IsFinishedByCardLimitValue()},
                                   {"disconnected", player->IsDisconnectedValue()}});
    }
    state["players"] = players;
    return state;
}

// Every player's object gets 15 calls with garbage, those of the other players also the same 15
// with an empty payload, and the own player ten more at the end. With three players that makes 45
// + 30 + 10 = 85, so the count grows with the size of the match.
QJsonObject SendHostileCalls()
{
    net::NetworkManager* session = NetworkManagerSingleton::Manager();
    const GameManager* match = GameManager::Instance();
    if (!session || !session->IsConnectedClient() || session->IsServer() || !match)
        return {{"error", "not a guest in a match"}};
    Player* own = nullptr;
    std::vector<Player*> players = match->AllPlayers();
    for (Player* player : players)
        if (player->IsOwner())
            own = player;
    if (!own)
        return {{"error", "no player of this device"}};

    int sent = 0;
    // Whatever the sender check of this device would refuse goes out all the same, as a modified game would send it.
    const auto send = [&](net::RpcBase& call, const net::WireWriter& payload) {
        session->SendServerRpc(call, payload);
        ++sent;
    };
    net::WireWriter empty;
    net::WireWriter garbage;
    for (int i = 0; i < 12; ++i)
        garbage.WriteByte(0xFF);
    for (Player* target : players) {
        // The element type is spelled out so that calls with different arguments fit in one list
        // as pointers to their base.
        for (net::RpcBase* call : std::initializer_list<net::RpcBase*>{
                 &target->RequestDrawCardServerRpc, &target->RequestEndTurnServerRpc, &target->SetPlayerNameServerRpc,
                 &target->SetPlayerGuidServerRpc, &target->RequestUIRefreshServerRpc,
                 &target->RequestReturnToMenuServerRpc, &target->RequestRestartServerRpc,
                 &target->RequestDisconnectServerRpc, &target->UpdateTotalEquityServerRpc,
                 &target->ReportBankruptcyServerRpc, &target->ConfirmStoryCardServerRpc,
                 &target->SelectStoryChoiceServerRpc, &target->BroadcastChoiceOutcomeServerRpc,
                 &target->BroadcastAccumulatedProfitServerRpc, &target->SetAvatarIndexServerRpc}) {
            send(*call, garbage);
            // A call without its arguments, to someone else's player; an empty payload is whole for the calls
            // that take none, and those are the ones that a foreign object must refuse.
            if (target != own)
                send(*call, empty);
        }
    }
    // The device's own player, with calls that its turn, its role or their contents do not allow.
    own->RequestDrawCardServerRpc();
    own->RequestEndTurnServerRpc();
    own->RequestRestartServerRpc();
    own->RequestReturnToMenuServerRpc();
    own->ConfirmStoryCardServerRpc();
    own->SelectStoryChoiceServerRpc(true);
    own->SetPlayerGuidServerRpc(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    // With a replicated equity of 1000 this claims 5001000.
    own->UpdateTotalEquityServerRpc(own->TotalEquityNetValue() + 5000000);
    // The lists differ in length: two entries in the first, one in each of the others. In the next
    // call the lengths agree, which leaves the values 9999 and 77 to be judged.
    own->BroadcastChoiceOutcomeServerRpc("Outcome", true, {0, 1}, {net::FixedString64("Cash")}, {500}, {1});
    own->BroadcastChoiceOutcomeServerRpc("Outcome", true, {9999}, {net::FixedString64("Cash")}, {500}, {77});
    // The ten calls above go through the player's members and not through `send`, so they are
    // counted by hand; whoever adds one must raise this number.
    sent += 10;
    return {{"sent", sent}};
}

} // namespace brimlet
