// Set-up, the turn loop, the online time-out and the broadcasts of the leaderboard and the turn overlay.

#include "study/match/GameManager.h"

#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/TutorialLaunchContext.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/reporting/UsageEvent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Template.h"
#include "platform/engine/Waits.h"
#include "platform/net/NetworkObject.h"
#include "study/cards/ChoiceCard.h"
#include "study/match/StudyContent.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"
#include "study/save/SaveFile.h"
#include "study/save/SaveGameManager.h"
#include "study/stories/StoryProgress.h"
#include "study/stories/StoryRunner.h"

#include <algorithm>
#include <utility>

namespace brimlet {

using namespace std::chrono_literals;

namespace {

/// What every peer makes a spawned player object from.
constexpr auto kPlayerPrefab = "Player";

} // namespace

GameManager::GameManager(QObject* parent) : Component(parent) {}

GameManager::GameManager(Setup setup) : _setup(std::move(setup)) {}

GameManager::~GameManager() = default;

std::span<const StoryGraph> GameManager::AllStoryGraphs() const
{
    return _content->Stories();
}

const std::vector<const BaseCard*>& GameManager::AllCards() const
{
    return _content->Catalogue();
}

const RandomCard* GameManager::DepreciationCard() const
{
    return _content->DepreciationCard();
}

// Null whenever nothing may be saved: in an online match, or with saving switched off. A slot
// given in the set-up goes before the default one that OnCreate makes.
const SaveFile* GameManager::SaveSlot() const
{
    if (!_isOffline || !_setup.saveGames)
        return nullptr;
    return _setup.saveSlot ? _setup.saveSlot : _defaultSlot.get();
}

// The list holds guarded pointers, so a deleted player reads as null; one marked destroyed but not
// yet deleted is left out too. The order of `_allPlayers` is kept, which turn order and ties in
// the ranking rest on.
std::vector<Player*> GameManager::AllPlayers() const
{
    std::vector<Player*> players;
    for (const QPointer<Player>& player : _allPlayers) {
        if (player && !player->IsDestroyed())
            players.push_back(player);
    }
    return players;
}

// Leaves out eliminated players only. One who has disconnected or reached the card limit is still
// in this list, though IsEligible refuses them a turn.
std::vector<Player*> GameManager::AlivePlayers() const
{
    std::vector<Player*> alive = AllPlayers();
    std::erase_if(alive, [](const Player* player) { return player->IsEliminatedValue(); });
    return alive;
}

bool GameManager::IsStoryActive() const
{
    return _currentPlayer && _currentPlayer->Story().IsActive();
}

StoryRunner* GameManager::StoryRunnerInstance() const
{
    return _currentPlayer ? &_currentPlayer->Story() : nullptr;
}

// The order matters: content and preferences come first because everything below reads them, then
// whether the game is offline, which picks the preference keys, then story progress and the
// opening. StartGame runs last because it relies on all of it.
void GameManager::OnCreate()
{
    if (!BecomeInstanceOrDestroy())
        return;
    _content = _setup.content ? _setup.content : &StudyContent::Shared();
    _preferences = _setup.preferences ? _setup.preferences : &Preferences::Instance();
    if (!_setup.saveSlot && _setup.saveGames)
        _defaultSlot = std::make_unique<SaveFile>();

    // Settled here for the methods below: a network manager that exists but is not listening still
    // counts as offline.
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    _isOffline = !manager || !manager->IsListening();
    Preferences& preferences = *_preferences;
    if (!_isOffline)
        turnTimeoutSeconds = preferences.GetFloat(PlayerPrefsKeys::MP_Study_TurnTimeout, 20);
    // With no stored value, story cards are on and unique cards are off. Offline and online games
    // keep separate keys, so changing one leaves the other alone.
    _storyCardsEnabled =
        preferences.GetInt(_isOffline ? PlayerPrefsKeys::EnableStoryCards : PlayerPrefsKeys::MP_Study_EnableStoryCards,
                           1) != 0;
    _uniqueCardsEnabled =
        preferences.GetInt(_isOffline ? PlayerPrefsKeys::CustomUniqueCards : PlayerPrefsKeys::MP_Study_UniqueCards,
                           0) != 0;

    const std::vector<QString> storyIds = StoryIds(AllStoryGraphs());
    StoryProgress::LoadFromPrefs(storyIds, preferences);
    if (!_isOffline) {
        if (net::NetworkManager* session = NetworkManagerSingleton::Manager()) {
            _clientDisconnected = connect(session, &net::NetworkManager::ClientDisconnected, this,
                                          &GameManager::OnClientDisconnected_Server);
            _clientConnected =
                connect(session, &net::NetworkManager::ClientConnected, this, &GameManager::OnClientConnected_Server);
            // The session keeps this factory and may call it after this manager has gone, so it
            // holds a guarded pointer and then makes nothing.
            session->RegisterPrefab(kPlayerPrefab, [self = QPointer<GameManager>(this)]() -> QObject* {
                return self ? self->MakePlayerObject() : nullptr;
            });
        }
        // The "story_done_" keys belong to the game saved alone, which an online match must not forget.
        StoryProgress::ForgetCompleted();
    } else {
        // Decided once: the tutorial's request is cleared as soon as the tutorial starts.
        const bool isTutorialRequested = TutorialLaunchContext::IsTutorialRequested(MultiplayerMode::Study);
        const SaveFile* slot = SaveSlot();
        // A requested tutorial wins over a saved game, and a saved game wins over the first-run
        // tutorial. For example, with LoadSavedGame at 1, an existing file and no FirstTime key,
        // the game resumes and no tutorial opens.
        _resumesSave = !isTutorialRequested && slot && preferences.GetInt(PlayerPrefsKeys::LoadSavedGame, 0) == 1 &&
                       slot->Exists();
        _opensWithTutorial = isTutorialRequested || (offersFirstRunTutorial && !_resumesSave &&
                                                     !preferences.HasKey(PlayerPrefsKeys::FirstTime));
        // A resumed game needs its story progress. Behind a tutorial the reset is only put off:
        // BeginOwnGame does it when the player's own game begins.
        if (!_opensWithTutorial && !_resumesSave)
            StoryProgress::ResetStories(storyIds, preferences);
    }
    if (_setup.startAtOnce)
        StartGame();
}

// The exchange makes the reset happen once. A later call, or one in a game that did not open with
// the tutorial, only clears the player's tutorial flag and leaves story progress alone.
void GameManager::BeginOwnGame(Player* player)
{
    if (player)
        player->IsInTutorial = false;
    if (!std::exchange(_opensWithTutorial, false))
        return;
    StoryProgress::ResetStories(StoryIds(AllStoryGraphs()), *_preferences);
}

// Completed stories are held both on the player and in StoryProgress, so both are cleared;
// otherwise stories from the abandoned save would still count as done in the new game.
void GameManager::StartOverAfterFailedResume(Player& player)
{
    _resumesSave = false;
    player.CompletedStories.clear();
    StoryProgress::ResetStories(StoryIds(AllStoryGraphs()), *_preferences);
}

// True only offline and until BeginOwnGame clears `_opensWithTutorial`. The answer does not depend
// on `_tutorial`, which may still be null.
bool GameManager::PrepareTutorialRestart()
{
    if (!_isOffline || !_opensWithTutorial)
        return false;
    if (_tutorial)
        _tutorial->PrepareRestart();
    return true;
}

void GameManager::OnDestroy()
{
    disconnect(_clientDisconnected);
    disconnect(_clientConnected);
}

Player* GameManager::CreatePlayer()
{
    auto* player = Component::Create<Player>(this);
    player->initialFundingCards = _content->InitialFundingCards();
    return player;
}

// Serves both the server's own spawning and the factory registered with the session, so each side
// builds the object alike. The player must be a direct child of the object to be found and given
// its funding cards.
QObject* GameManager::MakePlayerObject()
{
    QObject* object =
        _setup.makePlayerObject ? _setup.makePlayerObject() : InstantiateUnder(playerTemplate, parent(), this);
    if (!object) {
        Log::Error("[GameManager] The player template makes no player object.");
        return nullptr;
    }
    if (auto* player = object->findChild<Player*>(QString(), Qt::FindDirectChildrenOnly))
        player->initialFundingCards = _content->InitialFundingCards();
    return object;
}

// Both parts are checked before anything is spawned, so an incomplete object is destroyed without
// reaching the network. Returns null then, and callers must allow for it.
Player* GameManager::SpawnPlayerFor(net::ClientId client)
{
    QObject* object = MakePlayerObject();
    auto* networkObject =
        object ? object->findChild<net::NetworkObject*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    auto* player = object ? object->findChild<Player*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!networkObject || !player) {
        if (object)
            Component::Destroy(object);
        return nullptr;
    }
    networkObject->SpawnAsPlayerObject(client);
    RegisterPlayer(player);
    // Remembers the seat by sign-in, so that a client who comes back under a new id can be matched
    // to it. A client without a sign-in gets no entry.
    if (const QString signIn = SignInOf(client); !signIn.isEmpty())
        _seatBySignIn[signIn] = player;
    return player;
}

