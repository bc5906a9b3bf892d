#include "platform/protocol/Names.h"
#include "server/support/Loopback.h"
#include "server/support/ServerProcess.h"
#include "server/support/Table.h"

#include <boost/beast/websocket/stream.hpp>
#include <boost/json/parse.hpp>
#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <ranges>
#include <sstream>
#include <thread>

namespace brimlet::server::test {
namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr char kAttacker[] = "127.0.0.2";

// What the kernel holds unread for the server, from its connections with a client's address.
std::size_t UnreadBytesFrom(const std::string& address, std::uint16_t serverPort)
{
    const auto bytes = asio::ip::make_address_v4(address).to_bytes();
    std::ostringstream local;
    local << std::hex << std::uppercase << ':' << std::setw(4) << std::setfill('0') << serverPort;
    std::ostringstream remote;
    remote << std::hex << std::uppercase << std::setfill('0');
    for (const unsigned char byte : std::ranges::reverse_view(bytes))
        remote << std::setw(2) << static_cast<int>(byte);

    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    std::size_t unread = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot;
        std::string from;
        std::string to;
        std::string state;
        std::string queues;
        fields >> slot >> from >> to >> state >> queues;
        if (from.ends_with(local.str()) && to.starts_with(remote.str()))
            unread += std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16);
    }
    return unread;
}

// A services socket written to by hand and never read: what the server has answered on it, the kernel holds for it.
class UnreadSocket {
public:
    UnreadSocket(Loopback& network, const std::string& address)
    {
        const HttpReply signIn = network.Request({"POST", protocol::path::kSignIn, "", address}, "");
        const std::string token(json::parse(signIn.body).at("token").as_string());
        _stream.emplace(network.Dial(address));
        _stream->set_option(
            boost::beast::websocket::stream_base::decorator([token](boost::beast::websocket::request_type& request) {
                request.set(boost::beast::http::field::authorization, "Bearer " + token);
            }));
        _stream->handshake("localhost", protocol::path::kServices);
        boost::beast::flat_buffer welcome;
        _stream->read(welcome);
    }

    void Send(const std::string& message) { _stream->write(asio::buffer(message)); }

    bool IsAnswered() const { return _stream->next_layer().available() > 0; }

private:
    std::optional<boost::beast::websocket::stream<Socket, false>> _stream;
};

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

// Reading what a socket sends after it was closed as too fast would cost the one thread as much as answering it.
TEST_F(HostileClient, IsNotReadOnceClosedAsTooFast)
{
    constexpr char kFlooder[] = "127.0.0.4";
    Client flooder(network, kFlooder);
    Loopback::SetReading(*flooder.services, false);
    const std::string request = R"({"id": 1, "op": "lobby.joined"})";
    for (int i = 0; i < 2 * policy::kRequestsPerPlayer.burst; ++i)
        flooder.services->Send(request);
    const auto pollUntil = [&](const std::function<bool()>& condition) {
        const Time deadline = Clock::now() + 10s;
        while (!condition() && Clock::now() < deadline) {
            network.Context().restart();
            network.Context().poll();
            std::this_thread::sleep_for(10ms);
        }
    };
    pollUntil([&] { return server.Log().find("sockets closed as too fast (4004)") != std::string::npos; });
    ASSERT_THAT(server.Log(), HasSubstr("1 sockets closed as too fast (4004)"));

    const std::string junk = R"({"id": 2, "op": "lobby.joined", "pad": ")" + std::string(1'000, 'x') + "\"}";
    constexpr int kJunk = 40;
    for (int i = 0; i < kJunk; ++i)
        flooder.services->Send(junk);
    pollUntil([&] { return UnreadBytesFrom(kFlooder, server.Port()) >= kJunk * junk.size(); });
    // Once the server has answered someone else, it has had its turn to read the flood.
    Client bystander(network);
    EXPECT_FALSE(bystander.Ask("lobby.joined").Error());
    EXPECT_GE(UnreadBytesFrom(kFlooder, server.Port()), kJunk * junk.size());
}

// Every socket has its turn on the one thread, but the relay's come first: a game's frame that arrives behind a flood
// of requests is forwarded before most of the flood is answered.
TEST_F(HostileClient, CannotHoldUpARelayFrameWithAFloodOfRequests)
{
    constexpr int kFlood = 400;
    Table table(network, 1);
    std::vector<UnreadSocket> flood;
    flood.reserve(kFlood);
    for (int i = 0; i < kFlood; ++i)
        flood.emplace_back(network, "127.0.0." + std::to_string(5 + i % 4));

    // Stopped meanwhile, the server finds the whole flood and then the frame waiting when it goes on. It goes on
    // whatever happens here, or the test could not stop it.
    const pid_t stopped = server.Id();
    ASSERT_EQ(kill(stopped, SIGSTOP), 0);
    {
        const std::unique_ptr<const pid_t, void (*)(const pid_t*)> goOn(&stopped,
                                                                        [](const pid_t* id) { kill(*id, SIGCONT); });
        for (UnreadSocket& socket : flood)
            socket.Send(R"({"id": 1, "op": "lobby.query"})");
        table.guests[0].SendFrame({protocol::RelayFrame::Type::Data, protocol::kHostClientId, "past the flood"});
        network.Context().poll();
    }

    EXPECT_THAT(table.host.NextFrame(), testing::EndsWith("past the flood"));
    EXPECT_LT(std::ranges::count_if(flood, &UnreadSocket::IsAnswered), kFlood / 2);
    const Time deadline = Clock::now() + 10s;
    while (!std::ranges::all_of(flood, &UnreadSocket::IsAnswered) && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(std::ranges::all_of(flood, &UnreadSocket::IsAnswered));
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
