// The participants: registering, identifiers, reconnection, departures; restart and return; the card lookups.

#include "foundation/config/GameStrings.h"
#include "foundation/config/SceneNames.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceFolder.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"
#include "platform/net/NetworkObject.h"
#include "study/accounting/PlayerFinanceManager.h"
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

namespace {

/// The lines that build these books from nothing, labelled as a card labels them, in English.
std::vector<ResolvedTransaction> AccountLines(const PlayerFinanceManager& books)
{
    const LocalizationManager::Table english =
        LocalizationManager::TableOf(LocalizationManager::FallbackLocale, LocalizationManager::UITable);
    std::vector<ResolvedTransaction> lines;
    for (const AccountCategory category : books.AccountOrder()) {
        const int amount = books.CategoryTotal(category);
        const auto group = books.CategoryGroups().find(category);
        if (group == books.CategoryGroups().end() || (amount == 0 && category != AccountCategory::AccumulatedProfit))
            continue;
        const QString name = NameOf(category);
        lines.push_back({category, english.value(GameStrings::CategoryPrefix + name, name), group->second, amount});
    }
    return lines;
}

} // namespace

void GameManager::RegisterPlayer(Player* player)
{
    if (!player || std::ranges::any_of(_allPlayers, [player](const QPointer<Player>& each) { return each == player; }))
        return;
    _allPlayers.emplace_back(player);
}

void GameManager::RegisterPlayerGuid(Player* player, const QString& guid)
{
    if (!player || guid.isEmpty() || !IsSeated(player))
        return;
    if (std::ranges::any_of(_guidToPlayer, [player](const auto& entry) { return entry.second == player; }))
        return;
    QPointer<Player>& entry = _guidToPlayer[guid];
    if (IsSeated(entry)) {
        Log::Warning(QStringLiteral("[GameManager] A client reported the identifier of another seat; it is ignored."));
        return;
    }
    entry = player;
}

void GameManager::CheckPlayerReconnection(Player* newPlayer, const QString& guid)
{
    if (_isOffline || !newPlayer || !IsAwaitingSeat(newPlayer))
        return;
    const auto entry = _guidToPlayer.find(guid);
    Player* named = entry != _guidToPlayer.end() && IsSeated(entry->second) ? entry->second.data() : nullptr;
    // A game killed while it loaded the table never said whose seat it had: when it comes back with an identifier
    // that no seat knows, it takes the seat that nobody has claimed.
    Player* seat = named ? named : UnclaimedSeat();
    // Only a client that the relay vouches for may claim a seat by the identifier; only a seat whose client has gone.
    const net::ClientId client = newPlayer->OwnerClientId();
    if (seat && seat != newPlayer && seat->IsDisconnectedValue() && !SignInOf(client).isEmpty()) {
        if (!named) {
            seat->playerName = newPlayer->playerName.Value();
            seat->AvatarIndex = newPlayer->AvatarIndexValue();
            _guidToPlayer[guid] = seat;
        }
        ReclaimSeat(seat, client, newPlayer);
        return;
    }
    // A device that hangs or leaves the Wi-Fi keeps its connection open, silent, until the relay gives up on it: its
    // player, back on another game meanwhile, waits for the seat rather than take a second one.
    if (named && named != newPlayer && !SignInOf(client).isEmpty()) {
        _seatClaims.emplace_back(named, newPlayer);
        StartRoutine(HoldSeatClaim(newPlayer));
        return;
    }
    std::erase_if(_awaitingSeat, [newPlayer](const QPointer<Player>& each) { return !each || each == newPlayer; });
    if (GameEnded)
        ShowEndTo(newPlayer);
}

Routine GameManager::HoldSeatClaim(QPointer<Player> claimant)
{
    co_await WaitRealtime(kSeatClaimPatience);
    const auto claim = std::ranges::find(_seatClaims, claimant, &std::pair<QPointer<Player>, QPointer<Player>>::second);
    if (claim == _seatClaims.end())
        co_return;
    _seatClaims.erase(claim);
    if (!claimant || !IsAwaitingSeat(claimant))
        co_return;
    Log::Warning(QStringLiteral("[GameManager] A client reported the identifier of another seat; it plays as a "
                                "new player."));
    std::erase_if(_awaitingSeat, [&claimant](const QPointer<Player>& each) { return !each || each == claimant; });
    BroadcastLeaderboard();
}

