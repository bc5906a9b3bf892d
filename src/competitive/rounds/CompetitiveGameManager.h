// Runs a competitive match: one networked object of the scene "Competitive", spawned on every peer. The host holds
// the players, the scores, the card bag and the rounds: it draws a card, opens the round, checks and scores the
// answers, reveals the solution, plays each player's result and shows the leaderboard between rounds and the podium
// after the last. Every peer, the host included, shows what the host sends, through its RoundView. A game alone is
// the same match on a local host with one client.
//
// The host keeps each player of the match as a seat, named in every list by the client id it first played with. A
// client that the relay vouches for as a seat's player (its link dropped and it came back) takes that seat again, with
// its name, avatar, score and answer of the round; any other client that comes during the match gets a seat of its
// own that scores nothing. Either is shown the match as it stands. The host tells the other players when a player's
// client goes, and again when it is back in its seat.

#pragma once

#include "competitive/rounds/RoundRules.h"
#include "competitive/rounds/RoundView.h"
#include "platform/engine/RoutineScope.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Time.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkVariable.h"
#include "platform/net/Rpc.h"

#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace brimlet {

struct RandomCard;

class CompetitiveGameManager : public brimlet::net::NetworkBehaviour, public Singleton<CompetitiveGameManager> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* playerTemplate MEMBER playerTemplate)
    /// Replaced on the host, when the manager is spawned, by the stored options.
    Q_PROPERTY(int totalRounds MEMBER totalRounds)
    Q_PROPERTY(float roundTimeoutSeconds MEMBER roundTimeoutSeconds)
    Q_PROPERTY(int maxPoints MEMBER maxPoints)
    Q_PROPERTY(int minPoints MEMBER minPoints)
    Q_PROPERTY(int delayAfterReveal MEMBER delayAfterReveal)
    Q_PROPERTY(bool isTutorialBlocking READ IsTutorialBlocking WRITE SetTutorialBlocking)

public:
    using Ids = std::vector<net::ClientId>;
    using Names = std::vector<net::FixedString64>;
    using Ints = std::vector<std::int32_t>;
    using Bools = std::vector<bool>;

    /// The folders of the card pool, in this order.
    static constexpr std::array<const char*, 4> CardFolders{"CardActions", "DebtorCards", "FundingCards", "BasicCards"};
    static constexpr auto kTutorialFolder = "TutorialCompetitive";
    static constexpr auto kPlayerPrefab = "CompetitivePlayer";
    /// How long an online host waits for a second player, and for the players' names.
    static constexpr Seconds kClientWait = Seconds(10);
    static constexpr Seconds kNameWait = Seconds(5);

    explicit CompetitiveGameManager(QObject* parent = nullptr);

    /// The random-amount cards of the pool, counted anew: the limit of a match's rounds.
    static int GetMaxUniqueCards();

    /// Whether the match is the tutorial's; set before the manager is spawned.
    static bool IsTutorialMatch;

    bool IsTutorialBlocking() const { return _isTutorialBlocking; }
    void SetTutorialBlocking(bool isBlocking) { _isTutorialBlocking = isBlocking; }
    /// While set, the round's time and the pause after the reveal stand still, a right answer scores the most and a
    /// wrong one may be given again. Nothing in the game sets it.
    bool IsTimerPaused = false;

    /// The next round plays this card; an amount below 1 is drawn from the card's range.
    void ForceNextCard(const RandomCard* card, int value);

    /// Makes a player object in place of the template, for a match made by code.
    void SetPlayerFactory(std::function<QObject*()> factory) { _playerFactory = std::move(factory); }

    /// The screen of this peer, or none.
    void BindView(RoundView* view) { _view = view; }

    // Asked by this device's answer grid and the host's continue button.
    void SubmitAnswer(GroupPick first, GroupPick second);
    void RequestNextRound();

    // Editor-set fields.
    QQmlComponent* playerTemplate = nullptr;
    int totalRounds = 10;
    float roundTimeoutSeconds = 15;
    int maxPoints = 100;
    int minPoints = 10;
    int delayAfterReveal = 5;

    // Read by the tests: the player that has, or had, this client.
    int Score(net::ClientId client) const;
    bool HasScore(net::ClientId client) const;
    int RoundNumberValue() const { return RoundNumber; }
    bool IsRoundActiveValue() const { return IsRoundActive; }
    const std::vector<const RandomCard*>& AllCards() const { return _allCards; }

    // The match's calls, in their order on the wire.
    net::ClientRpc<Ids, Names, Ints> SendLeaderboardClientRpc{this, 4013844342,
                                                              &CompetitiveGameManager::OnSendLeaderboard};
    net::ServerRpc<std::int32_t, bool, std::int32_t, bool> SubmitAnswerServerRpc{
        this, 1820751745, &CompetitiveGameManager::OnSubmitAnswer, net::RpcSenders::Anyone};
    // The manager belongs to the host, so only the host's own client may ask.
    net::ServerRpc<> RequestNextRoundServerRpc{this, 4124117282, &CompetitiveGameManager::OnRequestNextRound};
    net::ClientRpc<QString, Ints, Names, Ints, Ints> BeginRoundClientRpc{this, 1071248897,
                                                                         &CompetitiveGameManager::OnBeginRound};
    net::ClientRpc<std::int32_t, std::int32_t> RevealRoundClientRpc{this, 3064772495,
                                                                    &CompetitiveGameManager::OnRevealRound};
    net::ClientRpc<bool> PlayResultSoundClientRpc{this, 3831299602, &CompetitiveGameManager::OnPlayResultSound};
    net::ClientRpc<Ids, Names, Ints, Ints> GameOverClientRpc{this, 1070865775, &CompetitiveGameManager::OnGameOver};
    net::ClientRpc<Ids, Names, Ints, Ints, Bools, std::int32_t, std::int32_t> UpdateLeaderboardClientRpc{
        this, 287889263, &CompetitiveGameManager::OnUpdateLeaderboard};
    // A player (by its id in the lists) has gone from the match, or is back in its seat: to the other players.
    net::ClientRpc<net::ClientId, net::FixedString64, bool> PlayerPresenceClientRpc{
        this, 3550586068, &CompetitiveGameManager::OnPlayerPresence};