// Does nothing until the match has players, since StartGame spawns one for each client connected
// by then. After that, a client is either already seated, returning to a seat, or new.
void GameManager::OnClientConnected_Server(net::ClientId clientId)
{
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    // After the end too: a player who comes back then is shown how the match ended.
    if (_isOffline || !manager || !manager->IsServer() || _allPlayers.empty())
        return;
    const std::vector<Player*> players = AllPlayers();
    // A client that already owns a player must not be given a second one.
    if (std::ranges::any_of(players, [clientId](const Player* player) {
            return player->GetNetworkObject() && player->OwnerClientId() == clientId;
        }))
        return;
    // The relay's word settles a return at once, before the turn can pass to anyone new.
    if (Player* seat = SeatOfSignIn(SignInOf(clientId))) {
        ReclaimSeat(seat, clientId, nullptr);
        return;
    }
    // A new player is also listed as awaiting a seat, and IsEligible passes over such players when
    // the turn moves on.
    if (Player* fresh = SpawnPlayerFor(clientId))
        _awaitingSeat.emplace_back(fresh);
}

// Offline this makes the one player; online only the server goes past the manager check, and other
// peers merely clear the end state.
void GameManager::StartGame()
{
    GameEnded = false;
    _winner = nullptr;
    if (_isOffline) {
        Player* player = CreatePlayer();
        const QString name = _preferences->GetString(PlayerPrefsKeys::PlayerName);
        // A name of blanks alone gives way to the localized default; any other name is passed on
        // untrimmed.
        player->SetPlayerNameSmart(
            name.trimmed().isEmpty() ? LocalizationManager::GetString(GameStrings::DefaultPlayerName) : name);
        player->SetLocalAvatar(_preferences->GetInt(PlayerPrefsKeys::SelectedCharacter, 0));
        _allPlayers = {player};
        _currentPlayer = player;
    } else {
        net::NetworkManager* manager = NetworkManagerSingleton::Manager();
        if (!manager || !manager->IsServer())
            return;
        _allPlayers.clear();
        // Loops over a copy of the ids, so that a change to the session's list while players spawn
        // cannot upset the loop.
        for (const net::ClientId client : std::vector(manager->ConnectedClientsIds()))
            SpawnPlayerFor(client);
        if (AllPlayers().empty()) {
            Log::Error("[GameManager] No players found to start the game.");
            return;
        }
        const std::vector<Player*> alive = AlivePlayers();
        if (alive.empty()) {
            Log::Error("[GameManager] No alive player to start turn.");
            return;
        }
        _currentPlayer = alive.front();
    }
    StartTurn(_currentPlayer);
    // Online, a server that is not also a client records nothing. The offline test comes first
    // because there may be no manager then.
    if (_isOffline || NetworkManagerSingleton::Manager()->IsClient())
        UsageEvent(UsageEvent::GameStartedCustom).Record();
}

