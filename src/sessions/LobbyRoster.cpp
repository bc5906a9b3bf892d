/*
 * Draws the lobby's members and handles readiness up to the start of the game. RefreshPlayerList
 * compares the current _hostLobby with the _prev fields to choose sounds, then rebuilds the rows
 * from scratch. A guest's ready toggle changes the button at once and is sent to the service by a
 * routine; the pulse runs while that guest is not ready. The host's start click checks the
 * connections and the guests' readiness again before it loads the scene.
 */
#include "foundation/audio/LobbyAudio.h"
#include "foundation/config/GameStrings.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/network/Services.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Waits.h"
#include "sessions/AvatarPickerLobbyUI.h"
#include "sessions/LobbyPlayerContainer.h"
#include "sessions/LobbyScript.h"
#include "sessions/LobbyText.h"

#include <QQmlContext>

namespace brimlet {

namespace {

constexpr Seconds kPulseEvery = 5s;
constexpr Seconds kPulseHalf = 0.15s;
constexpr double kPulseGrowth = 0.12;

void DestroyChildren(QQuickItem* container)
{
    if (!container)
        return;
    // childItems() returns a list of its own, so destroying a child can't upset the loop.
    for (QQuickItem* child : container->childItems())
        Component::Destroy(child);
}

/// The guests of the lobby, in its order: everyone but the host.
std::vector<const protocol::LobbyPlayer*> GuestsOf(const protocol::Lobby& lobby)
{
    // The pointers lead into the lobby passed in and are valid no longer than its player list
    // stays unchanged.
    std::vector<const protocol::LobbyPlayer*> guests;
    for (const protocol::LobbyPlayer& player : lobby.players) {
        if (player.id != lobby.hostId)
            guests.push_back(&player);
    }
    return guests;
}

bool AllGuestsReady(const protocol::Lobby& lobby)
{
    const std::vector<const protocol::LobbyPlayer*> guests = GuestsOf(lobby);
    // all_of is true for an empty list, so the first test keeps a host without guests from
    // counting as ready.
    return !guests.empty() && std::ranges::all_of(guests, [](const auto* guest) { return IsReady(*guest); });
}

} // namespace

void LobbyScript::RefreshPlayerList()
{
    if (!_hostLobby)
        return;
    // This refers into _hostLobby itself, so nothing may replace or clear that while the rows are
    // being built.
    const protocol::Lobby& lobby = *_hostLobby;
    const bool allReady = AllGuestsReady(lobby);
    const int count = static_cast<int>(lobby.players.size());
    if (playersText)
        playersText->setProperty("text", QStringLiteral("%1/%2").arg(count).arg(lobby.maxPlayers));
    if (startButton && _isLobbyHost)
        startButton->setProperty("interactable", allReady);

    // A negative count means no earlier refresh in this lobby, so the members already there on
    // entry make no sound. From 2 to 3 plays the join sound, from 3 to 2 the leave sound.
    if (_lobbyAudio && _prevPlayerCount >= 0) {
        if (count > _prevPlayerCount)
            _lobbyAudio->PlayPlayerJoined();
        else if (count < _prevPlayerCount)
            _lobbyAudio->PlayPlayerLeft();
    }
    _prevPlayerCount = count;
    const QString own = OwnId();
    for (const protocol::LobbyPlayer& player : lobby.players) {
        const QString id = QString::fromStdString(player.id);
        if (id == own)
            continue;
        const bool isReady = IsReady(player);
        // A player seen for the first time is merely recorded; a later change in either direction
        // plays the sound.
        if (const auto before = _prevReadyStates.find(id);
            before != _prevReadyStates.end() && before->second != isReady && _lobbyAudio)
            _lobbyAudio->PlayOtherReady();
        _prevReadyStates[id] = isReady;
    }
    // Plays on the step from not all ready to all ready, not on each refresh while they stay
    // ready.
    if (allReady && !_prevAllReady && _lobbyAudio)
        _lobbyAudio->PlayAllReady();
    _prevAllReady = allReady;

    // Count, start button and sounds are done by now, so they work even without a list to fill.
    if (!playersNameListRoot)
        return;
    DestroyChildren(playersNameListRoot);
    DestroyChildren(hostNameListRoot);
    for (const protocol::LobbyPlayer& player : lobby.players) {
        if (!playerRowTemplate)
            break;
        const QString id = QString::fromStdString(player.id);
        const bool isHost = player.id == lobby.hostId;
        // Without a container of its own, the host's row joins the others.
        QQuickItem* container = isHost && hostNameListRoot ? hostNameListRoot.data() : playersNameListRoot.data();
        QQuickItem* row = Instantiate(playerRowTemplate, container, this, {{"objectName", "playerRow_" + id}});
        if (!row)
            continue;
        if (LobbyPlayerContainer* view = row->findChild<LobbyPlayerContainer*>()) {
            const std::optional<QString> name = DataValue(player.data, PlayerNameKey);
            // The host has no ready toggle to press, so its row shows the ready sprite whatever
            // its data says.
            view->Setup(name.value_or(Ui(GameStrings::DefaultPlayerName)), AvatarOf(player), isHost,
                        isHost || IsReady(player) ? readySprite : notReadySprite, GetPing(id), id == own, _isLobbyHost,
                        [this, id] { KickPlayer(id); });
        }
    }
    if (_avatarPickerLobbyUI)
        _avatarPickerLobbyUI->RefreshStates();
    StartRoutine(ResolveLocalAvatarConflictAsync());
}

void LobbyScript::ToggleReadyUI()
{
    if (!_hostLobby)
        return;
    // Flipped first, so that the button, the sound and the value sent all agree.
    _localIsReady = !_localIsReady;
    UpdateReadyButtonUI();
    if (_lobbyAudio) {
        if (_localIsReady)
            _lobbyAudio->PlayLocalReady();
        else
            _lobbyAudio->PlayLocalUnready();
    }
    StartRoutine(SetReadyStatus(_localIsReady));
}

Routine LobbyScript::SetReadyStatus(bool isReady)
{
    if (!_hostLobby)
        co_return;
    std::optional<QString> failure;
    try {
        // Readiness travels as the text "true" or "false", visible to the lobby's members.
        protocol::Data data{{IsReadyKey, {isReady ? "true" : "false", protocol::Visibility::Member}}};
        co_await Services::Online().Lobbies().UpdatePlayer(_hostLobby->id, std::move(data));
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        Log::Error(QStringLiteral("[Lobby] Failed to update ready status: %1").arg(*failure));
        ToastManager::ShowError(Ui(GameStrings::ToastReadyStatusError));
    }
}

void LobbyScript::UpdateReadyButtonUI()
{
    if (!readyButton)
        return;
    auto* label = readyButton->findChild<QQuickItem*>(QStringLiteral("readyButtonText"));
    if (!label)
        return;
    label->setProperty("text", Ui(_localIsReady ? GameStrings::UnreadyLabel : GameStrings::ReadyLabel));
    label->setProperty("color", _localIsReady ? _readyTextColor : _unreadyTextColor);
    readyButton->setProperty("isReady", _localIsReady);
    // The pulse invites a press, so it stops once the player is ready.
    if (_localIsReady)
        StopReadyPulse();
    else
        StartReadyPulse();
}

void LobbyScript::StartReadyPulse()
{
    // Ending any earlier pulse first keeps two routines from scaling the same button.
    StopReadyPulse();
    if (readyButton)
        _pulseRoutine = StartRoutine(ReadyPulse());
}

void LobbyScript::StopReadyPulse()
{
    _pulseRoutine.Stop();
    if (readyButton)
        readyButton->setScale(1);
}

// Rests for five seconds, then grows and shrinks the button for 0.15 s each. The button is tested
// again after each wait, as it may vanish meanwhile.
Routine LobbyScript::ReadyPulse()
{
    while (readyButton) {
        co_await Wait(kPulseEvery);
        for (const bool isGrowing : {true, false}) {
            Seconds elapsed{};
            while (elapsed < kPulseHalf && readyButton) {
                // Capped at 1. At 0.075 s the share is 0.5, which gives a scale of 1.06 both
                // growing and shrinking.
                const double share = std::min(1.0, elapsed / kPulseHalf);
                readyButton->setScale(isGrowing ? 1 + kPulseGrowth * share : 1 + kPulseGrowth - kPulseGrowth * share);
                elapsed += co_await NextFrame();
            }
        }
        // The last frame of the shrinking usually falls short of the end, so the exact size is set
        // here.
        if (readyButton)
            readyButton->setScale(1);
    }
}

void LobbyScript::OnStartGameClicked()
{
    if (!_isLobbyHost || !_hostLobby)
        return;
    net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    if (!manager || !manager->IsServer()) {
        Log::Error("[Lobby] StartGame clicked but not server");
        return;
    }
    if (manager->ConnectedClientsIds().size() < 2) {
        ToastManager::ShowWarning(Ui(GameStrings::ToastWaitingForPlayers));
        return;
    }
    // The button's state dates from the last refresh, so readiness is worked out afresh from the
    // lobby held now.
    if (!AllGuestsReady(*_hostLobby)) {
        ToastManager::ShowWarning(Ui(GameStrings::ToastNotAllReady));
        return;
    }
    try {
        manager->SceneManager().LoadScene(GetSceneNameFromMode(CurrentMode()));
    } catch (const std::exception& error) {
        Log::Error(QStringLiteral("[Lobby] Scene load failed: %1").arg(QString::fromUtf8(error.what())));
        ToastManager::ShowError(Ui(GameStrings::ToastStartGameFailed));
    }
}

} // namespace brimlet