void GameManager::ReclaimSeat(Player* seat, net::ClientId client, Player* fresh)
{
    net::NetworkObject* object = seat->GetNetworkObject();
    if (!object)
        return;
    object->ChangeOwnership(client);
    // The books of a player who comes back are on no device any more: it gets them from the host's mirror of them,
    // before its table reports any total.
    if (const PlayerView* view = HostView()) {
        const Player::WireLines books = Player::ToWire(view->OpponentAccounts(client));
        seat->ApplyTransactionsClientRpc.SendTo(RpcTo(client), books.categories, books.labels, books.values,
                                                books.groups);
    }
    seat->SetIsDisconnectedValue(false);
    if (const QString signIn = SignInOf(client); !signIn.isEmpty()) {
        // The seat is this sign-in's alone now: one that had it before cannot take it from under the player.
        std::erase_if(_seatBySignIn, [seat](const auto& each) { return each.second == seat; });
        _seatBySignIn[signIn] = seat;
    }
    if (fresh) {
        // It never played a turn: it only waited for its identifier.
        std::erase_if(_allPlayers, [fresh](const QPointer<Player>& each) { return each == fresh; });
        std::erase_if(_awaitingSeat, [fresh](const QPointer<Player>& each) { return !each || each == fresh; });
        if (net::NetworkObject* freshObject = fresh->GetNetworkObject())
            freshObject->Despawn(true);
    }
    seat->ReconnectClientRpc.SendTo(RpcTo(client));
    RefreshTurnOverlayFor(seat);
    RefreshLeaderboardFor(seat);
    BroadcastLeaderboard();
    BroadcastTurnOwnerOverlay();
    if (GameEnded)
        ShowEndTo(seat);
}

void GameManager::RefreshOthersBooksFor(Player* player)
{
    const PlayerView* view = HostView();
    if (_isOffline || !player)
        return;
    const std::vector<net::ClientId> to = RpcTo(player->OwnerClientId());
    for (Player* other : AllPlayers()) {
        if (other == player || !other->GetNetworkObject())
            continue;
        const PlayerFinanceManager* own = other->IsOwner() ? other->Finance() : nullptr;
        if (!own && !view)
            continue;
        std::vector<ResolvedTransaction> lines =
            own ? AccountLines(*own) : view->OpponentAccounts(other->OwnerClientId());
        // The others have booked the host's card as it was dealt, before its face has turned up here.
        if (own && other->CardInPlay() && !other->IsCardSettled())
            std::ranges::copy(other->PendingTransactions(), std::back_inserter(lines));
        const Player::WireLines books = Player::ToWire(lines);
        other->ApplyTransactionsClientRpc.SendTo(to, books.categories, books.labels, books.values, books.groups);
    }
}

Player* GameManager::UnclaimedSeat() const
{
    for (Player* player : AllPlayers()) {
        if (player->IsDisconnectedValue() && !IsAwaitingSeat(player) &&
            std::ranges::none_of(_guidToPlayer, [player](const auto& entry) { return entry.second == player; }))
            return player;
    }
    return nullptr;
}

bool GameManager::IsSeated(const Player* player) const
{
    return player && !player->IsDestroyed() &&
           std::ranges::any_of(_allPlayers, [player](const QPointer<Player>& each) { return each == player; });
}

bool GameManager::IsAwaitingSeat(const Player* player) const
{
    return player &&
           std::ranges::any_of(_awaitingSeat, [player](const QPointer<Player>& each) { return each == player; });
}

QString GameManager::SignInOf(net::ClientId client)
{
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    return manager ? manager->PlayerIdOf(client) : QString();
}

Player* GameManager::SeatOfSignIn(const QString& signIn) const
{
    if (signIn.isEmpty())
        return nullptr;
    const auto entry = _seatBySignIn.find(signIn);
    return entry != _seatBySignIn.end() && IsSeated(entry->second) ? entry->second.data() : nullptr;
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
    // Nothing more comes from that client: a choice that it left open is answered for it, into every mirror.
    player->AnswerChoiceLeftOpen();
    std::erase_if(_seatClaims, [](const auto& claim) { return !claim.first || !claim.second; });
    const auto claim = std::ranges::find_if(
        _seatClaims, [player](const auto& each) { return each.first == player && each.second->GetNetworkObject(); });
    if (claim != _seatClaims.end()) {
        // Its player is back already, and waits: the seat is its at once, with the turn if it has it.
        const QPointer<Player> claimant = claim->second;
        _seatClaims.erase(claim);
        ReclaimSeat(player, claimant->OwnerClientId(), claimant);
        return;
    }
    if (IsAwaitingSeat(player)) {
        // Gone before it said whose seat it is: it was nobody's, and must not stay to count as a player.
        std::erase_if(_allPlayers, [player](const QPointer<Player>& each) { return each == player; });
        std::erase_if(_awaitingSeat, [player](const QPointer<Player>& each) { return !each || each == player; });
        player->GetNetworkObject()->Despawn(true);
        BroadcastLeaderboard();
        return;
    }
    // Its device had the year's closing to make and report; the host has moved it into the next year already.
    if (std::ranges::any_of(_yearReportsDue, [player](const QPointer<Player>& each) { return each == player; }))
        player->CloseYearOfGoneOwner();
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
    // The others are told that it has gone, as of a player whose device was lost.
    player->SetIsDisconnectedValue(true);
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
    _winner = nullptr;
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
    _winner = nullptr;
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
