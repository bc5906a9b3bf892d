/*
 * Runs a match of timed card rounds on the host and shows it on every peer. On the host,
 * DelayedStart() gathers and seats the players and starts the first round; a round ends through
 * the answers or RoundTimeout(), FinishRound() reveals it, and a leaderboard or EndGame() follows.
 * After a leaderboard, the next round waits for RequestNextRound(). Scores, answers and results
 * are keyed by a seat's `id`, which stays the same when a returning player gets a new `client`.
 * The handlers at the end of the file pass what the host sends on to _view, if there is one.
 */
#include "competitive/rounds/CompetitiveGameManager.h"

#include "competitive/rounds/CompetitiveNetworkPlayer.h"
#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Waits.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "study/accounting/TransactionOrdering.h"
#include "study/accounting/TxEntry.h"
#include "study/cards/RandomCard.h"
#include "study/match/StudyContent.h"

#include <QStringList>

#include <algorithm>

namespace brimlet {

// Read in OnNetworkSpawn() to choose the deck, so it has to be set before the manager spawns.
bool CompetitiveGameManager::IsTutorialMatch = false;

namespace {

std::vector<const RandomCard*> RandomCardsIn(std::span<const char* const> folders)
{
    std::vector<const RandomCard*> cards;
    for (const char* folder : folders)
        std::ranges::copy(StudyContent::Shared().Cards().InFolder<RandomCard>(folder), std::back_inserter(cards));
    return cards;
}

// The cast accepts any number, so a value counts as a group only when NameOf() knows a name for
// it. Numbers that arrive over the network go through here before they are used as a group.
std::optional<AccountGroup> GroupOrNone(std::int32_t value)
{
    const auto group = static_cast<AccountGroup>(value);
    if (NameOf(group).isEmpty())
        return std::nullopt;
    return group;
}

} // namespace

CompetitiveGameManager::CompetitiveGameManager(QObject* parent) : net::NetworkBehaviour(parent) {}

// Counts the regular folders afresh instead of using _allCards, which holds the tutorial's cards
// in a tutorial match.
int CompetitiveGameManager::GetMaxUniqueCards()
{
    return static_cast<int>(RandomCardsIn(CardFolders).size());
}

void CompetitiveGameManager::OnCreate()
{
    BecomeInstance();
}

QObject* CompetitiveGameManager::MakePlayerObject()
{
    QObject* object = _playerFactory ? _playerFactory() : InstantiateUnder(playerTemplate, parent(), this);
    if (!object)
        Log::Error("[Competitive] The player template makes no player object.");
    return object;
}

// Serves one round only: StartNextRound() takes the card and resets the value. A value of 1 or
// more is played as given; with a lower one the card generates its own.
void CompetitiveGameManager::ForceNextCard(const RandomCard* card, int value)
{
    _forcedNextCard = card;
    _forcedNextValue = value;
}

// Accepts a player's current client number as well as the seat's id. For a player seated as 2 who
// came back as client 5, Score(5) finds the seat and looks up 2, while Score(2) finds no seat with
// that client and looks up 2 directly. An unknown number scores 0.
int CompetitiveGameManager::Score(net::ClientId client) const
{
    const Seat* seat = SeatOf(client);
    const auto score = _scores.find(seat ? seat->id : client);
    return score == _scores.end() ? 0 : score->second;
}

bool CompetitiveGameManager::HasScore(net::ClientId client) const
{
    const Seat* seat = SeatOf(client);
    return _scores.contains(seat ? seat->id : client);
}

// The start of a match.

void CompetitiveGameManager::OnNetworkSpawn()
{
    // Every peer makes the players from the same prefab: the host to spawn them, a guest when they arrive, which is
    // after this scene object.
    Manager()->RegisterPrefab(kPlayerPrefab, [self = QPointer<CompetitiveGameManager>(this)]() -> QObject* {
        // The registered function may be called after this object is gone; the QPointer then
        // yields null instead of a dangling pointer.
        return self ? self->MakePlayerObject() : nullptr;
    });
    static constexpr std::array<const char*, 1> kTutorial{kTutorialFolder};
    if (IsTutorialMatch)
        LoadCards(kTutorial);
    else
        LoadCards(CardFolders);
    // Guests need the deck too, because OnBeginRound() looks the card up by its id, but settings,
    // connection events and the start routine belong to the host.
    if (!IsServer())
        return;

    const Preferences& preferences = Preferences::Instance();
    // The same test in DelayedStart() decides whether the match waits for a second client.
    if (preferences.GetInt(PlayerPrefsKeys::SessionMode, 1) != 0) {
        totalRounds = preferences.GetInt(PlayerPrefsKeys::Comp_RoundsCount, 10);
        roundTimeoutSeconds = preferences.GetFloat(PlayerPrefsKeys::Comp_TurnTimeout, 15);
    } else {
        totalRounds = preferences.GetInt(PlayerPrefsKeys::Comp_SP_RoundsCount, 10);
        roundTimeoutSeconds = preferences.GetFloat(PlayerPrefsKeys::Comp_SP_TurnTimeout, 15);
    }
    // No card is played twice in a match.
    if (const int cards = static_cast<int>(_allCards.size()); cards > 0 && cards < totalRounds)
        totalRounds = cards;
    // Both connections are kept so that OnNetworkDespawn() can cut exactly these two.
    _clientConnected =
        connect(Manager(), &net::NetworkManager::ClientConnected, this, &CompetitiveGameManager::OnClientConnected);
    _clientDisconnected = connect(Manager(), &net::NetworkManager::ClientDisconnected, this,
                                  &CompetitiveGameManager::OnClientDisconnected);
    StartRoutine(DelayedStart());
}

void CompetitiveGameManager::OnNetworkDespawn()
{
    // A match whose session has ended, as one left for the menu behind the bean, plays and sends nothing more.
    disconnect(_clientConnected);
    disconnect(_clientDisconnected);
    StopAllRoutines();
}

void CompetitiveGameManager::LoadCards(std::span<const char* const> folders)
{
    _allCards = RandomCardsIn(folders);
    if (_allCards.empty()) {
        QStringList names;
        for (const char* folder : folders)
            names.append(folder);
        Log::Error("[Competitive] No cards found in folders: " + names.join(", "));
    }
}

std::vector<net::ClientId> CompetitiveGameManager::ConnectedClients() const
{
    const net::NetworkManager* session = Manager();
    return session ? session->ConnectedClientsIds() : std::vector<net::ClientId>();
}

// The order of the steps matters: the player objects are spawned before the names are awaited,
// since the names are read from them, and the seats are filled before the list goes out, since the
// list is built from them.
Routine CompetitiveGameManager::DelayedStart()
{
    if (Preferences::Instance().GetInt(PlayerPrefsKeys::SessionMode, 1) != 0) {
        // The loop ends with a second client or after kClientWait, whichever comes first, so the
        // count is taken again afterwards to tell the two apart.
        for (Seconds waited{}; ConnectedClients().size() <= 1 && waited < kClientWait;)
            waited += co_await NextFrame();
        if (ConnectedClients().size() < 2) {
            LeaveForWantOfPlayers();
            co_return;
        }
    }
    SpawnPlayers();
    InitScores();

    // The wait is bounded, so a name that never arrives delays the match by kNameWait at most.
    for (Seconds waited{}; !AreNamesSynchronised() && waited < kNameWait;)
        waited += co_await NextFrame();
    co_await Wait(Seconds(0.5));
    BroadcastPlayerList();
    co_await Wait(Seconds(0.5));
    while (_isTutorialBlocking)
        co_await NextFrame();
    StartNextRound();
}

void CompetitiveGameManager::LeaveForWantOfPlayers()
{
    // Nobody to play against: a planned stop, which brings this device back to the menu without a lost connection.
    ToastManager::ShowWarning(LocalizationManager::GetString(GameStrings::ToastWaitingForPlayers));
    // Set before Shutdown(), so that the mark is already there when the session ends.
    NetworkDisconnectHandler::MarkIntentional();
    if (net::NetworkManager* session = Manager())
        session->Shutdown();
}

// An empty name, or one that starts with "Player" such as "Player 2", counts as not yet arrived.
// One such client is enough to make the result false.
bool CompetitiveGameManager::AreNamesSynchronised() const
{
    return std::ranges::all_of(ConnectedClients(), [this](net::ClientId client) {
        const QString name = GetPlayerData(client).first.ToQString();
        return !name.isEmpty() && !name.startsWith("Player");
    });
}

void CompetitiveGameManager::SpawnPlayers()
{
    for (const net::ClientId client : ConnectedClients())
        SpawnPlayerFor(client);
}

// A client for which Of() finds a player object gets no second one, so OnClientConnected() can
// call this after handing an existing object over.
void CompetitiveGameManager::SpawnPlayerFor(net::ClientId client)
{
    if (CompetitiveNetworkPlayer::Of(Manager(), client))
        return;
    QObject* object = MakePlayerObject();
    auto* networkObject =
        object ? object->findChild<net::NetworkObject*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // An object without a NetworkObject as its direct child cannot be spawned, and is destroyed
    // here rather than left under the scene.
    if (!networkObject) {
        if (object)
            Component::Destroy(object);
        return;
    }
    Manager()->Spawn(*networkObject, client, true);
}

// Seats whoever is connected at this moment, with `id` and `client` equal; a later reconnection is
// what makes them differ. An empty _seats tells OnClientConnected() that this has not happened
// yet.
void CompetitiveGameManager::InitScores()
{
    _seats.clear();
    _scores.clear();
    for (const net::ClientId client : ConnectedClients()) {
        _seats.push_back({client, client, SignInOf(client)});
        _scores[client] = 0;
    }
}

// An empty result means that no sign-in is known. OnClientConnected() does not match seats on it,
// as otherwise two clients without a sign-in would be taken for the same player.
QString CompetitiveGameManager::SignInOf(net::ClientId client) const
{
    const net::NetworkManager* session = Manager();
    return session ? session->PlayerIdOf(client) : QString();
}

// Searches by the current connection, not by the seat's id. The pointer leads into _seats and is
// valid only until a seat is added or the list is cleared.
const CompetitiveGameManager::Seat* CompetitiveGameManager::SeatOf(net::ClientId client) const
{
    const auto seat = std::ranges::find(_seats, client, &Seat::client);
    return seat == _seats.end() ? nullptr : &*seat;
}

CompetitiveGameManager::Seat* CompetitiveGameManager::SeatOf(net::ClientId client)
{
    const auto seat = std::ranges::find(_seats, client, &Seat::client);
    return seat == _seats.end() ? nullptr : &*seat;
}

// Copies the seats whose client is connected right now, in seating order. The seat of a player who
// left stays in _seats and keeps its score, but is missing here, and so from the lists that are
// sent and from the count of answers.
std::vector<CompetitiveGameManager::Seat> CompetitiveGameManager::SeatedPlayers() const
{
    const std::vector<net::ClientId> connected = ConnectedClients();
    std::vector<Seat> seated;
    std::ranges::copy_if(_seats, std::back_inserter(seated),
                         [&connected](const Seat& seat) { return std::ranges::count(connected, seat.client) > 0; });
    return seated;
}

CompetitiveGameManager::Ids CompetitiveGameManager::ClientsOf(const std::vector<Seat>& seats)
{
    Ids clients;
    std::ranges::transform(seats, std::back_inserter(clients), &Seat::client);
    return clients;
}

// A client whose sign-in matches a seat takes that seat over; any other gets a new one. If the
// player of seat {id 2, client 2} returns as client 5, the seat becomes {id 2, client 5}, and the
// score and answer stored under 2 still apply.
void CompetitiveGameManager::OnClientConnected(net::ClientId client)
{
    // Until the start has seated whoever is there, a client that comes is one of them.
    if (_seats.empty() || SeatOf(client))
        return;
    const QString signIn = SignInOf(client);
    const auto own = signIn.isEmpty() ? _seats.end() : std::ranges::find(_seats, signIn, &Seat::signIn);
    // Points into _seats. It is set only in the branch that adds no seat, so the vector cannot
    // move its elements while the pointer is in use.
    Seat* back = nullptr;
    if (own != _seats.end()) {
        // Its link dropped, or this connection replaces its first: the relay vouches that it is the same player, whose
        // player object keeps its name and avatar.
        if (CompetitiveNetworkPlayer* player = CompetitiveNetworkPlayer::Of(Manager(), own->client)) {
            if (net::NetworkObject* object = player->GetNetworkObject())
                object->ChangeOwnership(client);
        }
        // Changed only after the lookup above, which finds the player object by the old client
        // number.
        own->client = client;
        back = &*own;
    } else {
        _seats.push_back({client, client, signIn});
    }
    SpawnPlayerFor(client);
    CatchUp(client);
    if (back)
        TellPresence(*back, true);
}

// Sends the player list and then at most one more thing: the final results, the running round or
// the leaderboard. Between the reveal of a round and its leaderboard none of these applies, and
// the client gets the leaderboard with the broadcast that follows.
void CompetitiveGameManager::CatchUp(net::ClientId client)
{
    // Before the start has shown its list, nobody has been shown anything.
    if (!_isPlayerListSent)
        return;
    const Ids target{client};
    SendPlayerList(target);
    if (_isOver)
        SendGameOver(&target);
    else if (IsRoundActive)
        SendRound(&target);
    else if (_isLeaderboardShown)
        SendFullLeaderboard(target);
}

// Without a player object, or while its name is still empty, the result is an empty name and
// avatar 0; an avatar is not passed on without its name.
std::pair<net::FixedString64, int> CompetitiveGameManager::GetPlayerData(net::ClientId client) const
{
    const CompetitiveNetworkPlayer* player = CompetitiveNetworkPlayer::Of(Manager(), client);
    if (!player || player->PlayerName.Value().IsEmpty())
        return {net::FixedString64(), 0};
    return {player->PlayerName, player->AvatarIndexValue()};
}

// `isGone` remembers what the others were last told, so the same news is not sent twice. The
// player concerned is left out of the receivers.
void CompetitiveGameManager::TellPresence(Seat& seat, bool isConnected)
{
    // Once the match is over there is nobody to miss; a client that took over a live seat never was away.
    if (_isOver || seat.isGone == !isConnected)
        return;
    seat.isGone = !isConnected;
    Ids others;
    for (const Seat& other : SeatedPlayers()) {
        if (other.id != seat.id)
            others.push_back(other.client);
    }
    // Sent under the seat's id, the number by which the peers know the player from the list. The
    // name may be empty here, and OnPlayerPresence() then fills in a default.
    PlayerPresenceClientRpc.SendTo(others, seat.id, GetPlayerData(seat.client).first, isConnected);
}

void CompetitiveGameManager::BroadcastPlayerList()
{
    // From here on CatchUp() serves the clients that arrive; those that came earlier are reached
    // by this broadcast.
    _isPlayerListSent = true;
    SendPlayerList(ClientsOf(SeatedPlayers()));
}

void CompetitiveGameManager::SendPlayerList(const Ids& targets)
{
    Ids ids;
    Names names;
    Ints avatars;
    for (const Seat& seat : SeatedPlayers()) {
        const CompetitiveNetworkPlayer* player = CompetitiveNetworkPlayer::Of(Manager(), seat.client);
        ids.push_back(seat.id);
        names.emplace_back(
            player ? player->PlayerNameText()
                   : QStringLiteral("%1 %2").arg(LocalizationManager::GetString(GameStrings::DefaultPlayerName),
                                                 QString::number(seat.id)));
        avatars.push_back(player ? player->AvatarIndexValue() : 0);
    }
    for (const net::ClientId client : targets)
        SendLeaderboardClientRpc.SendTo({client}, ids, names, avatars);
}

// Frames count only while the timer is not paused, so a pause lengthens the wait by its own
// duration: 15 seconds with a pause of 4 in between end after about 19.
Routine CompetitiveGameManager::PausableWait(Seconds length)
{
    for (Seconds waited{}; waited < length;) {
        const Seconds frame = co_await NextFrame();
        if (!IsTimerPaused)
            waited += frame;
    }
}

// The host's rounds.

void CompetitiveGameManager::StartNextRound()
{
    if (!IsServer())
        return;
    // RoundNumber counts the rounds already begun. With totalRounds 10, a call at 9 starts the
    // tenth round and a call at 10 ends the match.
    if (RoundNumber >= totalRounds) {
        EndGame();
        return;
    }
    RoundNumber.SetValue(RoundNumber + 1);
    _isLeaderboardShown = false;
    _roundAnswered = false;
    _playersAnswered.clear();
    // The results are kept until now because SendFullLeaderboard() reads them between rounds, also
    // for a client that comes back while the leaderboard is shown.
    _roundResults.clear();
    _roundStartTime = Clock::Instance().Now();

    if (_forcedNextCard) {
        _currentCard = std::exchange(_forcedNextCard, nullptr);
        _resolvedValue = _forcedNextValue >= 1 ? _forcedNextValue : _currentCard->GenerateRandomValue(Random::Shared());
        _forcedNextValue = -1;
    } else {
        _currentCard = DrawNextCard();
        if (!_currentCard) {
            Log::Error("[Competitive] No RandomCard candidates available. Aborting round.");
            return;
        }
        _resolvedValue = _currentCard->GenerateRandomValue(Random::Shared());
    }
    IsRoundActive.SetValue(true);
    SendRound(nullptr);
    // _roundAnswered is false again, so a timeout left over from the previous round would end this
    // one early.
    _timeout.Stop();
    _timeout = StartRoutine(RoundTimeout());
}

// Sends the card as parallel arrays with one element for each transaction, to `targets` or, when
// that is null, to every peer. _currentCard must be set. The value drawn at the start of the round
// is reused, so a client that catches up sees the same amounts as the others.
void CompetitiveGameManager::SendRound(const Ids* targets)
{
    Ints categories;
    Names labels;
    Ints values;
    Ints groups;
    for (const CardTransaction& line : _currentCard->transactions) {
        categories.push_back(static_cast<int>(line.category));
        labels.emplace_back(line.label);
        // With a resolved value of 50, a positive line carries 50 and any other line -50.
        // FinishRound() applies the same rule when it orders the lines for the reveal.
        values.push_back(line.isPositive ? _resolvedValue : -_resolvedValue);
        groups.push_back(static_cast<int>(line.group));
    }
    if (targets)
        BeginRoundClientRpc.SendTo(*targets, _currentCard->cardId(), categories, labels, values, groups);
    else
        BeginRoundClientRpc(_currentCard->cardId(), categories, labels, values, groups);
}

const RandomCard* CompetitiveGameManager::DrawNextCard()
{
    return _cardBag.Draw(_allCards, Random::Shared());
}

Routine CompetitiveGameManager::RoundTimeout()
{
    co_await PausableWait(Seconds(roundTimeoutSeconds));
    // A round that the answers have already closed must not be finished, and shown, a second time.
    if (!_roundAnswered)
        FinishRound();
}

void CompetitiveGameManager::SubmitAnswer(GroupPick first, GroupPick second)
{
    SubmitAnswerServerRpc(static_cast<int>(first.group), first.isPositive, static_cast<int>(second.group),
                          second.isPositive);
}

void CompetitiveGameManager::OnSubmitAnswer(std::int32_t g1, bool p1, std::int32_t g2, bool p2)
{
    const net::ClientId sender = RpcSender();
    const Seat* seat = SeatOf(sender);
    // An answer counts only from a seated client, while a round runs, and once for each seat.
    // Because answers are stored under the seat's id, a player who reconnects during the round
    // cannot answer again.
    if (!seat || !IsRoundActive || _playersAnswered.contains(seat->id) || !_currentCard)
        return;
    const net::ClientId player = seat->id;
    // A group that the game does not know is simply wrong.
    const std::optional<AccountGroup> first = GroupOrNone(g1);
    const std::optional<AccountGroup> second = GroupOrNone(g2);
    const bool isCorrect = first && second && IsCorrectAnswer(_currentCard->transactions, {*first, p1}, {*second, p2});
    // While the timer is paused a wrong answer is not recorded: the sender just hears the result
    // and the round stays open. With the timer running, the first answer is final, right or wrong.
    if (IsTimerPaused && !isCorrect) {
        PlayResultSoundClientRpc.SendTo({sender}, false);
        return; // may answer again
    }
    _playersAnswered.insert(player);
    _roundResults[player] = isCorrect;
    if (isCorrect) {
        // A right answer given under a paused timer is rated as if it had taken no time at all.
        const float elapsed =
            IsTimerPaused ? 0.0F : static_cast<float>((Clock::Instance().Now() - _roundStartTime).count());
        // Points go only to players with an entry in _scores, which InitScores() creates.
        if (const auto score = _scores.find(player); score != _scores.end())
            score->second += PointsFor(elapsed, roundTimeoutSeconds, maxPoints, minPoints);
    }
    // The last missing answer closes the round at once instead of letting the timeout run out.
    if (HaveAllAnswered())
        FinishRound();
}

// True as well when no seated player is connected, since all_of() holds for an empty list.
bool CompetitiveGameManager::HaveAllAnswered() const
{
    // Counted over the players still there: the answer of one who has left waits for nobody, and one who came back
    // has given the answer it gave before it dropped, or has yet to give one.
    return std::ranges::all_of(SeatedPlayers(),
                               [this](const Seat& seat) { return _playersAnswered.contains(seat.id); });
}

void CompetitiveGameManager::OnClientDisconnected(net::ClientId client)
{
    if (Seat* seat = SeatOf(client))
        TellPresence(*seat, false);
    // A departure can complete the round. If two of three players have answered and the third is
    // no longer connected, nobody is left to wait for.
    if (IsRoundActive && !_roundAnswered && HaveAllAnswered())
        FinishRound();
}

// Closes the round before anything is sent, so that an answer arriving late is turned away by
// OnSubmitAnswer(). Then every peer gets the solution, each seated player their own result, and
// the leaderboard follows after a delay.
void CompetitiveGameManager::FinishRound()
{
    _timeout.Stop();
    _roundAnswered = true;
    IsRoundActive.SetValue(false);

    // Gives an empty entry for a line that the card does not have, so a card with one transaction
    // can go through the same ordering as one with two.
    const auto entry = [this](std::size_t i) {
        if (!_currentCard || i >= _currentCard->transactions.size())
            return TxEntry::None;
        const CardTransaction& line = _currentCard->transactions[i];
        return TxEntry{line.label, line.isPositive ? _resolvedValue : -_resolvedValue, line.category, line.group};
    };
    // Order() decides which line is top and which is bottom, whatever their order on the card. An
    // empty line is sent as -1.
    const auto [top, bottom] = TransactionOrdering::Order(entry(0), entry(1));
    RevealRoundClientRpc(top.IsEmpty() ? -1 : static_cast<int>(top.Group),
                         bottom.IsEmpty() ? -1 : static_cast<int>(bottom.Group));
    // A player who gave no answer has no entry in _roundResults and is told the same as one who
    // was wrong.
    for (const Seat& seat : SeatedPlayers()) {
        const auto result = _roundResults.find(seat.id);
        PlayResultSoundClientRpc.SendTo({seat.client}, result != _roundResults.end() && result->second);
    }
    StartRoutine(DelayedLeaderboardUpdate());
}

Routine CompetitiveGameManager::DelayedLeaderboardUpdate()
{
    co_await PausableWait(Seconds(delayAfterReveal));
    // With ten rounds, the first nine lead to the leaderboard and the tenth goes straight to the
    // final results.
    if (RoundNumber < totalRounds)
        BroadcastFullLeaderboard();
    else
        EndGame();
}

void CompetitiveGameManager::BroadcastFullLeaderboard()
{
    _isLeaderboardShown = true;
    SendFullLeaderboard(ClientsOf(SeatedPlayers()));
}

// Rows go out in seating order, not by score, and carry the seat's id. Names and avatars are
// looked up by the current client, the results by the id.
void CompetitiveGameManager::SendFullLeaderboard(const Ids& targets)
{
    Ids ids;
    Names names;
    Ints avatars;
    Ints scores;
    Bools results;
    for (const Seat& seat : SeatedPlayers()) {
        const auto [name, avatar] = GetPlayerData(seat.client);
        const auto result = _roundResults.find(seat.id);
        ids.push_back(seat.id);
        names.push_back(name);
        avatars.push_back(avatar);
        scores.push_back(Score(seat.client));
        results.push_back(result != _roundResults.end() && result->second);
    }
    for (const net::ClientId client : targets)
        UpdateLeaderboardClientRpc.SendTo({client}, ids, names, avatars, scores, results, RoundNumber, totalRounds);
}

void CompetitiveGameManager::RequestNextRound()
{
    RequestNextRoundServerRpc();
}

// Several players may ask from the same leaderboard. The first request starts the round and makes
// IsRoundActive true, so the others change nothing.
void CompetitiveGameManager::OnRequestNextRound()
{
    // While the tutorial holds the match back, its demonstration leaderboard must not start the first round.
    if (!IsRoundActive && !_isTutorialBlocking)
        StartNextRound();
}

void CompetitiveGameManager::EndGame()
{
    IsRoundActive.SetValue(false);
    // From now on CatchUp() sends a returning client the final results, and TellPresence() reports
    // nobody as gone or back.
    _isOver = true;
    SendGameOver(nullptr);
}

// Lists only the players still connected, in seating order; ranking them is left to the receiving
// side. A null `targets` means every peer.
void CompetitiveGameManager::SendGameOver(const Ids* targets)
{
    Ids ids;
    Names names;
    Ints avatars;
    Ints scores;
    for (const Seat& seat : SeatedPlayers()) {
        const auto [name, avatar] = GetPlayerData(seat.client);
        ids.push_back(seat.id);
        names.push_back(name);
        avatars.push_back(avatar);
        scores.push_back(Score(seat.client));
    }
    if (targets)
        GameOverClientRpc.SendTo(*targets, ids, names, avatars, scores);
    else
        GameOverClientRpc(ids, names, avatars, scores);
}

// What every peer shows.

namespace {

/// The players of a list that the host sends as parallel arrays, one for each id. What a shorter array leaves out is
/// no avatar, no score and a wrong answer, and the name `unnamed` gives.
std::vector<RoundPlayer> Players(const std::vector<net::ClientId>& ids, const std::vector<net::FixedString64>& names,
                                 const std::vector<std::int32_t>& avatars,
                                 const std::function<QString(net::ClientId)>& unnamed,
                                 const std::vector<std::int32_t>& scores = {}, const std::vector<bool>& results = {})
{
    std::vector<RoundPlayer> players;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // `unnamed` is asked only for ids beyond the end of `names`: with ids {2, 5} and one name,
        // it is called for 5. A name that was sent empty stays empty.
        players.push_back({ids[i], i < names.size() ? names[i].ToQString() : unnamed(ids[i]),
                           i < avatars.size() ? avatars[i] : 0, i < scores.size() ? scores[i] : 0,
                           i < results.size() && results[i]});
    }
    return players;
}

QString DefaultName(net::ClientId client)
{
    return QStringLiteral("%1 %2").arg(LocalizationManager::GetString(GameStrings::DefaultPlayerName),
                                       QString::number(client));
}

QString NoName(net::ClientId)
{
    return {};
}

} // namespace

