// Runs the rules of a Study match: set-up, the turn loop, which card a draw gives, the year's end, bankruptcy and the
// winner. One lives in the scene "Study". Alone it plays the one local player; online every peer has one, but only the
// host spawns the players, decides turns and draws and judges the outcome, and tells the clients through each
// Player's calls. It is not itself networked, and it knows no pixels: it reaches the screen through the players' views.
//
// Everything it does is synchronous alone, so a whole match runs by calling the players' requests in a loop.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Time.h"
#include "platform/net/Wire.h"
#include "study/player/Player.h"
#include "study/stories/StoryGraph.h"

#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace brimlet {

struct BaseCard;
struct RandomCard;
class Player;
class PlayerView;
class Preferences;
class SaveFile;
class StoryRunner;
class StudyContent;

/// What the match asks of a tutorial that runs on its table.
class MatchTutorial {
public:
    /// The card that the tutorial wants drawn now, or null.
    virtual const BaseCard* GetNextTutorialCard() const = 0;
    /// The table is about to be made anew while the tutorial runs: it must run again there.
    virtual void PrepareRestart() = 0;

protected:
    ~MatchTutorial() = default;
};

class GameManager : public brimlet::Component, public Singleton<GameManager> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* playerTemplate MEMBER playerTemplate)
    Q_PROPERTY(float turnTimeoutSeconds MEMBER turnTimeoutSeconds)
    Q_PROPERTY(int cashOverdraftLimit MEMBER cashOverdraftLimit)
    Q_PROPERTY(int winConditionSingleplayer MEMBER winConditionSingleplayer)
    Q_PROPERTY(int winConditionMultiplayer MEMBER winConditionMultiplayer)
    Q_PROPERTY(float storyChance MEMBER storyChance)
    Q_PROPERTY(bool offersFirstRunTutorial MEMBER offersFirstRunTutorial)