// Opens a turn. The phase, the drawn flag and the pending transactions are reset before the
// player's own StartTurn, so that whatever it adds belongs to this turn and is not wiped.
void GameManager::StartTurn(Player* player)
{
    if (GameEnded || !player)
        return;
    if (PlayerView* view = player->View())
        view->SetLocalPlayer(player);
    CurrentPhase = TurnPhase::WaitingForDraw;
    player->SetHasDrawnCardValue(false);
    player->PendingTransactions().clear();
    player->StartTurn();

    // The old timer goes first, so that no two run at once. A limit of 0 or less leaves the turn
    // without one.
    StopTurnTimeout();
    if (!_isOffline && turnTimeoutSeconds > 0)
        _turnTimeoutRoutine = StartRoutine(TurnTimeout(player));

    if (_isOffline) {
        player->SetDrawCardButton(true);
    } else {
        player->SetNextRoundButtonClientRpc.SendTo(RpcTo(player->OwnerClientId()), false);
        player->SetDrawCardButtonClientRpc.SendTo(RpcTo(player->OwnerClientId()), true);
    }
}

// Accepted only once a card has been drawn. StartTurn sets the phase back to WaitingForDraw, so a
// second request arriving after the turn has passed is ignored.
void GameManager::EndTurn()
{
    Player* player = _currentPlayer;
    if (GameEnded || !player || CurrentPhase != TurnPhase::CardDrawn)
        return;
    // TurnTimeout reaches this too, with EndTurn as its last step, so stopping its routine here
    // cuts off no work.
    StopTurnTimeout();
    if (_isOffline) {
        player->SetDrawCardButton(false);
    } else {
        player->SetNextRoundButtonClientRpc.SendTo(RpcTo(player->OwnerClientId()), false);
        player->SetDrawCardButtonClientRpc.SendTo(RpcTo(player->OwnerClientId()), false);
    }
    player->EndTurn();
    player->SetHasDrawnCardValue(false);
    // Saved after the player's own EndTurn and before the next turn opens, even if that call ended
    // the game.
    if (_isOffline)
        SaveGameManager::SaveGame(this);
    // Checked again because the player's EndTurn may have ended the game.
    if (!GameEnded) {
        AdvanceTurnToNextAlive();
        BroadcastLeaderboard();
    }
}

