// What the driver reads of a Study match for the online journeys: each device's own books, its mirrors of the other
// players, and the players as the replicated state has them.

#include "driver/StudyInspection.h"

#include "foundation/network/NetworkManagerSingleton.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/table/PlayerUI.h"

#include <QJsonArray>

namespace brimlet {
namespace {

QJsonObject Accounts(const std::map<AccountCategory, int>& totals)
{
    QJsonObject accounts;
    for (const auto& [category, amount] : totals) {
        if (amount != 0 || category == AccountCategory::AccumulatedProfit)
            accounts[NameOf(category)] = amount;
    }
    return accounts;
}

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

} // namespace

QJsonObject StudyState()
{
    QJsonObject state;
    const GameManager* match = GameManager::Instance();
    const PlayerUI* table = PlayerUI::Instance();
    if (!match || !table)
        return state;
    const net::NetworkManager* session = NetworkManagerSingleton::Manager();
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
    QJsonArray players;
    for (const Player* player : match->AllPlayers()) {
        players.append(QJsonObject{{"client", QString::number(player->OwnerClientId())},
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

} // namespace brimlet
