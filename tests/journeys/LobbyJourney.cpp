// Online lobbies through a real server, one game process for each player: joining and filling a lobby, the
// refusals, a host that vanishes, a kick, and a server that goes away and comes back.

#include "driver/DrivenGame.h"
#include "journeys/DelayProxy.h"
#include "platform/online/OnlineServices.h"
#include "server/support/ServerProcess.h"
#include "support/Awaiting.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include <iostream>
#include <memory>
#include <set>

namespace brimlet {
namespace {

using server::test::ServerProcess;

// Goes through RouteTo, so one environment variable puts a delay between the server and the
// players that are given it as a ServerProcess.
QString AddressOf(const ServerProcess& server)
{
    return QString("http://127.0.0.1:%1").arg(DelayProxy::RouteTo(server.Port()));
}

/// A player's game, past its first run, on the multiplayer menu.
class OnlinePlayer {
public:
    OnlinePlayer(const ServerProcess& server, const QString& name) : OnlinePlayer(AddressOf(server), name) {}

    // The game starts in the initializer list, so its environment comes from a static function
    // that needs nothing of the object. A test with a link of its own passes an address here and
    // bypasses RouteTo.
    OnlinePlayer(const QString& address, const QString& name) : game({"-launcher"}, Variables(address))
    {
        game.FinishFirstRun(name);
        OpenMultiplayer();
    }

    // Needed again after a restart, which leads back to the main menu.
    void OpenMultiplayer()
    {
        game.Click("openMultiplayer");
        game.WaitUntilClickable("ShowModeOptions");
    }

    /// Creates a lobby with the options as they are, and gives its code.
    QString CreateLobby()
    {
        // Back from a lobby, the options of the next one are open already, or coming.
        if (!game.IsShown("onlineStudyOptionsPanel"))
            game.Click("ShowModeOptions");
        game.Click("ConfirmAndStart");
        // The lobby's screen can come before its details, so being in the lobby is not enough: the
        // code has to be there too.
        game.WaitUntil("the lobby has its code", [&] { return IsInLobby() && !game.TextOf("lobbyIdText").empty(); });
        return QString::fromStdString(game.TextOf("lobbyIdText"));
    }

    void TypeCode(const QString& code)
    {
        // Back from a lobby, the options of the next one cover the start screen.
        if (game.IsShown("onlineStudyOptionsPanel")) {
            game.Click("HideModeOptions");
            game.WaitUntilGone("onlineStudyOptionsPanel");
        }
        // The field may still hold an earlier code. Selecting it all first makes the typing
        // replace it rather than add to it.
        game.Click("manualLobbyIdInput");
        game.Key("Ctrl+A");
        game.Type(code);
    }

    // Does not wait for the outcome, since callers use it for joins that succeed and for joins
    // that are refused.
    void JoinByCode(const QString& code)
    {
        TypeCode(code);
        game.Click("joinByIdButton");
    }