void GameManager::StopTurnTimeout()
{
    _turnTimeoutRoutine.Stop();
}

// Sets the fields and no more: it starts neither a turn nor a timer.
void GameManager::RestoreSavedState(int round, TurnPhase phase, bool ended)
{
    _currentRound = round;
    CurrentPhase = phase;
    GameEnded = ended;
}

bool GameManager::IsEligible(const Player* player) const
{
    return player && !player->IsDestroyed() && !player->IsEliminatedValue() && !player->IsFinishedByCardLimitValue() &&
           !player->IsDisconnectedValue() && !IsAwaitingSeat(player);
}

// Walks once round the table from the seat after `player`. With three players and k = 2 it tries
// seats 0, 1 and then 2, so a lone eligible player gets the turn again. A player not in the list
// gives k = -1, and the search starts at seat 0. Null when nobody is eligible.
Player* GameManager::NextEligibleAfter(const Player* player) const
{
    const std::vector<Player*> players = AllPlayers();
    const auto n = static_cast<std::ptrdiff_t>(players.size());
    if (n == 0)
        return nullptr;
    const auto found = std::ranges::find(players, player);
    const std::ptrdiff_t k = found == players.end() ? -1 : found - players.begin();
    for (std::ptrdiff_t i = 1; i <= n; ++i) {
        Player* candidate = players[static_cast<std::size_t>((k + i + n) % n)];
        if (IsEligible(candidate))
            return candidate;
    }
    return nullptr;
}

void GameManager::AdvanceTurnToNextAlive()
{
    if (GameEnded)
        return;
    _currentPlayer = NextEligibleAfter(_currentPlayer);
    if (_currentPlayer) {
        StartTurn(_currentPlayer);
        BroadcastTurnOwnerOverlay();
        return;
    }
    // Nobody can take a turn, and `_currentPlayer` is now null. If the usual conditions do not end
    // the game, the winner is evaluated at once.
    CheckWinConditions();
    if (!GameEnded)
        EvaluateWinnerNow_DeckEmpty();
}

// Plays the turn for a player who has run out of time. The player may be deleted during a wait,
// hence the guarded pointer and the check after each one. With a limit of 20 seconds and no card
// drawn, the card is dealt at 20 and the turn ends from about 21.5.
Routine GameManager::TurnTimeout(QPointer<Player> player)
{
    co_await Wait(Seconds(turnTimeoutSeconds));
    // Compares players, not turns: if the same player is given the next turn, this cannot tell
    // them apart. Stopping the old routine in EndTurn and StartTurn is what keeps it from acting
    // on the new turn.
    const auto sameTurn = [this, player] { return !GameEnded && player && _currentPlayer == player; };
    if (!sameTurn())
        co_return;
    if (CurrentPhase == TurnPhase::WaitingForDraw) {
        if (!player->IsDisconnectedValue()) {
            DrawCardFor(player);
            co_await Wait(1.5s);
        } else {
            // No card is dealt to an absent player; the phase is moved on by hand because EndTurn
            // refuses any other.
            CurrentPhase = TurnPhase::CardDrawn;
        }
    }
    if (!sameTurn())
        co_return;
    if (CurrentPhase == TurnPhase::CardDrawn)
        co_await SettleTimedOutCard(player);
    // Settling the card may itself have ended the turn or the game, so both are checked again.
    if (sameTurn() && CurrentPhase == TurnPhase::CardDrawn)
        EndTurn();
}