signals:
    void RoundStarted();
    void RoundResult(bool isCorrect);

protected:
    void OnCreate() override;
    void OnNetworkSpawn() override;
    void OnNetworkDespawn() override;

private:
    /// One player of the match.
    struct Seat {
        net::ClientId id;     ///< In the lists and the maps: its first client in the match.
        net::ClientId client; ///< Now, or last.
        QString signIn;       ///< The relay's word for it; empty when the transport vouches for nobody.
        bool isGone = false;  ///< The others have been told that it has gone, and not yet that it is back.
    };

    QObject* MakePlayerObject();
    void LoadCards(std::span<const char* const> folders);
    std::vector<net::ClientId> ConnectedClients() const;
    Routine DelayedStart();
    void LeaveForWantOfPlayers();
    bool AreNamesSynchronised() const;
    void SpawnPlayers();
    void SpawnPlayerFor(net::ClientId client);
    void InitScores();
    QString SignInOf(net::ClientId client) const;
    const Seat* SeatOf(net::ClientId client) const;
    Seat* SeatOf(net::ClientId client);
    /// The seats whose clients are connected, in the order of arrival.
    std::vector<Seat> SeatedPlayers() const;
    static Ids ClientsOf(const std::vector<Seat>& seats);
    void OnClientConnected(net::ClientId client);
    /// Brings a client that came during the match to where the others are.
    void CatchUp(net::ClientId client);
    void BroadcastPlayerList();
    void SendPlayerList(const Ids& targets);
    /// Tells the other players, once, that this one has gone or is back.
    void TellPresence(Seat& seat, bool isConnected);
    std::pair<net::FixedString64, int> GetPlayerData(net::ClientId client) const;
    /// Waits this much game time, not counting while the timer is paused.
    Routine PausableWait(Seconds length);

    // The host's rounds.
    void StartNextRound();
    /// The current round's card, to these clients or to all.
    void SendRound(const Ids* targets);
    const RandomCard* DrawNextCard();
    Routine RoundTimeout();
    bool HaveAllAnswered() const;
    void OnClientDisconnected(net::ClientId client);
    void FinishRound();
    Routine DelayedLeaderboardUpdate();
    void BroadcastFullLeaderboard();
    void SendFullLeaderboard(const Ids& targets);
    void EndGame();
    void SendGameOver(const Ids* targets);

    // Received.
    void OnSendLeaderboard(const Ids& ids, const Names& names, const Ints& avatars);
    void OnSubmitAnswer(std::int32_t g1, bool p1, std::int32_t g2, bool p2);
    void OnRequestNextRound();
    void OnBeginRound(const QString& cardId, const Ints& categories, const Names& labels, const Ints& values,
                      const Ints& groups);
    void OnRevealRound(std::int32_t correctPosGroup, std::int32_t correctNegGroup);
    void OnPlayResultSound(bool isCorrect);
    void OnGameOver(const Ids& ids, const Names& names, const Ints& avatars, const Ints& scores);
    void OnPlayerPresence(net::ClientId player, const net::FixedString64& name, bool isConnected);
    void OnUpdateLeaderboard(const Ids& ids, const Names& names, const Ints& avatars, const Ints& scores,
                             const Bools& results, std::int32_t currentRound, std::int32_t totalRounds);
    Routine FlipIn(const RandomCard* card, std::vector<RoundLine> lines);

    net::NetworkVariable<std::int32_t> RoundNumber{this, "RoundNumber", 0};
    net::NetworkVariable<bool> IsRoundActive{this, "IsRoundActive", false};

    std::function<QObject*()> _playerFactory;
    bool _isTutorialBlocking = false;
    RoundView* _view = nullptr;
    std::vector<Seat> _seats;
    // By seat.
    std::map<net::ClientId, int> _scores;
    std::set<net::ClientId> _playersAnswered;
    std::map<net::ClientId, bool> _roundResults;
    std::vector<const RandomCard*> _allCards;
    CardBag _cardBag;
    const RandomCard* _currentCard = nullptr;
    int _resolvedValue = 0;
    bool _roundAnswered = false;
    Seconds _roundStartTime{};
    RoutineHandle _timeout;
    RoutineHandle _flip;
    const RandomCard* _forcedNextCard = nullptr;
    int _forcedNextValue = -1;
    // What a client that comes during the match is shown.
    bool _isPlayerListSent = false;
    bool _isLeaderboardShown = false;
    bool _isOver = false;
    QMetaObject::Connection _clientConnected;
    QMetaObject::Connection _clientDisconnected;
};

} // namespace brimlet
