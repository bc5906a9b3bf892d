// A server that is absent, slow, silent or dying: every call fails as Unreachable, soon, and none hangs.

#include "platform/online/FakeServer.h"
#include "platform/online/OnlineTesting.h"
#include "platform/protocol/Limits.h"

#include <gtest/gtest.h>

namespace brimlet::online::test {
namespace {

using protocol::Reason;

TEST(Failures, OfAnAbsentServerComeAtOnce)
{
    // The port was free a moment ago, so the system refuses the connection and no time-out has to
    // run. One second covers all three calls together.
    const auto services = ServicesAt(LoopbackAddress(UnusedPort()));
    const Seconds start = RealNow();
    EXPECT_EQ(ReasonOf(services->Auth().SignInAnonymously()), Reason::Unreachable);
    EXPECT_EQ(ReasonOf(services->Lobbies().GetJoinedLobbies()), Reason::Unreachable);
    EXPECT_EQ(ReasonOf(services->Relay().Allocate(1)), Reason::Unreachable);
    EXPECT_LT(Since(start), 1s);
    EXPECT_FALSE(services->Auth().IsSignedIn());
}

TEST(Failures, OfASilentServerComeWithTheTimeOut)
{
    // With nothing scripted, this server takes the connection and reads the request but never
    // replies, so already the sign-in that the call needs gets no answer.
    FakeServer server;
    const auto services = ServicesAt(server.Address());
    const Seconds start = RealNow();
    EXPECT_EQ(ReasonOf(services->Lobbies().GetJoinedLobbies()), Reason::Unreachable);
    EXPECT_GE(Since(start), kAnswerTimeout);
    EXPECT_LT(Since(start), kAnswerTimeout + 1s) << "the sign-in and the socket share one time-out";
}

TEST(Failures, OfASocketThatIsNeverWelcomedComeWithTheTimeOut)
{
    FakeServer server;
    // Sign-in succeeds and the socket opens, but the welcome never comes, so an open socket alone
    // must not stop the clock.
    server.AcceptPlayers(false);
    const auto services = ServicesAt(server.Address());
    const Seconds start = RealNow();
    EXPECT_EQ(ReasonOf(services->Lobbies().CreateLobby({.name = "Mine", .maxPlayers = 2}, {})), Reason::Unreachable);
    EXPECT_GE(Since(start), kAnswerTimeout);
    EXPECT_LT(Since(start), kAnswerTimeout + 1s);
}

TEST(Failures, OfEveryWaitingRequestComeAtOnceWhenTheSocketDies)
{
    FakeServer server;
    server.AcceptPlayers();
    const auto services = ServicesAt(server.Address());
    // Both requests are started without being awaited, so that they are pending together when the
    // connection is cut.
    Running<std::vector<std::string>> first(services->Lobbies().GetJoinedLobbies());
    Running<RelayAllocation> second(services->Relay().Allocate(1));
    // Turns true with the first bytes after the upgrade, so the drop hits a socket in use and not
    // a sign-in or handshake.
    ASSERT_TRUE(StepUntil([&] { return server.HasHeardRequest(); }));

    server.DropConnections();
    // Taken after the drop, so that signing in and connecting do not count towards the half
    // second.
    const Seconds start = RealNow();
    ASSERT_TRUE(StepUntil([&] { return first.IsDone() && second.IsDone(); }));
    EXPECT_LT(Since(start), 0.5s);
    EXPECT_EQ(ReasonOf(first), Reason::Unreachable);
    EXPECT_EQ(ReasonOf(second), Reason::Unreachable);
}

TEST(Failures, OfASocketThatFallsSilentComeBeforeTheirTimeOut)
{
    FakeServer server;
    // The socket is welcomed and then gets nothing, not even pongs. The failure must fall between
    // the silence limit and the answer time-out, which shows that the silence was noticed by
    // itself.
    server.AcceptPlayers();
    const auto services = ServicesAt(server.Address());
    const Seconds start = RealNow();
    EXPECT_EQ(ReasonOf(services->Lobbies().GetJoinedLobbies()), Reason::Unreachable);
    EXPECT_GE(Since(start), protocol::kSilenceLimit);
    EXPECT_LT(Since(start), kAnswerTimeout) << "given up for silence, not for the reply";
}

} // namespace
} // namespace brimlet::online::test
