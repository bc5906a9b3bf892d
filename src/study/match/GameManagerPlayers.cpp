// The participants: registering, identifiers, reconnection, departures; restart and return; the card lookups.

#include "foundation/config/SceneNames.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "platform/engine/ResourceFolder.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"
#include "platform/net/NetworkObject.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/RandomCard.h"
#include "study/match/GameManager.h"
#include "study/match/StudyContent.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/save/SaveFile.h"
#include "study/save/SaveGameManager.h"

#include <algorithm>

namespace brimlet {

void GameManager::RegisterPlayer(Player* player)
{
    if (!player || std::ranges::any_of(_allPlayers, [player](const QPointer<Player>& each) { return each == player; }))
        return;
    _allPlayers.emplace_back(player);
}

void GameManager::RegisterPlayerGuid(Player* player, const QString& guid)
{
    if (!player || guid.isEmpty())
        return;
    _guidToPlayer[guid] = player;
}

void GameManager::CheckPlayerReconnection(Player* newPlayer, const QString& guid)
{
    if (_isOffline)
        return;
    const auto entry = _guidToPlayer.find(guid);
    if (entry == _guidToPlayer.end() || !entry->second || entry->second == newPlayer)
        return;
    QPointer<Player> oldPlayer = entry->second;
    _guidToPlayer.erase(entry);
    QPointer<Player> fresh = newPlayer;
    const auto apply = [this, fresh, oldPlayer] {
        if (!fresh || !oldPlayer)
            return;
        const net::ClientId owner = fresh->OwnerClientId();
        if (net::NetworkObject* object = oldPlayer->GetNetworkObject())
            object->ChangeOwnership(owner);
        // The books of a player who comes back are on no device any more: it gets them from the host's mirror of them,
        // before its table reports any total.
        if (const PlayerView* view = HostView()) {
            const Player::WireLines books = Player::ToWire(view->OpponentAccounts(owner));
            oldPlayer->ApplyTransactionsClientRpc.SendTo(RpcTo(owner), books.categories, books.labels, books.values,
                                                         books.groups);
        }
        oldPlayer->SetIsDisconnectedValue(false);
        std::erase_if(_allPlayers, [&fresh](const QPointer<Player>& each) { return each == fresh; });
        if (net::NetworkObject* object = fresh->GetNetworkObject())
            object->Despawn(true);
        oldPlayer->ReconnectClientRpc.SendTo(RpcTo(oldPlayer->OwnerClientId()));
        RefreshTurnOverlayFor(oldPlayer);
        RefreshLeaderboardFor(oldPlayer);
        BroadcastLeaderboard();
        BroadcastTurnOwnerOverlay();
    };
    if (oldPlayer->IsDisconnectedValue()) {
        apply();
        return;
    }
    StartRoutine([](QPointer<Player> old, auto apply) -> Routine {
        for (int frame = 0; frame < 60; ++frame) {
            co_await NextFrame();
            if (old && old->IsDisconnectedValue()) {
                apply();
                co_return;
            }
        }
    }(oldPlayer, apply));
}

void GameManager::OnClientDisconnected_Server(net::ClientId clientId)
{
    if (_isOffline)
        return;
    const std::vector<Player*> players = AllPlayers();
    const auto found = std::ranges::find_if(players, [clientId](const Player* player) {
        return player->GetNetworkObject() && player->OwnerClientId() == clientId;
    });
    if (found == players.end())
        return;
    Player* player = *found;
    player->SetIsDisconnectedValue(true);
    if (player == _currentPlayer && turnTimeoutSeconds <= 0) {
        CurrentPhase = TurnPhase::WaitingForDraw;
        StopTurnTimeout();
        AdvanceTurnToNextAlive();
    }
    CheckWinConditions();
    BroadcastLeaderboard();
    BroadcastTurnOwnerOverlay();
}

void GameManager::HandlePlayerServerDespawn(Player* player, net::ClientId senderId)
{
    if (!player || _isOffline)
        return;
    player->SetIsEliminatedValue(true);
    if (player == _currentPlayer)
        AdvanceTurnToNextAlive();
    std::erase_if(_allPlayers, [player](const QPointer<Player>& each) { return each == player; });
    CheckWinConditions();
    BroadcastLeaderboard();
    BroadcastTurnOwnerOverlay();
    if (net::NetworkManager* manager = NetworkManagerSingleton::Manager())
        manager->DisconnectClient(senderId);
}

void GameManager::RequestRestart()
{
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (manager && manager->IsServer())
        RestartMatchLocalOrHost();
}

void GameManager::RequestReturnToMenu()
{
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (manager && manager->IsServer())
        ReturnToMainMenuLocalOrHost();
}

void GameManager::RestartMatchLocalOrHost()
{
    if (_isOffline) {
        // A tutorial starts again where it started, and leaves the saved game as it found it.
        if (const SaveFile* slot = SaveSlot(); !PrepareTutorialRestart() && slot)
            SaveGameManager::DeleteSave(*slot);
        SceneManager::Instance().LoadScene(SceneNames::Study);
        return;
    }
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager || !manager->IsServer())
        return;
    StopTurnTimeout();
    TidyPlayersForSceneChange();
    manager->SceneManager().LoadScene(SceneNames::Study);
}