// A story's choice is answered with false and any other story card is confirmed, so the story can
// go on. A choice card outside the story only has its buttons disabled, and other cards need
// nothing.
Routine GameManager::SettleTimedOutCard(QPointer<Player> player)
{
    // Only the card dealt in this turn is acted on: a story's card that waits for a later draw is left alone.
    const BaseCard* dealt = FindCardById(player->LastDrawnCardId);
    StoryRunner& story = player->Story();
    const bool isStoryCard = dealt && story.IsActive() && story.GetCurrentCard() == dealt;
    if (dynamic_cast<const ChoiceCard*>(dealt)) {
        player->DisableChoiceButtonsClientRpc.SendTo(RpcTo(player->OwnerClientId()));
        if (isStoryCard) {
            HandleChoiceSelected(false);
            co_await NextFrame();
        }
    } else if (isStoryCard) {
        HandleCardConfirmed();
    }
}

std::vector<net::ClientId> GameManager::RpcTo(net::ClientId clientId)
{
    return {clientId};
}

// Highest score first, eliminated players included. The sort is stable, so ties keep table order:
// scores of 5, 9 and 5 rank as second, first, third player.
std::vector<Player*> GameManager::Ranking() const
{
    std::vector<Player*> ranked = AllPlayers();
    std::ranges::stable_sort(ranked, std::greater{}, [this](const Player* player) { return GetScore(player); });
    return ranked;
}

void GameManager::BroadcastLeaderboard()
{
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (_isOffline || !manager || !manager->IsListening())
        return;
    for (Player* player : AllPlayers()) {
        if (player->GetNetworkObject())
            RefreshLeaderboardFor(player);
    }
}

// Sends three lists that run in parallel: entry i of each describes the same ranked player, so
// they must be filled together.
void GameManager::RefreshLeaderboardFor(Player* player)
{
    if (_isOffline || !player)
        return;
    Player::Names names;
    Player::Ints scores;
    Player::ClientIds owners;
    for (const Player* ranked : Ranking()) {
        names.emplace_back(ranked->DisplayName());
        scores.push_back(GetScore(ranked));
        owners.push_back(ranked->GetNetworkObject() ? ranked->OwnerClientId() : 0);
    }
    if (!names.empty())
        player->ReceiveLeaderboardClientRpc.SendTo(RpcTo(player->OwnerClientId()), names, scores, owners);
}

// Opponent pop-ups are dismissed for every player before any overlay is updated. With no current
// player, the overlay gets kNoClient, an empty name and avatar 0.
void GameManager::BroadcastTurnOwnerOverlay()
{
    if (_isOffline)
        return;
    const std::vector<Player*> players = AllPlayers();
    for (Player* player : players)
        player->DismissOpponentPopupClientRpc();
    const Player* current = _currentPlayer;
    for (Player* player : players) {
        if (current)
            player->UpdateTurnOverlayClientRpc(current->OwnerClientId(), current->playerName.Value(),
                                               current->AvatarIndexValue());
        else
            player->UpdateTurnOverlayClientRpc(net::kNoClient, net::FixedString128(), 0);
    }
}

// Brings one client up to date without touching the others. The two buttons exclude each other:
// the current player gets draw before drawing and next round after it, and anyone else gets
// neither.
void GameManager::RefreshTurnOverlayFor(Player* player)
{
    const Player* current = _currentPlayer;
    if (_isOffline || !player || !current)
        return;
    player->UpdateTurnOverlayClientRpc.SendTo(RpcTo(player->OwnerClientId()), current->OwnerClientId(),
                                              current->playerName.Value(), current->AvatarIndexValue());
    player->SetDrawCardButtonClientRpc.SendTo(RpcTo(player->OwnerClientId()),
                                              current == player && !player->HasDrawnCardValue());
    player->SetNextRoundButtonClientRpc.SendTo(RpcTo(player->OwnerClientId()),
                                               current == player && player->HasDrawnCardValue());
}

} // namespace brimlet
