/*
 * Takes a player into a lobby as a guest, either by a typed code or by the first suitable result
 * of a search. Both ways join the lobby at the online service first and then go through
 * ConnectAsClient, which reaches the host over the relay and waits until the connection stands. A
 * flow can be overtaken during a wait, because the player may leave or begin another join;
 * _joinsBegun and _joiningLobbyId are what it compares afterwards to notice. JoinRelay,
 * StartClientSession and AwaitConnection are also the steps, in that order, by which a guest
 * returns to a host in LobbyMigration.cpp.
 */
#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Waits.h"
#include "platform/online/ServiceError.h"
#include "sessions/LobbyMessages.h"
#include "sessions/LobbyScript.h"
#include "sessions/LobbyText.h"

#include <QCoreApplication>

namespace brimlet {

namespace {

using protocol::Reason;

constexpr Seconds kConnectionCheck = 0.1s;

QString OwnVersion()
{
    return QCoreApplication::applicationVersion();
}

// Lobby data holds text, so the mode travels as the decimal number of its enum value: a mode of
// value 2 becomes "2". The search filter and the check after a join by code both compare this
// form.
QString ModeText()
{
    return QString::number(static_cast<int>(LobbyScript::CurrentMode()));
}

} // namespace

// The text is used as a lobby code, not as an id. A missing input field gives an empty code, which
// the flow answers with its own message.
void LobbyScript::JoinLobbyByExactIdUI()
{
    if (!IsAuthReady())
        return;
    const QString code = manualLobbyIdInput ? manualLobbyIdInput->property("text").toString().trimmed() : QString();
    StartRoutine(JoinByCodeFlow(code));
}

Routine LobbyScript::JoinByCodeFlow(QString code)
{
    // Counted before the first wait, so that an older leave still on its way sees the new join and
    // stops before it removes this membership.
    ++_joinsBegun;
    ShowLoading(Ui(GameStrings::LoadingJoiningLobby));
    LoadPlayerNameFromPrefs();
    // An empty code ends here, before the running session is touched.
    if (code.isEmpty()) {
        co_await ShowError(Ui(GameStrings::LoadingLobbyCodeRequired));
        co_return;
    }
    EndListeningSession();

    std::optional<protocol::Lobby> lobby;
    // The refusal is carried out of the handlers because C++ does not allow co_await inside a
    // catch block, and most of the answers below have to wait.
    std::optional<Reason> refusal;
    try {
        lobby = co_await Services::Online().Lobbies().JoinLobbyByCode(code.toStdString(), CreateLobbyPlayer());
    } catch (const online::ServiceError& error) {
        refusal = error.Reason();
    } catch (const std::exception&) {
        refusal = Reason::Unreachable;
    }
    if (refusal) {
        // The first two cases only take the loading screen down and show a toast. The others, with
        // an unreachable service falling under default, first leave the lobbies that the service
        // still lists for this player.
        switch (*refusal) {
        case Reason::TooManyRequests:
            HideLoading();
            ToastManager::ShowWarning(Ui(GameStrings::ToastTooManyRequests));
            co_return;
        case Reason::InvalidLobbyCode:
            HideLoading();
            ToastManager::ShowError(Ui(GameStrings::ToastInvalidLobbyCode));
            co_return;
        case Reason::LobbyNotFound:
        case Reason::LobbyNotOpen:
            co_await ForceLeaveAllJoinedLobbies();
            ToastManager::ShowError(Ui(GameStrings::ToastLobbyNotFound));
            co_await ShowError(Ui(GameStrings::LoadingLobbyNotFound));
            co_return;
        case Reason::LobbyFull:
            co_await ForceLeaveAllJoinedLobbies();
            ToastManager::ShowError(Ui(GameStrings::ToastLobbyFull));
            co_await ShowError(Ui(GameStrings::LoadingLobbyFull));
            co_return;
        default:
            co_await ForceLeaveAllJoinedLobbies();
            ToastManager::ShowError(Ui(GameStrings::ToastJoinLobbyRetry));
            co_await ShowError(Ui(GameStrings::LoadingJoinFailed));
            co_return;
        }
    }

    // The player is already a member here, so a mismatch has to leave again before it reports. A
    // lobby without a version entry passes; "1.2" against an own "1.3" does not, and the toast
    // names the lobby's version first.
    if (const std::optional<QString> version = DataValue(lobby->data, VersionKey);
        version && *version != OwnVersion()) {
        co_await ForceLeaveAllJoinedLobbies();
        ToastManager::ShowError(Ui(GameStrings::ToastVersionMismatchFormat, {*version, OwnVersion()}));
        co_await ShowError(Ui(GameStrings::LoadingVersionMismatch));
        co_return;
    }
    if (const std::optional<QString> mode = DataValue(lobby->data, GameModeKey); mode && *mode != ModeText()) {
        co_await ForceLeaveAllJoinedLobbies();
        ToastManager::ShowError(Ui(GameStrings::ToastWrongGameMode));
        co_await ShowError(Ui(GameStrings::LoadingWrongGameMode));
        co_return;
    }
    // A true left over from hosting would make HandleHostMigration take this device for the old
    // host and return before it sets up a session.
    _isLobbyHost = false;
    SetUIInLobby(true);
    co_await ConnectAsClient(*lobby);
}

void LobbyScript::QuickJoinLobby()
{
    if (IsAuthReady())
        StartRoutine(QuickJoinFlow());
}

Routine LobbyScript::QuickJoinFlow()
{
    ++_joinsBegun;
    ShowLoading(Ui(GameStrings::LoadingSearchingLobby));
    LoadPlayerNameFromPrefs();
    EndListeningSession();

    std::optional<protocol::Lobby> joined;
    // Two flags keep "nothing open" apart from "open, but none that fits", since each has its own
    // message.
    bool foundNone = false;
    bool foundNoneCompatible = false;
    std::optional<QString> failure;
    try {
        // The service filters by free seat and mode and returns at most ten lobbies; version and
        // join code are checked on this side.
        protocol::LobbyQuery query{
            .count = 10, .minAvailableSlots = 1, .dataEquals = {{GameModeKey, ModeText().toStdString()}}};
        const std::vector<protocol::Lobby> found = co_await Services::Online().Lobbies().QueryLobbies(std::move(query));
        // Without a join code ConnectAsClient could not reach the host, so such a lobby is passed
        // over. As in the join by code, a missing version counts as a match.
        const auto suits = [](const protocol::Lobby& lobby) {
            const std::optional<QString> code = DataValue(lobby.data, JoinCodeKey);
            const std::optional<QString> version = DataValue(lobby.data, VersionKey);
            return code && !code->isEmpty() && (!version || *version == OwnVersion());
        };
        const auto chosen = std::ranges::find_if(found, suits);
        foundNone = found.empty();
        foundNoneCompatible = !foundNone && chosen == found.end();
        // Only the first match is tried. If it fills up between the search and this call, the
        // error goes to the failure branch below.
        if (chosen != found.end())
            joined = co_await Services::Online().Lobbies().JoinLobbyById(chosen->id, CreateLobbyPlayer());
    } catch (const online::ServiceError& error) {
        failure = QString::fromUtf8(protocol::NameOf(error.Reason()).data());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        Log::Error(QStringLiteral("[Lobby] QuickJoin failed: %1").arg(*failure));
        ToastManager::ShowError(Ui(GameStrings::ToastJoinLobbyFailed));
        co_await ShowError(Ui(GameStrings::LoadingJoinFailed));
        co_return;
    }
    if (foundNone || foundNoneCompatible) {
        co_await ShowError(Ui(foundNone ? GameStrings::LoadingNoOpenLobbies : GameStrings::LoadingNoCompatibleLobby));
        co_return;
    }
    // With no failure and neither flag set, a match was found and its join returned, so `joined`
    // holds a lobby.
    _isLobbyHost = false;
    SetUIInLobby(true);
    co_await ConnectAsClient(*joined);
}

// Only prepares the transport; StartClientSession then starts the client on it. Errors pass
// through to the caller, which decides whether to give up or try again.
Routine LobbyScript::JoinRelay(const std::string& joinCode)
{
    net::RelayTransport* transport = FindTransport();
    const online::RelayAllocation allocation = co_await Services::Online().Relay().Join(joinCode);
    transport->SetRelayServerData(allocation.serverData.url, allocation.serverData.token);
}

void LobbyScript::StartClientSession(const std::string& joinCode)
{
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager)
        throw std::runtime_error("there is no network manager");
    manager->StartClient();
    SendAuthIdToHost();
    // RecoverSession compares this with the code in the lobby to tell a host that has left from a
    // link that failed.
    _lastKnownJoinCode = joinCode;
    // The old connection goes first, so that a second session does not run the handler twice for
    // one stop.
    disconnect(_clientStopped);
    _clientStopped = connect(manager, &net::NetworkManager::ClientStopped, this, [this] { OnClientStoppedHandler(); });
}