public:
    /// How long the host waits at the end of a match for closings that are still being made.
    static constexpr Seconds kYearReportWait = Seconds(3);
    static constexpr Seconds kYearReportPoll = Seconds(0.1);
    /// How long a player who comes back waits for a seat whose client is still connected: the relay tells of a
    /// device that went silent within 8.5 seconds of real time.
    static constexpr Seconds kSeatClaimPatience = Seconds(10);

    /// What a match made by code uses in place of the scene's defaults.
    struct Setup {
        const StudyContent* content = nullptr; ///< null: the content compiled into the game
        Preferences* preferences = nullptr;    ///< null: the player's store
        /// Where a game alone is saved. Null: the player's slot; a match that keeps no save says so with `saveGames`.
        const SaveFile* saveSlot = nullptr;
        bool saveGames = true;
        /// Online on a listening session; alone otherwise.
        bool startAtOnce = true;
        /// Online: makes each player object in place of the scene's template.
        std::function<QObject*()> makePlayerObject;
    };

    explicit GameManager(QObject* parent = nullptr);
    explicit GameManager(Setup setup);
    ~GameManager() override;

    // Editor-set fields.
    float turnTimeoutSeconds = 20;
    int cashOverdraftLimit = -20000;
    QQmlComponent* playerTemplate = nullptr;
    int winConditionSingleplayer = 100000;
    int winConditionMultiplayer = 100000;
    int bankruptcyThreshold = -100000; ///< No rule reads it.
    float storyChance = 0.3F;
    /// The table has the first-run window, which offers the tutorial to a player's first game alone.
    bool offersFirstRunTutorial = false;

    // State.
    bool GameEnded = false;
    TurnPhase CurrentPhase = TurnPhase::WaitingForDraw;
    Player* CurrentPlayer() const { return _currentPlayer; }
    int CurrentRound() const { return _currentRound; }
    bool IsOffline() const { return _isOffline; }
    int CashOverdraftLimit() const { return cashOverdraftLimit; }
    std::span<const StoryGraph> AllStoryGraphs() const;
    const std::vector<const BaseCard*>& AllCards() const;
    const RandomCard* DepreciationCard() const;
    /// Every present player, eliminated ones included, in turn order.
    std::vector<Player*> AllPlayers() const;
    /// The present players that are not eliminated, in turn order.
    std::vector<Player*> AlivePlayers() const;
    bool IsStoryActive() const;
    StoryRunner* StoryRunnerInstance() const;
    bool StoryCardsEnabled() const { return _storyCardsEnabled; }
    bool UniqueCardsEnabled() const { return _uniqueCardsEnabled; }
    const StudyContent& Content() const { return *_content; }
    Preferences& Prefs() const { return *_preferences; }
    /// Null when this match keeps no save.
    const SaveFile* SaveSlot() const;

    // Tutorials, alone.
    /// The game opens under a tutorial (one asked for, or the first run's offer of one). It then starts fresh, and
    /// until it goes on as a game of its own it neither resumes, saves nor deletes the saved game, whose finished
    /// stories it keeps.
    bool OpensWithTutorial() const { return _opensWithTutorial; }
    /// The game resumes the saved game.
    bool ResumesSave() const { return _resumesSave; }
    /// The saved game could not be resumed: a new game starts, which knows none of the lost game's finished stories.
    void StartOverAfterFailedResume(Player& player);
    /// The tutorial on the table, which the draw asks for its cards; null when it has gone.
    void SetTutorial(MatchTutorial* tutorial) { _tutorial = tutorial; }
    /// The player leaves tutorial mode and the game goes on as a new game of its own, which saves as any other.
    void BeginOwnGame(Player* player);
    /// Before the table is made anew alone: a tutorial that runs on it is to run again there. Whether one runs.
    bool PrepareTutorialRestart();

    // Set-up and the turn loop.
    void StartGame();
    void StartTurn(Player* player);
    void EndTurn();
    void AdvanceTurnToNextAlive();
    void StopTurnTimeout();
    void RestoreSavedState(int round, TurnPhase phase, bool ended);

    // The draw.
    void DrawCardFor(Player* player);
    void UpdateCardCounter(Player* player, int count);

    // Stories, for the current player.
    void HandleCardConfirmed();
    void OnStoryCardClosed() { HandleCardConfirmed(); }
    void HandleChoiceSelected(bool yes);

    // The year's end, bankruptcy and the winner.
    void TriggerCardLimitEvaluation(Player* player);
    /// The counters of a new year, or the finished flag after the last; alone this waits for the year's closing.
    void AdvanceYear(Player* player);
    /// Whether the player was found bankrupt and eliminated now.
    bool TryEliminatePlayer(Player* player);
    void EliminateFromClient(Player* player);
    void CheckWinConditions();
    void EvaluateWinnerNow_DeckEmpty();
    void CheckCardLimitEndCondition();
    void FreezeGame();
    int GetScore(const Player* player) const;
    /// On the host: the player has reported the closing of its year.
    void OnYearReported(Player* player);

    // Players, disconnections and exits.
    //
    // A seat is a player object in the turn order. The host knows whose it is by the sign-in id that the relay
    // vouches for its client. A client that comes back with that id gets its seat back as soon as it connects; one
    // that signed in anew (its game was killed) is given a player object that plays no turn until the identifier
    // stored on its device says whose seat it is, which the host keeps to itself.
    void RegisterPlayer(Player* player);
    /// The player's identifier, unless it has one or another seat has this one.
    void RegisterPlayerGuid(Player* player, const QString& guid);
    /// A player object that waits for its seat takes the disconnected seat of this identifier when the relay vouches
    /// for its client, and is otherwise settled as a new player. Nothing for a seated player.
    void CheckPlayerReconnection(Player* newPlayer, const QString& guid);
    void OnClientDisconnected_Server(net::ClientId clientId);
    void HandlePlayerServerDespawn(Player* player, net::ClientId senderId);
    Q_INVOKABLE void RequestRestart();
    Q_INVOKABLE void RequestReturnToMenu();
    Q_INVOKABLE void RestartMatchLocalOrHost();
    Q_INVOKABLE void ReturnToMainMenuLocalOrHost();
    void ResetGame();
    /// Null when no card of the match has that id.
    const BaseCard* FindCardById(const QString& cardId) const;
    /// How many distinct cards the random draw can give, for the option panels' limits.
    static int GetMaxUniqueCards();

    // Online broadcasts.
    /// The addressees of a client call meant for exactly that one client.
    static std::vector<net::ClientId> RpcTo(net::ClientId clientId);
    void BroadcastLeaderboard();
    void RefreshLeaderboardFor(Player* player);
    void RefreshTurnOverlayFor(Player* player);
    /// The player's table is given the others' books as they stand, the host's own and its mirrors, so that one who
    /// comes back into the match sees them as the others do.
    void RefreshOthersBooksFor(Player* player);
    void BroadcastTurnOwnerOverlay();