void CompetitiveGameManager::OnSendLeaderboard(const Ids& ids, const Names& names, const Ints& avatars)
{
    if (_view)
        _view->InitLeaderboard(Players(ids, names, avatars, DefaultName));
}

// A round is taken whole or not at all. An unknown card, arrays of different lengths, or a group
// or category without a name end the call before the view is touched, so what is on screen stays.
void CompetitiveGameManager::OnBeginRound(const QString& cardId, const Ints& categories, const Names& labels,
                                          const Ints& values, const Ints& groups)
{
    const auto card = std::ranges::find(_allCards, cardId, &RandomCard::cardId);
    const std::size_t count = categories.size();
    if (card == _allCards.end() || labels.size() != count || values.size() != count || groups.size() != count)
        return;
    std::vector<RoundLine> lines;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<AccountGroup> group = GroupOrNone(groups[i]);
        const auto category = static_cast<AccountCategory>(categories[i]);
        if (!group || NameOf(category).isEmpty())
            return;
        lines.push_back({category, labels[i].ToQString(), values[i], *group});
    }
    if (_view) {
        _view->HideLeaderboard();
        _view->ResetSelections();
        _view->SetGridInteractable(false);
    }
    // A flip still running for the earlier card would otherwise put its description onto the new
    // blank card.
    _flip.Stop();
    if (_view)
        _view->ShowBlankCard();
    // The lines are moved into the routine, which goes on running after this call has returned.
    _flip = StartRoutine(FlipIn(*card, std::move(lines)));
    emit RoundStarted();
}

