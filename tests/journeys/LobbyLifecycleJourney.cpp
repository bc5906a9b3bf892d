// How a lobby ends for each of its players, through a real server: a host that leaves brings its guests back once and
// nothing of the old lobby follows them; a guest whose own link drops comes back to its seat or leaves; and a new host
// is never a member that has no session.

#include "journeys/OnlineDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace brimlet {
namespace {

using server::test::ServerProcess;

constexpr auto kConnectionLost = "The connection has been lost.";

bool IsInLobby(OnlineDevice& device)
{
    return device.game.IsShown("LeaveLobby");
}

bool IsOnStartScreen(OnlineDevice& device)
{
    return device.game.IsClickable("ShowModeOptions") || device.game.IsClickable("ConfirmAndStart");
}

/// Back from a lobby, the options of the next one come over the start screen.
void CloseOptionsOnceBack(OnlineDevice& device)
{
    device.game.WaitUntilShown("onlineStudyOptionsPanel");
    device.game.Click("HideModeOptions");
    device.game.WaitUntilGone("onlineStudyOptionsPanel");
}

/// Opens a lobby with the options as they are, and gives its code.
QString CreateLobby(OnlineDevice& host, bool isBackFromLobby = false)
{
    if (!isBackFromLobby)
        host.game.Click("ShowModeOptions");
    host.game.Click("ConfirmAndStart");
    host.game.WaitUntil("the lobby has its code",
                        [&] { return IsInLobby(host) && !host.game.TextOf("lobbyIdText").empty(); });
    return QString::fromStdString(host.game.TextOf("lobbyIdText"));
}

/// Joins by code from the start screen, and waits to be let in.
void Join(OnlineDevice& guest, const QString& code, bool isBackFromLobby = false)
{
    if (isBackFromLobby)
        CloseOptionsOnceBack(guest);
    guest.JoinByCode(code);
    guest.game.WaitUntilInStepWithTheNetwork("readyButton can be clicked",
                                             [&] { return guest.game.IsClickable("readyButton"); });
}

/// What a device with a hand-moved clock shows over `seconds` of its time, looked at every second: the toasts, and
/// whether the online options ever came up.
struct Watched {
    std::vector<std::string> toasts;
    bool sawOptions = false;
};

Watched Watch(OnlineDevice& device, int seconds)
{
    Watched seen;
    for (int second = 0; second < seconds; ++second) {
        device.game.Advance(1s);
        if (const std::string toast = device.Toast(); !toast.empty())
            seen.toasts.push_back(toast);
        seen.sawOptions = seen.sawOptions || device.game.IsShown("onlineStudyOptionsPanel") ||
                          device.game.IsShown("onlineCompetitiveOptionsPanel");
    }
    return seen;
}

/// Waits, on a device with a hand-moved clock, for the toast that says that it is in the lobby and then for it to go,
/// so that a watch that follows sees only what comes later.
void WaitUntilToldOfJoining(OnlineDevice& device)
{
    device.game.WaitUntilInStepWithTheNetwork("the player is told it has joined",
                                              [&] { return device.Toast() == "You’ve joined the lobby."; });
    device.game.WaitUntil("no toast is shown", [&] { return device.Toast().empty(); });
}

TEST(LobbyLifecycleJourney, AGuestWhoseHostLeavesIsBackOnceAndNothingOfTheOldLobbyFollows)
{
    ServerProcess server;
    OnlineDevice host(server, "Ana");
    OnlineDevice guest(server, "Ben", {"--manual-clock"});
    host.OpenMultiplayer();
    guest.OpenMultiplayer();
    Join(guest, CreateLobby(host));

    // The host leaves and at once opens its next lobby, which the guest joins.
    host.game.Click("LeaveLobby");
    guest.game.WaitUntil("the guest is back at the start", [&] { return IsOnStartScreen(guest); });
    Join(guest, CreateLobby(host, true), true);
    host.game.WaitUntil("the guest is in the next lobby", [&] { return host.game.TextOf("playersText") == "2/4"; });
    WaitUntilToldOfJoining(guest);
    const Watched inNextLobby = Watch(guest, 20);
    EXPECT_TRUE(IsInLobby(guest)) << "the old lobby must not throw the guest out of the next one";
    EXPECT_EQ(inNextLobby.toasts, std::vector<std::string>{});

    // The host leaves again, and the guest goes back to the start menu.
    host.game.Click("LeaveLobby");
    guest.game.WaitUntil("the guest is back at the start", [&] { return IsOnStartScreen(guest); });
    CloseOptionsOnceBack(guest);
    guest.game.WaitUntil("no toast is shown", [&] { return guest.Toast().empty(); });
    guest.game.Click("closeMultiplayer");
    guest.game.WaitUntilClickable("StartGame");
    const Watched inStartMenu = Watch(guest, 20);
    EXPECT_EQ(inStartMenu.toasts, std::vector<std::string>{});
    EXPECT_FALSE(inStartMenu.sawOptions) << "no panel of the lobby opens over the start menu";
    EXPECT_TRUE(guest.game.IsClickable("StartGame"));
}

TEST(LobbyLifecycleJourney, AReadyGuestWhoseLinkDropsComesBackToItsSeatOrLeavesTheLobby)
{
    ServerProcess server;
    DelayProxy link(server.Port(), std::chrono::milliseconds(0));
    OnlineDevice host(server, "Ana");
    OnlineDevice guest(server, "Ben", {}, {}, &link);
    host.OpenMultiplayer();
    guest.OpenMultiplayer();

    // A blip: every connection of the guest drops once. It comes back, still ready, and the game starts with it.
    Join(guest, CreateLobby(host));
    guest.game.Click("readyButton");
    host.game.WaitUntilClickable("startButton");
    link.CutAll();
    host.game.WaitUntil("the game starts with the guest", [&] {
        if (host.game.IsClickable("startButton"))
            host.game.Try("click startButton");
        return host.game.Scene() == "Study";
    });
    guest.game.WaitUntil("the guest plays", [&] { return guest.game.Scene() == "Study"; });
    host.game.Quit();
    guest.game.WaitUntil("the guest is back in the menu", [&] { return guest.game.IsClickable("openMultiplayer"); });
}

TEST(LobbyLifecycleJourney, AReadyGuestThatTheRelayTurnsAwayLeavesTheLobbyAndIsToldOnce)
{
    ServerProcess server;
    DelayProxy link(server.Port(), std::chrono::milliseconds(0));
    OnlineDevice host(server, "Ana");
    OnlineDevice guest(server, "Ben", {}, {}, &link);
    host.OpenMultiplayer();
    guest.OpenMultiplayer();
    const QString code = CreateLobby(host);

    // Turned away from the start, the guest is never told that it has joined: the join fails, and leaves no seat.
    link.RefuseRelay(true);
    guest.JoinByCode(code);
    bool toldJoined = false;
    guest.game.WaitUntil("the join has failed", [&] {
        toldJoined = toldJoined || guest.Toast() == "You’ve joined the lobby.";
        return guest.game.Log().contains("[Lobby] ConnectAsClient failed: ");
    });
    guest.game.WaitUntil("the guest is back at the start", [&] {
        toldJoined = toldJoined || guest.Toast() == "You’ve joined the lobby.";
        return IsOnStartScreen(guest) && !IsInLobby(guest);
    });
    EXPECT_FALSE(toldJoined);
    host.game.WaitUntil("the host has nobody else", [&] { return host.game.TextOf("playersText") == "1/4"; });

    link.RefuseRelay(false);
    Join(guest, code, true);
    guest.game.Click("readyButton");
    host.game.WaitUntilClickable("startButton");

    // Its services still answer, but no relay socket of its own gets through any more.
    link.RefuseRelay(true);
    int toldLost = 0;
    std::string lastToast;
    guest.game.WaitUntil("the guest has given up", [&] {
        const std::string toast = guest.Toast();
        toldLost += toast == kConnectionLost && lastToast != toast;
        lastToast = toast;
        return IsOnStartScreen(guest) && !IsInLobby(guest);
    });
    host.game.WaitUntil("the host's list has lost the guest", [&] { return host.game.TextOf("playersText") == "1/4"; });
    EXPECT_FALSE(host.game.IsClickable("startButton")) << "nobody is left to start with";
    guest.game.WaitUntil("the guest is told", [&] {
        const std::string toast = guest.Toast();
        toldLost += toast == kConnectionLost && lastToast != toast;
        lastToast = toast;
        return toldLost > 0;
    });
    guest.game.Dwell(3s);
    EXPECT_NE(guest.Toast(), kConnectionLost) << "told once";
    EXPECT_EQ(toldLost, 1);
}

TEST(LobbyLifecycleJourney, AMemberWithoutASessionNeverEndsUpHostingNobodyWhileThePlayersAreDumped)
{
    ServerProcess server;
    DelayProxy ghostLink(server.Port(), std::chrono::milliseconds(0));
    auto host = std::make_unique<OnlineDevice>(server, "Ana");
    OnlineDevice ghost(server, "Gil", {}, {}, &ghostLink);
    OnlineDevice ben(server, "Ben");
    OnlineDevice cleo(server, "Cleo");
    host->OpenMultiplayer();
    const QString code = CreateLobby(*host);
    // The ghost came first, so the service offers it the host's seat before anyone else.
    for (OnlineDevice* guest : {&ghost, &ben, &cleo}) {
        guest->OpenMultiplayer();
        Join(*guest, code);
    }
    host->game.WaitUntil("four are in", [&] { return host->game.TextOf("playersText") == "4/4"; });

    ghostLink.RefuseRelay(true);
    host->game.Kill();
    OnlineDevice* newHost = nullptr;
    OnlineDevice* other = nullptr;
    ben.game.WaitUntil("a real player hosts and the other has followed", [&] {
        for (auto [candidate, rest] : {std::pair{&ben, &cleo}, {&cleo, &ben}}) {
            if (candidate->game.IsShown("startButton") && IsInLobby(*rest) &&
                candidate->game.TextOf("playersText") == "2/4") {
                newHost = candidate;
                other = rest;
                return true;
            }
        }
        return false;
    });
    other->game.Click("readyButton");
    newHost->game.WaitUntil("the game starts", [&] {
        if (newHost->game.IsClickable("startButton"))
            newHost->game.Try("click startButton");
        return newHost->game.Scene() == "Study";
    });
    other->game.WaitUntil("its guest plays", [&] { return other->game.Scene() == "Study"; });
    ghost.game.WaitUntil("the ghost is out of the lobby", [&] { return !IsInLobby(ghost); });
}

} // namespace
} // namespace brimlet