signals:
    /// A player object has been spawned on this peer.
    void PlayerSpawned(brimlet::Player* player);
    /// A player who came back has been given its old player object, on its own device.
    void PlayerReclaimed(brimlet::Player* player);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool IsEligible(const Player* player) const;
    /// In the turn order, and neither departed nor destroyed.
    bool IsSeated(const Player* player) const;
    bool IsAwaitingSeat(const Player* player) const;
    /// A seat whose client has gone before any identifier named it, or none.
    Player* UnclaimedSeat() const;
    /// The sign-in id that the relay vouched for the client; empty when the transport vouches for nobody.
    static QString SignInOf(net::ClientId client);
    Player* SeatOfSignIn(const QString& signIn) const;
    /// The client takes the seat over, with its books; the player object made for it meanwhile goes.
    void ReclaimSeat(Player* seat, net::ClientId client, Player* fresh);
    /// A player who came after the end is shown it, as the others were.
    void ShowEndTo(Player* player);
    Player* NextEligibleAfter(const Player* player) const;
    Player* CreatePlayer();
    /// The player template made on this peer, for a spawn of the host's.
    QObject* MakePlayerObject();
    /// On the host: a player object for the client, spawned as its player object.
    Player* SpawnPlayerFor(net::ClientId client);
    void OnClientConnected_Server(net::ClientId clientId);
    Routine TurnTimeout(QPointer<Player> player);
    void HandOut(Player* player, const BaseCard* card);
    void DrawInitialCard(Player* player);
    void DrawTutorialCard(Player* player);
    void DrawDepreciationOrYearEnd(Player* player);
    bool TryStartStoryAndDraw(Player* player);
    bool DrawRandomCard(Player* player);
    void AfterCardDrawn(Player* player);
    void FinishStoryStep(Player* player);
    void EndStory(Player* player);
    void BroadcastWinner(Player* winner);
    /// Online: the match ends with `onlyAlive` as its winner, or else the highest score of those alive, once every
    /// alive player has reported its year's closing or a short wait has passed.
    void EndMatchOnline(Player* onlyAlive);
    void FinishMatchOnline(Player* onlyAlive);
    bool AwaitsYearReports() const;
    Routine AwaitYearReportsThenFinish(QPointer<Player> onlyAlive);
    /// The claimant waits beside the table for the seat, and plays as a new player once the patience is over.
    Routine HoldSeatClaim(QPointer<Player> claimant);
    /// The timed-out turn's card: a story card is confirmed, an open choice answered no and locked.
    Routine SettleTimedOutCard(QPointer<Player> player);
    /// The players ranked by score, best first; equal scores keep their turn order.
    std::vector<Player*> Ranking() const;
    Player* HighestScoring(const std::vector<Player*>& players) const;
    void TidyPlayersForSceneChange();
    /// The table of this peer's own player.
    const PlayerView* HostView() const;
    /// The player's accumulated profit as this peer knows it: its own books, or on the host its table's mirror of a
    /// guest's. None where this peer has neither.
    std::optional<int> KnownAccumulatedProfit(const Player* player) const;

    Setup _setup;
    const StudyContent* _content = nullptr;
    Preferences* _preferences = nullptr;
    std::unique_ptr<SaveFile> _defaultSlot;
    RoutineHandle _turnTimeoutRoutine;
    std::vector<QPointer<Player>> _allPlayers;
    QPointer<Player> _currentPlayer;
    /// Online, once the match has ended with one.
    QPointer<Player> _winner;
    std::map<QString, QPointer<Player>> _guidToPlayer;
    std::map<QString, QPointer<Player>> _seatBySignIn;
    /// Player objects of clients that came late or back, until their identifier settles whose seat they are.
    std::vector<QPointer<Player>> _awaitingSeat;
    /// A seat whose client is still connected, and the waiting player object of the device that has named it since.
    std::vector<std::pair<QPointer<Player>, QPointer<Player>>> _seatClaims;
    int _currentRound = 0;
    bool _isOffline = true;
    bool _storyCardsEnabled = true;
    bool _uniqueCardsEnabled = false;
    QMetaObject::Connection _clientDisconnected;
    QMetaObject::Connection _clientConnected;
    /// Players whose year has ended and whose closing has not been reported yet.
    std::vector<QPointer<Player>> _yearReportsDue;
    bool _isJudging = false;
    bool _resumesSave = false;
    bool _opensWithTutorial = false;
    MatchTutorial* _tutorial = nullptr;
};

} // namespace brimlet