Routine LobbyScript::ConnectAsClient(protocol::Lobby lobby)
{
    // The lobby's screen is up, as a guest's, while the relay is joined; but readiness has nowhere to go until the
    // lobby's details are shown: a click before then would be undone by them.
    ShowLobbyHeading(lobby);
    if (startButton)
        startButton->setVisible(false);
    if (lockButton)
        lockButton->setVisible(false);
    if (readyButton) {
        readyButton->setVisible(true);
        readyButton->setProperty("interactable", false);
    }
    // While this is set, OnClientStoppedHandler and OnSessionLost stand back and leave a stop to
    // this flow.
    _joiningLobbyId = lobby.id;
    const std::uint64_t joinsBefore = _joinsBegun;
    // Both parts are needed. Leaving resets the id, which the second catches; leaving and joining
    // the same lobby again restores the id, but the count has moved, say from 4 to 5, which the
    // first catches.
    const auto isStillJoining = [&] { return _joinsBegun == joinsBefore && _joiningLobbyId == lobby.id; };
    std::optional<QString> failure;
    bool isLeft = false;
    try {
        const std::optional<QString> joinCode = DataValue(lobby.data, JoinCodeKey);
        if (!joinCode || joinCode->isEmpty())
            throw std::runtime_error("Lobby has no valid join code");
        co_await JoinRelay(joinCode->toStdString());
        // Checked after each wait, so that no client session starts for a player who has gone back
        // meanwhile.
        isLeft = !isStillJoining();
        if (!isLeft) {
            Preferences::Instance().SetInt(PlayerPrefsKeys::SessionMode, 1);
            Preferences::Instance().Save();
            StartClientSession(joinCode->toStdString());
            // Joined is when the host has let this client in, not when the relay was asked.
            const bool isConnected = co_await AwaitConnection();
            isLeft = !isStillJoining();
            if (!isLeft && !isConnected)
                throw std::runtime_error("the host did not let this client in");
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
        // Leaving can itself break the step that was being awaited. Such an error then counts as a
        // leave and is not reported as a failed join.
        isLeft = !isStillJoining();
    }
    // A newer join may have put its own id here, which must stay.
    if (isStillJoining())
        _joiningLobbyId.reset();
    if (isLeft) {
        // Gone back to the start screen while the relay was being reached: the lobby still counts this player in,
        // unless the player has begun to join a lobby again since, which this leave could undo.
        if (_joinsBegun == joinsBefore)
            co_await SafeLeaveLobby(lobby.id);
        co_return;
    }
    if (!failure) {
        ToastManager::ShowSuccess(Ui(GameStrings::ToastConnectedToLobby));
        co_await ShowLobbyDetails(lobby);
        co_return;
    }
    Log::Error(QStringLiteral("[Lobby] ConnectAsClient failed: %1").arg(*failure));
    // Both connections go before the session ends, so that its stop does not reach
    // OnClientStoppedHandler and no later connection announces this player. Then the seat is given
    // up, and the start screen comes last.
    disconnect(_authAnnouncement);
    disconnect(_clientStopped);
    EndListeningSession();
    co_await SafeLeaveLobby(lobby.id);
    SetUIInLobby(false);
    HideLoading();
}

// Polls until the client is connected, the session stops or the patience runs out. With a check
// every 0.1 s, a connection made after 0.25 s is seen at about 0.3 s.
Task<bool> LobbyScript::AwaitConnection()
{
    const Seconds deadline = Clock::Instance().Now() + kConnectPatience;
    for (;;) {
        // Fetched anew each round, because leaving the lobby resets the manager during the wait.
        const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
        if (!manager || !manager->IsListening())
            co_return false;
        // Tested before the deadline, so that a connection made during the last pause still
        // counts.
        if (manager->IsConnectedClient())
            co_return true;
        if (Clock::Instance().Now() >= deadline)
            co_return false;
        co_await Wait(kConnectionCheck);
    }
}

void LobbyScript::SendAuthIdToHost()
{
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager)
        return;
    // The host learns who this connection is each time it comes up, however long that takes.
    const auto announce = [this, manager] {
        RegisterClientMessageHandlers();
        manager->CustomMessaging().SendNamedMessage(LobbyMessages::AuthIdMsgName, net::kServerClientId,
                                                    LobbyMessages::WriteAuthId(OwnId()));
    };
    disconnect(_authAnnouncement);
    _authAnnouncement = connect(manager, &net::NetworkManager::ClientConnected, this, announce);
    // A connection that is already up has sent its signal before the line above could listen for
    // it, so the announcement is made at once. Without it the host would have no entry for this
    // client and would drop its avatar changes.
    if (manager->IsConnectedClient())
        announce();
}

} // namespace brimlet
