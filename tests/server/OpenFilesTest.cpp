#include "server/support/Loopback.h"
#include "server/support/ServerProcess.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace brimlet::server::test {
namespace {

using namespace std::literals;
using testing::StartsWith;

constexpr char kVersionRequest[] = "GET /api/game/version HTTP/1.1\r\n\r\n";
constexpr rlim_t kOpenFiles = 256;

std::string AddressNumber(int n)
{
    return "127.0.0." + std::to_string(n + 2);
}

// Each address of the crowd dials that many connections and keeps them open.
std::vector<Socket> Hoard(Loopback& network, int addresses, int connectionsEach)
{
    std::vector<Socket> hoard;
    for (int a = 0; a < addresses; ++a)
        for (int i = 0; i < connectionsEach; ++i)
            hoard.push_back(network.Dial(AddressNumber(a)));
    return hoard;
}

bool IsOpen(Socket& socket)
{
    socket.non_blocking(true);
    char byte = 0;
    ErrorCode error;
    socket.read_some(asio::buffer(&byte, 1), error);
    return error == asio::error::would_block;
}

TEST(OpenFiles, FourAddressesCannotTakeThemAll)
{
    ServerProcess server({}, {.openFileLimit = kOpenFiles});
    Loopback network(server.Port());
    std::vector<Socket> hoard = Hoard(network, 4, kOpenFiles / 4);
    EXPECT_THAT(network.Exchange(AddressNumber(4), kVersionRequest), StartsWith("HTTP/1.1 200"));
    // Not because the server has given up waiting for the hoard's requests.
    EXPECT_TRUE(IsOpen(hoard.front()));
}

TEST(OpenFiles, WhenTheyRunOutTheLogSaysSoOnce)
{
#if defined(__SANITIZE_ADDRESS__)
    // The runtime checks of such a build open files of their own, and stop the server when there are none left.
    GTEST_SKIP() << "a server built with the runtime checks cannot run out of files";
#endif
    ServerProcess server({}, {.openFileLimit = kOpenFiles});
    Loopback network(server.Port());
    std::vector<Socket> hoard = Hoard(network, 16, kOpenFiles / 8);
    const Time deadline = Clock::now() + 30s;
    while (server.Log().find("accepting paused") == std::string::npos)
        ASSERT_LT(Clock::now(), deadline) << server.Log();

    // Once the files are back, so is accepting, which means that it has tried again meanwhile.
    hoard.clear();
    while (network.Exchange(AddressNumber(0), kVersionRequest).empty())
        ASSERT_LT(Clock::now(), deadline);
    const std::string log = server.Log();
    std::size_t pauses = 0;
    for (std::size_t at = log.find("accepting paused"); at != std::string::npos;
         at = log.find("accepting paused", at + 1))
        ++pauses;
    EXPECT_EQ(pauses, 1U) << log;
}

} // namespace
} // namespace brimlet::server::test