Routine CompetitiveGameManager::FlipIn(const RandomCard* card, std::vector<RoundLine> lines)
{
    co_await Wait(Seconds(0.8));
    if (_view)
        _view->ShowDescriptionOnly(*card, lines);
    co_await Wait(Seconds(0.5));
    if (_view)
        _view->SetGridInteractable(true);
}

void CompetitiveGameManager::OnRevealRound(std::int32_t correctPosGroup, std::int32_t correctNegGroup)
{
    // If the round ends within those first 1.3 seconds, the flip would otherwise open the grid
    // again after the reveal.
    _flip.Stop();
    if (_view) {
        _view->SetGridInteractable(false);
        _view->ShowReveal(GroupOrNone(correctPosGroup), GroupOrNone(correctNegGroup));
    }
}

// Does not always mean that the round is over: the host also sends it for a wrong try under a
// paused timer, after which the player may answer again.
void CompetitiveGameManager::OnPlayResultSound(bool isCorrect)
{
    if (_view)
        _view->PlayResult(isCorrect);
    emit RoundResult(isCorrect);
}

void CompetitiveGameManager::OnUpdateLeaderboard(const Ids& ids, const Names& names, const Ints& avatars,
                                                 const Ints& scores, const Bools& results, std::int32_t currentRound,
                                                 std::int32_t rounds)
{
    if (_view)
        _view->UpdateLeaderboard(Players(ids, names, avatars, NoName, scores, results), currentRound, rounds);
}

void CompetitiveGameManager::OnPlayerPresence(net::ClientId player, const net::FixedString64& name, bool isConnected)
{
    if (_view)
        _view->ShowPresence(player, name.IsEmpty() ? DefaultName(player) : name.ToQString(), isConnected);
}

// The scores come unsorted and names may be empty; both are handed to the view as they are.
void CompetitiveGameManager::OnGameOver(const Ids& ids, const Names& names, const Ints& avatars, const Ints& scores)
{
    if (_view)
        _view->ShowResults(Players(ids, names, avatars, NoName, scores));
}

} // namespace brimlet
