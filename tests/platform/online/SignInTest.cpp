// The player's identity: one sign-in however many ask at once, and a new one, unasked, when the server has forgotten
// the old one or was away.

#include "platform/online/FakeServer.h"
#include "platform/online/OnlineTesting.h"
#include "platform/online/StoredData.h"
#include "server/support/ServerProcess.h"

#include <gtest/gtest.h>

namespace brimlet::online::test {
namespace {

using protocol::Reason;
using server::test::ServerProcess;

// No server runs in this test. Every address in the list has to make Initialize throw and leave
// the state at Uninitialized, while a well-formed address succeeds although nothing listens there.
// So Initialize checks the address and does not need a connection.
TEST(Initialization, NeedsAUsableAddressAndNoServer)
{
    for (const char* address : {"", "127.0.0.1:7460", "ftp://127.0.0.1:7460", "http://"}) {
        OnlineServices services;
        services.SetServerAddress(QUrl(address));
        EXPECT_THROW(Await(services.Initialize("test")), ServiceError) << address;
        EXPECT_EQ(services.State(), ServicesState::Uninitialized) << address;
    }

    OnlineServices services;
    services.SetServerAddress(LoopbackAddress(UnusedPort()));
    EXPECT_EQ(ReasonOf(services.Auth().SignInAnonymously()), Reason::Unreachable) << "before Initialize";
    Await(services.Initialize("test"));
    EXPECT_EQ(services.State(), ServicesState::Initialized);
}

TEST(SignIn, MakesOnePlayerForAllWhoAskAtOnce)
{
    FakeServer server;
    server.AcceptPlayers();
    const auto services = ServicesAt(server.Address());
    Authentication& auth = services->Auth();
    EXPECT_FALSE(auth.IsSignedIn());

    // Both sign-ins are under way before StepUntil lets either finish, so the second has to share
    // the first one's request. Awaiting the first before starting the second would test only the
    // case further down, where the player is already signed in.
    Running<void> first(auth.SignInAnonymously());
    Running<void> second(auth.SignInAnonymously());
    ASSERT_TRUE(StepUntil([&] { return first.IsDone() && second.IsDone(); }));
    EXPECT_EQ(ReasonOf(first), std::nullopt);
    EXPECT_EQ(ReasonOf(second), std::nullopt);
    EXPECT_TRUE(auth.IsSignedIn());
    EXPECT_EQ(auth.PlayerId(), "fake-player");

    Await(auth.SignInAnonymously());
    // Three calls, one request: two shared it and the third found the player signed in.
    EXPECT_EQ(server.RequestsOf("/api/sign-in"), 1);
}

TEST(SignIn, IsRenewedUnaskedWhenTheServerComesBackFromARestart)
{
    // Held in an optional so that the process can be ended and another started in its place while
    // the same client services live on. The port is kept because the services were given it as
    // part of their address.
    std::optional<ServerProcess> server(std::in_place);
    const std::string port = std::to_string(server->Port());
    const auto services = ServicesAt(LoopbackAddress(server->Port()));
    services->Usage().SetConsent(true);
    Await(services->Lobbies().CreateLobby({.name = "Before", .maxPlayers = 2}, {}));
    std::string formerPlayer = services->Auth().PlayerId();

    const auto restart = [&] {
        // The old process has to be gone before the new one can listen on the same port. The
        // request in between meets no server at all.
        server.reset();
        const Seconds start = RealNow();
        EXPECT_EQ(ReasonOf(services->Lobbies().GetJoinedLobbies()), Reason::Unreachable);
        EXPECT_LT(Since(start), 1s) << "an absent server fails at once";
        server.emplace(std::vector<std::string>{"--listen", "127.0.0.1:" + port});
    };

    // First over HTTP, which finds the token refused,
    restart();
    // Nothing here can be awaited, so the test polls the server's database until a row appears.
    // The row has to carry the new player's id, which shows that the event was sent again after
    // the fresh sign-in.
    services->Usage().RecordEvent("after_restart");
    ASSERT_TRUE(
        StepUntil([&] { return !StoredColumn(server->DatabaseFile(), "SELECT player_id FROM usage_events").empty(); }));
    EXPECT_EQ(StoredColumn(server->DatabaseFile(), "SELECT player_id FROM usage_events").at(0),
              services->Auth().PlayerId());
    EXPECT_NE(services->Auth().PlayerId(), formerPlayer);
    formerPlayer = services->Auth().PlayerId();

    // then over the services socket, which the server closes as not signed in.
    restart();
    // The new player is in no lobby, although the former one had created "Before".
    EXPECT_EQ(Await(services->Lobbies().GetJoinedLobbies()), std::vector<std::string>{});
    EXPECT_TRUE(services->Auth().IsSignedIn());
    EXPECT_NE(services->Auth().PlayerId(), formerPlayer);
    EXPECT_EQ(Await(services->Lobbies().CreateLobby({.name = "After", .maxPlayers = 2}, {})).hostId,
              services->Auth().PlayerId());
}

} // namespace
} // namespace brimlet::online::test