    bool IsInLobby() { return game.IsShown("LeaveLobby"); }
    // The start screen has two forms after a lobby: plain, or with the options of the next one
    // open over it. Either counts, so callers must not assume which one they get; CreateLobby and
    // TypeCode handle both.
    bool IsOnStartScreen() { return game.IsClickable("ShowModeOptions") || game.IsClickable("ConfirmAndStart"); }
    /// The toast on screen, read in one look, since it may go at any moment.
    std::string Toast()
    {
        for (const QJsonValue item : game.Do("list").value("items").toArray()) {
            if (item["name"].toString() == "toastText")
                return item["text"].toString().toStdString();
        }
        // Without a toast the text is empty, so a comparison inside WaitUntil fails for now and is
        // tried again.
        return {};
    }
    // Reads the choice from the player's saved preferences instead of the screen. A file that
    // cannot be opened gives -1, and a missing entry gives 0.
    int Avatar() const
    {
        QFile file(game.DataFile("preferences.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll())["SelectedCharacter"].toInt()
                                              : -1;
    }

    DrivenGame game;

private:
    static QProcessEnvironment Variables(const QString& address)
    {
        QProcessEnvironment variables;
        variables.insert("BRIMLET_SERVER", address);
        return variables;
    }
};

TEST(LobbyJourney, FourPlayersJoinPartOverAvatarsGetReadyAndStartWhileAFifthFindsNoSeat)
{
    ServerProcess server;
    OnlinePlayer host(server, "Ana");
    const QString code = host.CreateLobby();
    std::vector<std::unique_ptr<OnlinePlayer>> guests;
    // Guests come one after another, each waiting for its ready button before the next game is
    // started.
    for (const char* name : {"Ben", "Cleo", "Dan"}) {
        guests.push_back(std::make_unique<OnlinePlayer>(server, name));
        guests.back()->JoinByCode(code);
        guests.back()->game.WaitUntilClickable("readyButton");
    }
    host.game.WaitUntil("four are in", [&] { return host.game.TextOf("playersText") == "4/4"; });

    OnlinePlayer fifth(server, "Eve");
    fifth.JoinByCode(code);
    // The refusal is two things, the message and the way back to the start screen, and they are
    // awaited one by one.
    fifth.game.WaitUntil("the fifth is told", [&] { return fifth.Toast() == "Every seat in that lobby is taken."; });
    fifth.game.WaitUntil("the fifth is back", [&] { return fifth.IsOnStartScreen(); });

    // Everyone started on the first avatar; those who came later have moved to free ones.
    std::set<int> avatars{host.Avatar()};
    for (auto& guest : guests) {
        // Moving to a free avatar takes time after joining, so this waits for it. If the host has
        // 0 and the guests 0, 2 and 3, the first guest is compared with {0, 2, 3} and waits until
        // its own 0 has changed.
        guest->game.WaitUntil("its avatar is its own", [&] {
            std::set<int> others{host.Avatar()};
            for (auto& other : guests) {
                if (other != guest)
                    others.insert(other->Avatar());
            }
            return !others.contains(guest->Avatar());
        });
        avatars.insert(guest->Avatar());
    }
    // Four players and four different numbers: a set drops duplicates, so a clash among the
    // collected avatars would make it smaller.
    EXPECT_EQ(avatars.size(), 4U);

    EXPECT_FALSE(host.game.IsClickable("startButton")) << "nobody is ready yet";
    // Every guest has to be ready before the host's start button can be used, as the check above
    // shows from the other side.
    for (auto& guest : guests)
        guest->game.Click("readyButton");
    host.game.Click("startButton");
    host.game.WaitUntil("the host plays", [&] { return host.game.Scene() == "Study"; });
    for (auto& guest : guests)
        guest->game.WaitUntil("the guest plays", [&] { return guest->game.Scene() == "Study"; });
}

TEST(LobbyJourney, AGuestFarFromTheServerCanLeaveWhileJoiningAndGetsReadyOnceItsLobbyHasCome)
{
    // The lobby's screen comes at once, its details only after the relay has been joined: several trips over a slow
    // link, during which the player may go back, and a click on the ready button would have nowhere to go.
    ServerProcess server;
    // Each direction waits 300 ms, so a request and its answer take at least 600. The proxy leads
    // straight to the server, so a delay from the environment is not added to it, and the host
    // does not pass through it.
    DelayProxy farAway(server.Port(), std::chrono::milliseconds(300));
    OnlinePlayer host(server, "Ana");
    const QString code = host.CreateLobby();
    OnlinePlayer guest(QString("http://127.0.0.1:%1").arg(farAway.Port()), "Ben");
    guest.JoinByCode(code);
    // Clicked without waiting for the ready button, as leaving in the middle of the join is the
    // case to test.
    guest.game.Click("LeaveLobby");
    guest.game.WaitUntil("the guest is out", [&] { return guest.IsOnStartScreen(); });
    // The abandoned join must not keep a seat, or the guest would still be counted here.
    host.game.WaitUntil("the host has nobody else", [&] { return host.game.TextOf("playersText") == "1/4"; });

    // The same code works again, so the join that was broken off has left nothing behind that
    // blocks a second one.
    guest.JoinByCode(code);
    guest.game.WaitUntilClickable("readyButton");
    guest.game.Click("readyButton");
    // No wait comes before this look: the label has to change with the click, not after a trip
    // over the slow link.
    EXPECT_EQ(guest.game.TextOf("readyButtonText"), "Not ready yet");
    host.game.Click("startButton");
    guest.game.WaitUntil("the guest plays", [&] { return guest.game.Scene() == "Study"; });
}

TEST(LobbyJourney, RefusesWrongCodesModesAndVersionsAndQuickJoinsOnlyAnOpenLobby)
{
    ServerProcess server;
    OnlinePlayer host(server, "Ana");
    const QString code = host.CreateLobby();
    OnlinePlayer guest(server, "Ben");

    guest.JoinByCode("ZZZZZZ");
    guest.game.WaitUntil("a wrong code is refused", [&] {
        // A code can be refused as unknown or as malformed, and either message will do here.
        return guest.Toast() == "Couldn’t find that lobby. Check the code and try again." ||
               guest.Toast() == "That isn’t a valid lobby code. Check it for typos.";
    });
    // Each refusal ends on the start screen, and the next attempt needs the controls there, so the
    // test waits for it every time.
    guest.game.WaitUntil("the start screen is back", [&] { return guest.IsOnStartScreen(); });

    guest.game.Click("QuickJoinLobby");
    // The host's lobby starts out locked, so quick join has nothing to offer. This answer appears
    // in the loading text, not in a toast.
    guest.game.WaitUntil("a locked lobby is not found", [&] {
        return guest.game.IsShown("loadingText") && guest.game.TextOf("loadingText") == "No lobby is open right now.";
    });
    guest.game.WaitUntil("the start screen is back", [&] { return guest.IsOnStartScreen(); });

    host.game.Click("ToggleLobbyLock");
    // The toast shows that the lock has been lifted. Without waiting for it, the quick join could
    // be asked for while the lobby is still locked.
    host.game.WaitUntil("the lobby is open", [&] { return host.Toast() == "The lobby is open: anyone can join."; });
    guest.game.Click("QuickJoinLobby");
    guest.game.WaitUntilClickable("readyButton");
    host.game.WaitUntil("the guest is in", [&] { return host.game.TextOf("playersText") == "2/4"; });
    guest.game.Click("LeaveLobby");
    // The guest has to be out again before it can try the lobby of the other version.
    guest.game.WaitUntil("the guest is out", [&] { return guest.IsOnStartScreen(); });

    // A lobby of another version of the game is refused, with both versions named.
    online::OnlineServices elsewhere;
    // The test speaks to the server itself here, so no older game has to be run. The address comes
    // first, then Initialize and the sign-in, and only then the lobby.
    elsewhere.SetServerAddress(QUrl(AddressOf(server)));
    Await(elsewhere.Initialize("older game"));
    Await(elsewhere.Auth().SignInAnonymously());
    using protocol::Visibility;
    // The mode matches the guest's own, which leaves the version as the reason to refuse. The
    // guest joins by the code that the server gives the lobby, not by the "joinCode" entry in its
    // data.
    const protocol::Lobby older =
        Await(elsewhere.Lobbies().CreateLobby({.name = "MyLobby",
                                               .maxPlayers = 4,
                                               .isPrivate = true,
                                               .data = {{"joinCode", {"ANYCODE", Visibility::Public}},
                                                        {"gameMode", {"0", Visibility::Public}},
                                                        {"gameVersion", {"0.9.0", Visibility::Public}}}},
                                              {}));
    guest.JoinByCode(QString::fromStdString(older.code));
    // Only the start is compared, as the rest names the guest's own version, which changes with
    // the game.
    guest.game.WaitUntil("another version is refused",
                         [&] { return guest.Toast().starts_with("That lobby uses version 0.9.0 and you have "); });
    guest.game.WaitUntil("the start screen is back", [&] { return guest.IsOnStartScreen(); });

    // A device whose mode is the other one is refused.
    guest.game.Restart([&] {
        QFile file(guest.game.DataFile("preferences.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The other preferences are read and written back, so the game keeps its finished first
        // run and only the mode differs.
        QJsonObject preferences = QJsonDocument::fromJson(file.readAll()).object();
        preferences["GameMode"] = 1;
        // Reading has left the position at the end. Shrinking the file to nothing also brings it
        // back to the start, so the new text does not follow a gap.
        file.resize(0);
        file.write(QJsonDocument(preferences).toJson());
    });
    guest.OpenMultiplayer();
    // The host's lobby has stayed open all this time, and its code admitted no one of the other
    // mode.
    guest.JoinByCode(code);
    guest.game.WaitUntil("the other mode is refused", [&] {
        return guest.Toast() == "That lobby plays the other game mode. Switch modes and try again.";
    });
    guest.game.WaitUntil("the start screen is back", [&] { return guest.IsOnStartScreen(); });
}

TEST(LobbyJourney, WhenTheHostVanishesAGuestHostsTheOthersFollowAndTheyStart)
{
    ServerProcess server;
    auto host = std::make_unique<OnlinePlayer>(server, "Ana");
    const QString code = host->CreateLobby();
    OnlinePlayer ben(server, "Ben");
    OnlinePlayer cleo(server, "Cleo");
    for (OnlinePlayer* guest : {&ben, &cleo}) {
        guest->JoinByCode(code);
        guest->game.WaitUntilClickable("readyButton");
    }
    host->game.WaitUntil("three are in", [&] { return host->game.TextOf("playersText") == "3/4"; });

    QElapsedTimer sinceKill;
    // The process is killed, so it cannot say goodbye: the others have to learn of the loss
    // through the server.
    host->game.Kill();
    sinceKill.start();
    OnlinePlayer* newHost = nullptr;
    OnlinePlayer* other = nullptr;
    ben.game.WaitUntil("a guest is the host", [&] {
        // Either guest may become the host, so both are looked at, and the one with the start
        // button decides which role each plays from here on.
        for (auto [candidate, rest] : {std::pair{&ben, &cleo}, {&cleo, &ben}}) {
            if (candidate->game.IsShown("startButton")) {
                newHost = candidate;
                other = rest;
                return true;
            }
        }
        return false;
    });
    other->game.WaitUntil("the other has followed", [&] {
        // The count shows that the dead host no longer holds a seat: of three players two are
        // left. All three conditions have to hold in the same look.
        return newHost->game.TextOf("playersText") == "2/4" && other->IsInLobby() &&
               other->Toast() == "The host has left, so the lobby has a new one.";
    });
    // Printed for whoever reads the log; the time itself is not checked against a limit.
    std::cout << "A new host and its guest were together again " << sinceKill.elapsed() << " ms after the host died\n";

    // Starting a game shows that the new lobby really works, beyond what its list displays.
    other->game.Click("readyButton");
    newHost->game.Click("startButton");
    newHost->game.WaitUntil("the new host plays", [&] { return newHost->game.Scene() == "Study"; });
    other->game.WaitUntil("its guest plays", [&] { return other->game.Scene() == "Study"; });
}

TEST(LobbyJourney, AKickedGuestIsToldAndHostsNextAndALostServerBringsEveryoneBack)
{
    // Held by pointer so that a second process can take its place later, on the port remembered
    // here.
    auto server = std::make_unique<ServerProcess>();
    const std::string port = std::to_string(server->Port());
    OnlinePlayer host(*server, "Ana");
    const QString code = host.CreateLobby();
    OnlinePlayer guest(*server, "Ben");
    guest.JoinByCode(code);
    guest.game.WaitUntilClickable("readyButton");
    // The kick is told over the guest's connection to the host, which its ping on the host's list shows to be up.
    host.game.WaitUntil("the guest is listed and connected",
                        [&] { return host.game.IsClickable("kick_Ben") && host.game.IsShown("pingText"); });

    host.game.Click("kick_Ben");
    guest.game.WaitUntil("the guest is told",
                         [&] { return guest.Toast() == "The host has removed you from the lobby."; });
    guest.game.WaitUntil("the guest is back", [&] { return guest.IsOnStartScreen(); });
    // The kicked guest was left on the start screen, and making a lobby from there shows that the
    // kick did not cost it its connection to the server.
    guest.CreateLobby();
    EXPECT_TRUE(guest.game.IsShown("startButton")) << "the kicked guest hosts a lobby of its own";
    host.game.WaitUntil("the host's list is short again", [&] { return host.game.TextOf("playersText") == "1/4"; });

    // By now the two players host separate lobbies, so both lose one when the server is killed.
    server->Stop(SIGKILL);
    for (OnlinePlayer* player : {&host, &guest})
        player->game.WaitUntil(player == &host ? "the host is back at the start" : "the guest is back at the start",
                               [&] { return player->IsOnStartScreen(); });

    // The same port is needed because the games keep the address they were started with.
    server = std::make_unique<ServerProcess>(std::vector<std::string>{"--listen", "127.0.0.1:" + port});
    // Neither game is restarted: each has to find the new server by itself. The old lobbies are
    // not reused, so the host makes a new one and the guest joins with its new code.
    const QString again = host.CreateLobby();
    guest.JoinByCode(again);
    guest.game.WaitUntilClickable("readyButton");
    host.game.WaitUntil("they are together again", [&] { return host.game.TextOf("playersText") == "2/4"; });
}

TEST(LobbyJourney, WithoutAServerThePlayerIsToldAndCanTryAgainOnceItIsThere)
{
    auto server = std::make_unique<ServerProcess>();
    const std::string port = std::to_string(server->Port());
    // Starting a server and stopping it gives a port where nothing listens, and which the later
    // server can take.
    server->Stop();
    QProcessEnvironment variables;
    // Written out instead of using AddressOf, since a proxy would accept the connection even with
    // no server behind it.
    variables.insert("BRIMLET_SERVER", QString::fromStdString("http://127.0.0.1:" + port));
    DrivenGame game({"-launcher"}, variables);
    game.FinishFirstRun("Ana");
    game.Click("openMultiplayer");
    game.Click("ShowModeOptions");
    game.Click("ConfirmAndStart");
    game.WaitUntil("the player is told", [&] {
        return game.IsShown("toastText") &&
               game.TextOf("toastText") == "You’re not connected to the game server. Try again in a moment.";
    });

    // The game keeps running while the server appears, so it has to connect without a restart.
    server = std::make_unique<ServerProcess>(std::vector<std::string>{"--listen", "127.0.0.1:" + port});
    // The connection may take a while to come up, so the condition itself clicks again on each
    // look until a lobby is shown. Try is used because a click that finds its button gone must not
    // fail the test.
    game.WaitUntil("a later try makes a lobby", [&] {
        // The options may close between the look and the click, as a try that fails brings them back.
        if (game.IsClickable("ConfirmAndStart"))
            game.Try("click ConfirmAndStart");
        return game.IsShown("LeaveLobby");
    });
}

} // namespace
} // namespace brimlet
