// Runs the online side of the main menu: signs the player in, creates and joins lobbies, keeps the lobby screen in step
// with the lobby service and the host's session, and starts the networked game. It lives and dies with the menu.
//
// The work is divided by concern over several files: creating (LobbyCreate.cpp), joining (LobbyJoin.cpp), a new host
// (LobbyMigration.cpp), leaving (LobbyLeave.cpp), heartbeat and polling (LobbyUpkeep.cpp), the named messages and pings
// (LobbyMessages.cpp), the player list, ready flags and start (LobbyRoster.cpp), avatars (LobbyAvatars.cpp), and kick
// and lock (LobbyModeration.cpp).

#pragma once

#include "foundation/audio/LobbyAudio.h"
#include "foundation/config/Enumerations.h"
#include "foundation/ui/UITransitionAnimator.h"
#include "platform/engine/Component.h"
#include "platform/net/Wire.h"
#include "platform/online/LobbyEvents.h"
#include "platform/protocol/Lobby.h"

#include <QColor>
#include <QQmlComponent>
#include <QQuickItem>

#include <map>
#include <optional>
#include <set>

namespace brimlet {

class AvatarPickerLobbyUI;

namespace net {
class NetworkManager;
class RelayTransport;
} // namespace net

class LobbyScript : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* startScreen MEMBER startScreen)
    Q_PROPERTY(QQuickItem* lobbyScreen MEMBER lobbyScreen)
    Q_PROPERTY(QQuickItem* loadingText MEMBER loadingText)
    Q_PROPERTY(QQuickItem* studyModeOptionsPanel MEMBER _studyModeOptionsPanel)
    Q_PROPERTY(QQuickItem* competitiveModeOptionsPanel MEMBER _competitiveModeOptionsPanel)
    Q_PROPERTY(brimlet::UITransitionAnimator* uiTransitionAnimator MEMBER _uiTransitionAnimator)
    Q_PROPERTY(QQuickItem* manualLobbyIdInput MEMBER manualLobbyIdInput)
    Q_PROPERTY(QQuickItem* joinByIdButton MEMBER joinByIdButton)
    Q_PROPERTY(QQuickItem* lobbyIdText MEMBER lobbyIdText)
    Q_PROPERTY(QQuickItem* playersText MEMBER playersText)
    Q_PROPERTY(QQuickItem* startButton MEMBER startButton)
    Q_PROPERTY(QQuickItem* readyButton MEMBER readyButton)
    Q_PROPERTY(QColor readyTextColorToken MEMBER _readyTextColor)
    Q_PROPERTY(QColor unreadyTextColorToken MEMBER _unreadyTextColor)
    Q_PROPERTY(QQuickItem* lockButton MEMBER lockButton)
    Q_PROPERTY(QString lockedSprite MEMBER lockedSprite)
    Q_PROPERTY(QString unlockedSprite MEMBER unlockedSprite)
    Q_PROPERTY(QQuickItem* hostNameListRoot MEMBER hostNameListRoot)
    Q_PROPERTY(QQuickItem* playersNameListRoot MEMBER playersNameListRoot)
    Q_PROPERTY(QString readySprite MEMBER readySprite)
    Q_PROPERTY(QString notReadySprite MEMBER notReadySprite)
    Q_PROPERTY(QQmlComponent* playerRowTemplate MEMBER playerRowTemplate)
    Q_PROPERTY(brimlet::LobbyAudio* lobbyAudio MEMBER _lobbyAudio)
    Q_PROPERTY(QObject* avatarPickerLobbyUI WRITE SetAvatarPicker READ AvatarPicker)
    Q_PROPERTY(bool isCompetitiveMode READ IsCompetitiveMode NOTIFY ModeChanged)