const PlayerView* GameManager::HostView() const
{
    for (const Player* player : AllPlayers()) {
        if (player->IsOwner() && player->View())
            return player->View();
    }
    return nullptr;
}

void GameManager::ReturnToMainMenuLocalOrHost()
{
    if (_isOffline) {
        SaveGameManager::SaveGame(this);
        SceneManager::Instance().LoadScene(SceneNames::MainMenu);
        return;
    }
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager)
        return;
    if (!manager->IsServer()) {
        NetworkManagerSingleton::Reset();
        return;
    }
    if (manager->IsListening())
        manager->Shutdown();
    StartRoutine([]() -> Routine {
        co_await NextFrame();
        SceneManager::Instance().LoadScene(SceneNames::MainMenu);
    }());
}

void GameManager::TidyPlayersForSceneChange()
{
    _currentPlayer = nullptr;
    GameEnded = false;
    _yearReportsDue.clear();
    for (Player* player : AllPlayers()) {
        if (PlayerView* view = player->View())
            view->TidyForRestart();
        if (net::NetworkObject* object = player->GetNetworkObject(); object && object->IsSpawned())
            object->Despawn(true);
        else
            player->DestroyItem();
    }
    _allPlayers.clear();
}

void GameManager::ResetGame()
{
    _allPlayers.clear();
    _currentPlayer = nullptr;
    GameEnded = false;
}

const BaseCard* GameManager::FindCardById(const QString& cardId) const
{
    if (const BaseCard* depreciation = DepreciationCard(); depreciation && depreciation->cardId() == cardId)
        return depreciation;
    for (const BaseCard* card : AllCards()) {
        if (card && card->cardId() == cardId)
            return card;
    }
    for (const Player* player : AllPlayers()) {
        for (const BaseCard* card : player->initialFundingCards) {
            if (card && card->cardId() == cardId)
                return card;
        }
    }
    for (const StoryGraph& graph : AllStoryGraphs()) {
        for (const StoryGraph::Node& node : graph.nodes) {
            const BaseCard* card = nullptr;
            if (const auto* story = std::get_if<StoryNode>(&node))
                card = story->card;
            else if (const auto* choice = std::get_if<ChoiceStoryNode>(&node))
                card = choice->cardData;
            if (card && card->cardId() == cardId)
                return card;
        }
    }
    return nullptr;
}

int GameManager::GetMaxUniqueCards()
{
    return StudyContent::Shared().CountDrawableCards();
}

} // namespace brimlet
