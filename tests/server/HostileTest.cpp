#include "platform/protocol/Names.h"
#include "server/support/Loopback.h"
#include "server/support/ServerProcess.h"
#include "server/support/Table.h"

#include <gmock/gmock.h>

#include <thread>

namespace brimlet::server::test {
namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr char kAttacker[] = "127.0.0.2";

class HostileClient : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(server.Stop(), 0); }

    // Waits for the server to write the line.
    std::string AwaitLog(const std::string& line)
    {
        const Time deadline = Clock::now() + 10s;
        std::string log;
        while ((log = server.Log()).find(line) == std::string::npos && Clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        return log;
    }

    ServerProcess server{{}, {.keepsLog = true}};
    Loopback network{server.Port()};
};

TEST_F(HostileClient, IsCountedInTheLogWithoutItsAddressOrToken)
{
    const HttpHead signIn{"POST", protocol::path::kSignIn, "", kAttacker};
    // Sign-ins until the address's allowance refuses one: past its burst of 600, however fast they are made.
    bool isRefused = false;
    for (int i = 0; i < 700 && !isRefused; ++i)
        isRefused = network.Request(signIn, "").status == 429;
    EXPECT_TRUE(isRefused);

    Client flooder(network, "127.0.0.3");
    const std::string padded = R"({"id": 1, "op": "lobby.joined", "pad": ")" + std::string(15'000, 'x') + "\"}";
    for (int i = 0; i < 20; ++i)
        flooder.services->Send(padded);
    EXPECT_EQ(flooder.AwaitClose(*flooder.services), CloseCode::TooFast);

    const std::string log = AwaitLog("sockets closed as too fast (4004)");
    EXPECT_THAT(log, HasSubstr("in the last minute: 1 requests refused as too many (16429)\n"));
    EXPECT_THAT(log, HasSubstr("in the last minute: 1 sockets closed as too fast (4004)\n"));
    EXPECT_THAT(log, Not(HasSubstr("127.0.0.")));
    EXPECT_THAT(log, Not(HasSubstr(flooder.token)));
}

TEST_F(HostileClient, MeetsWhatTheDocumentsPromiseForPathsAndUpgrades)
{
    Client player(network);
    EXPECT_THAT(network.Exchange(kHomeAddress, "POST /api/sign-in?from=menu HTTP/1.1\r\nContent-Length: 0\r\n\r\n"),
                StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(network.Exchange(kHomeAddress, "GET /api/game/version?x HTTP/1.1\r\n\r\n"), StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(network.Exchange(kHomeAddress, "GET /api/game/other HTTP/1.1\r\n\r\n"), StartsWith("HTTP/1.1 404"));

    const std::string upgrade = "GET /api/elsewhere HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\n"
                                "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                "Sec-WebSocket-Version: 13\r\nAuthorization: Bearer " +
                                player.token + "\r\n\r\n";
    const std::string reply = network.Exchange(kHomeAddress, upgrade);
    EXPECT_THAT(reply, StartsWith("HTTP/1.1 101"));
    EXPECT_THAT(reply, testing::EndsWith("\r\n\r\n\x88\x02\x0f\xa0"s)); // closed as Malformed, 4000
}

} // namespace
} // namespace brimlet::server::test