public:
    // Lobby data.
    static constexpr auto JoinCodeKey = "joinCode";
    static constexpr auto GameModeKey = "gameMode";
    static constexpr auto VersionKey = "gameVersion";
    // Player data.
    static constexpr auto PlayerNameKey = "PlayerName";
    static constexpr auto AvatarIndexKey = "AvatarIndex";
    static constexpr auto IsReadyKey = "IsReady";

    static constexpr Seconds kNormalPollInterval = 3s;
    static constexpr Seconds kFastPollInterval = 1s;
    static constexpr Seconds kHeartbeatInterval = 15s;
    static constexpr Seconds kPingInterval = 3s;
    /// How long a guest whose session dropped tries to get back to its host, or to the new one that the service names,
    /// before it gives its seat up. A change of host starts the time again.
    static constexpr Seconds kReconnectPatience = 15s;
    /// How long a session that is starting may take to be let in by the host, or, for a new host, by the relay.
    static constexpr Seconds kConnectPatience = 10s;

    LobbyScript();
    ~LobbyScript() override;

    /// The mode of every lobby that this device creates or looks for: the preference "GameMode".
    static MultiplayerMode CurrentMode();
    static bool IsCompetitiveMode() { return CurrentMode() == MultiplayerMode::Competitive; }
    /// The lobby controller of the loaded menu, if any.
    static LobbyScript* Find();

    // Bound to the multiplayer menu's buttons.
    // The mode of the lobbies that this device creates and looks for. They change no screen.
    Q_INVOKABLE void SelectStudyMode();
    Q_INVOKABLE void SelectCompetitiveMode();
    Q_INVOKABLE void ShowModeOptions();
    Q_INVOKABLE void HideModeOptions();
    // A mode's tutorial, played alone without a session.
    Q_INVOKABLE void StartStudyTutorial() { StartModeTutorial(MultiplayerMode::Study); }
    Q_INVOKABLE void StartCompetitiveTutorial() { StartModeTutorial(MultiplayerMode::Competitive); }
    Q_INVOKABLE void CreateLobby();
    Q_INVOKABLE void JoinLobbyByExactIdUI();
    Q_INVOKABLE void QuickJoinLobby();
    Q_INVOKABLE void LeaveLobby();
    Q_INVOKABLE void ToggleLobbyLock();
    Q_INVOKABLE void ToggleReadyUI();
    Q_INVOKABLE void OnStartGameClicked();
    Q_INVOKABLE void KickPlayer(const QString& lobbyPlayerId);

    // For the lobby's avatar picker.
    Q_INVOKABLE void SetFastPolling(bool fast);
    void RequestImmediateRefreshAsync();
    std::set<int> GetTakenAvatarIndices() const;
    Task<void> UpdateAvatarInLobbyAsync(int avatarIndex);

    void SetAvatarPicker(QObject* picker);
    QObject* AvatarPicker() const;

    /// The round trip shown in a player's row, in milliseconds; 0 for none.
    int GetPing(const QString& lobbyPlayerId) const;

    // Editor-set references. Each may be missing, and is then skipped.
    QPointer<QQuickItem> startScreen;
    QPointer<QQuickItem> lobbyScreen;
    QPointer<QQuickItem> loadingText;
    QPointer<QQuickItem> manualLobbyIdInput;
    QPointer<QQuickItem> joinByIdButton;
    QPointer<QQuickItem> lobbyIdText;
    QPointer<QQuickItem> playersText;
    QPointer<QQuickItem> startButton;
    QPointer<QQuickItem> readyButton;
    QPointer<QQuickItem> lockButton;
    QString lockedSprite;
    QString unlockedSprite;
    QPointer<QQuickItem> hostNameListRoot;
    QPointer<QQuickItem> playersNameListRoot;
    QString readySprite;
    QString notReadySprite;
    QPointer<QQmlComponent> playerRowTemplate;

