// A guest whose lobby cannot take it in, through a real server: it is let into the lobby, cannot reach the host, and
// must come out of the lobby again as it went in.

#include "driver/DrivenGame.h"
#include "platform/online/OnlineServices.h"
#include "server/support/ServerProcess.h"
#include "support/Awaiting.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

using protocol::Visibility;
using server::test::ServerProcess;

QString AddressOf(const ServerProcess& server)
{
    return QString("http://127.0.0.1:%1").arg(server.Port());
}

QJsonValue Preference(const DrivenGame& game, const QString& key)
{
    QFile file(game.DataFile("preferences.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object().value(key) : QJsonValue();
}

TEST(LobbyConnection, AGuestThatCannotReachTheHostLeavesTheLobbyAndKeepsItsSessionMode)
{
    ServerProcess server;
    online::OnlineServices host;
    host.SetServerAddress(QUrl(AddressOf(server)));
    Await(host.Initialize("host"));
    Await(host.Auth().SignInAnonymously());

    QProcessEnvironment variables;
    variables.insert("BRIMLET_SERVER", AddressOf(server));
    DrivenGame guest({"-launcher"}, variables);
    guest.FinishFirstRun("Ben");
    guest.Click("openMultiplayer");
    guest.WaitUntilClickable("ShowModeOptions");
    const QJsonValue sessionMode = Preference(guest, "SessionMode");
    ASSERT_NE(sessionMode, QJsonValue(1)) << "the guest has never been online";

    // A relay code that no allocation has, and no relay code at all.
    const struct {
        const char* what;
        protocol::Data data;
    } cases[] = {
        {"a stale relay code",
         {{"joinCode", {"NOSUCHRELAY", Visibility::Public}}, {"gameMode", {"0", Visibility::Public}}}},
        {"no relay code", {{"gameMode", {"0", Visibility::Public}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const protocol::Lobby lobby = Await(
            host.Lobbies().CreateLobby({.name = "MyLobby", .maxPlayers = 4, .isPrivate = true, .data = c.data}, {}));
        const qsizetype failuresBefore = guest.Log().count("[Lobby] ConnectAsClient failed: ");

        guest.Click("manualLobbyIdInput");
        guest.Key("Ctrl+A");
        guest.Type(QString::fromStdString(lobby.code));
        guest.Click("joinByIdButton");
        guest.WaitUntil("the connection has failed",
                        [&] { return guest.Log().count("[Lobby] ConnectAsClient failed: ") > failuresBefore; });
        // Out of a lobby, the start screen comes back with the options of the next one over it.
        guest.WaitUntilClickable("ConfirmAndStart");

        EXPECT_FALSE(guest.IsShown("LeaveLobby"));
        EXPECT_EQ(Preference(guest, "SessionMode"), sessionMode);
        EXPECT_EQ(Await(host.Lobbies().GetLobby(lobby.id)).players.size(), 1U) << "only its host is left in it";
        Await(host.Lobbies().DeleteLobby(lobby.id));
        guest.Click("HideModeOptions");
        guest.WaitUntilClickable("manualLobbyIdInput");
    }
}

} // namespace
} // namespace brimlet