signals:
    void ModeChanged();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Sign-in and screens.
    Routine SignIn();
    bool IsAuthReady();
    void ShowLoading(const QString& text);
    void HideLoading();
    Routine ShowError(QString text);
    void SetUIInLobby(bool inLobby);
    void ShowModePanel();
    void HideModePanel();
    QQuickItem* ModePanel() const;
    void LoadPlayerNameFromPrefs();
    static QString GetSceneNameFromMode(MultiplayerMode mode);
    static void StartModeTutorial(MultiplayerMode mode);
    Routine ShowLobbyDetails(protocol::Lobby lobby);
    /// The lobby's code and how full it is.
    void ShowLobbyHeading(const protocol::Lobby& lobby);
    void OnLobbyChanged(const protocol::Lobby& lobby);
    QString OwnId() const;
    net::RelayTransport* FindTransport();
    static void EndListeningSession();

    // Creating.
    Routine CreateLobbyFlow();
    protocol::Data CreateLobbyPlayer() const;

    // Joining.
    Routine JoinByCodeFlow(QString code);
    Routine QuickJoinFlow();
    Task<void> ConnectAsClient(protocol::Lobby lobby);
    Task<void> JoinRelay(const std::string& joinCode);
    void StartClientSession(const std::string& joinCode);
    /// True once the host has let this client in; false when the session stops or the patience runs out first.
    Task<bool> AwaitConnection();
    void SendAuthIdToHost();

    // A new host, and a session that dropped.
    void OnHostChanged();
    Routine HandleHostMigration();
    Task<void> ReconnectAsClientAsync();
    /// Whether an unplanned stop of the session belongs to the lobby rather than to the disconnect handler.
    bool IsWatchingSession() const;
    void OnSessionLost();
    Routine RecoverSession();
    /// Ends the session that a new one replaces, without telling the player that a connection was lost; false when
    /// none was listening.
    bool ShutDownForRebuild();

    // Leaving.
    Routine LeaveLobbyFlow();
    Routine OnLobbyDeleted();
    void OnForcedReturn();
    void OnClientStoppedHandler();
    /// In a lobby, or on the way into one or back to its host.
    bool IsInLobby() const;
    /// Ends everything of the lobby on this device: its sequences and waits, its events and its record.
    void ForgetLobby();
    /// Gives this player's seat up, as a member may also when it is the host: the service then names another.
    Task<void> LeaveSeat(std::string lobbyId);
    Task<void> UnsubscribeLobbyEventsAsync();
    Task<void> CleanupPresenceAsync();
    Task<void> SafeLeaveLobby(std::string lobbyId);
    Task<void> ForceLeaveAllJoinedLobbies();
    void StopSequences();
    void ReturnToStartScreen();

    // Heartbeat and polling.
    void StartHeartbeat();
    void StopHeartbeat();
    void StartLobbyPolling();
    void StopLobbyPolling();
    Routine Heartbeat();
    Routine PollLobby();
    Routine RefreshOnce();

    // Named messages and pings.
    void RegisterAuthIdHandler();
    void RegisterClientMessageHandlers();
    void StartPingBroadcast();
    void StopPingBroadcast();
    Routine PingBroadcast();
    void NotifyAvatarChanged(int avatarIndex);
    void OnAuthId(net::ClientId sender, net::WireReader& payload);
    void OnPingUpdate(net::WireReader& payload);
    void OnAvatarChanged(net::ClientId sender, net::WireReader& payload);

    // The player list, ready flags and start.
    void RefreshPlayerList();
    Routine SetReadyStatus(bool isReady);
    void UpdateReadyButtonUI();
    void StartReadyPulse();
    void StopReadyPulse();
    Routine ReadyPulse();

    // Avatars.
    void SyncCacheFromLobby(const protocol::Lobby& lobby);
    Routine ResolveLocalAvatarConflictAsync();
    int AvatarOf(const protocol::LobbyPlayer& player) const;

    // Kick and lock.
    Routine KickFlow(QString lobbyPlayerId);
    Routine ToggleLockFlow();
    void RefreshLockButtonUI();

    // Session state.
    std::optional<protocol::Lobby> _hostLobby;
    std::optional<std::string> _joiningLobbyId; ///< A lobby joined whose relay is still being reached; gone if left.
    /// Counts the joins and creations begun, so that a join left while its relay was being reached knows whether the
    /// player has gone into a lobby again since: then its late leave would undo the newer membership.
    std::uint64_t _joinsBegun = 0;
    bool _isLobbyHost = false;
    bool _isLobbyLocked = true;
    bool _isCreatingLobby = false;
    bool _isSigningIn = false;
    QPointer<net::RelayTransport> _transport;
    std::string _allocationId; ///< The host's own relay allocation, released when a creation fails.
    std::string _lastKnownJoinCode;
    QString _playerName;
    online::LobbyEvents _lobbyEvents;
    RoutineHandle _heartbeatRoutine;
    RoutineHandle _pollRoutine;
    RoutineHandle _pingRoutine;
    RoutineHandle _pulseRoutine;
    RoutineHandle _recoveryRoutine;
    RoutineHandle _migrationRoutine;
    Seconds _pollInterval = kNormalPollInterval;
    std::map<net::ClientId, QString> _clientIdToAuthId;
    std::map<QString, int> _playerPings;
    std::map<QString, int> _avatarCache;
    std::map<QString, bool> _prevReadyStates;
    int _prevPlayerCount = -1;
    bool _prevAllReady = false;
    bool _localIsReady = false;
    bool _resolvingAvatarConflict = false;
    bool _updatingAvatar = false;
    std::optional<int> _pendingAvatarIndex;
    int _forcedReturnListener = 0;
    QMetaObject::Connection _authAnnouncement;
    QMetaObject::Connection _clientStopped;
    QMetaObject::Connection _clientDisconnected;

    QPointer<QQuickItem> _studyModeOptionsPanel;
    QPointer<QQuickItem> _competitiveModeOptionsPanel;
    QPointer<UITransitionAnimator> _uiTransitionAnimator;
    QColor _readyTextColor;
    QColor _unreadyTextColor;
    QPointer<LobbyAudio> _lobbyAudio;
    QPointer<AvatarPickerLobbyUI> _avatarPickerLobbyUI;
};

} // namespace brimlet
