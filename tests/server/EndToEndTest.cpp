/*
 * Runs the real server as a process of its own for each test and talks to it over loopback, by
 * HTTP, services socket and relay socket. The fixture seats a host and two guests in a lobby with
 * a relay, and a test then breaks something and checks who is told what. Frames and events are
 * read in the order they arrive, so one that is left unread would turn up in a later expectation.
 */
#include "platform/protocol/Names.h"
#include "server/OpenFileLimit.h"
#include "server/support/Loopback.h"
#include "server/support/ServerProcess.h"
#include "server/support/Table.h"

#include <boost/json/parse.hpp>
#include <gmock/gmock.h>

namespace brimlet::server::test {
namespace {

using namespace std::literals;
using protocol::RelayFrame;
using testing::StartsWith;
using Type = RelayFrame::Type;

constexpr char kVersionRequest[] = "GET /api/game/version HTTP/1.1\r\n\r\n";

// Each test gets a new server, and the server has to end with status 0 afterwards, whatever the
// test did to it.
class RealServer : public testing::Test {
protected:
    // Under the sanitizers, the status also tells of leaks.
    void TearDown() override { EXPECT_EQ(server.Stop(), 0); }

    // Sends from the first guest to the host. The number in a frame changes on the way: the guest
    // addresses 0, the host, and the host receives 1, the sender. Frames the host is still owed,
    // such as a PeerLeft, have to be read before this is called.
    void ExpectRelayWorks()
    {
        first.SendFrame({Type::Data, 0, "still there?"});
        EXPECT_EQ(host.NextFrame(), Encode(RelayFrame{Type::Data, 1, "still there?"}));
    }

    // The order of these members matters: the network needs the server's port, the table needs the
    // network, and the references point into the table. Destruction runs the other way, so the
    // clients go before the server.
    ServerProcess server{{"--latest-version", "1.4.2"}};
    Loopback network{server.Port()};
    Table table{network, 2};
    Client& host = table.host;
    // Client 1 on the relay; the second guest is client 2.
    Client& first = table.guests[0];
    Client& second = table.guests[1];
};

TEST_F(RealServer, TellsAnyoneTheLatestVersion)
{
    EXPECT_THAT(network.Exchange(kHomeAddress, kVersionRequest),
                testing::AllOf(StartsWith("HTTP/1.1 200"), testing::EndsWith("\r\n\r\n{\"version\":\"1.4.2\"}")));
}

TEST_F(RealServer, OnlyTheHostRulesAndStrangersSeeNothing)
{
    Client stranger(network);
    const json::value before = host.Ask("lobby.get", table.AboutLobby()).At("");
    // One request with the fields of several operations, so that the loops below can send it
    // unchanged under each name.
    const json::object request =
        table.AboutLobby({{"isPrivate", false}, {"playerId", second.id}, {"allocationId", table.allocationId}});

    for (const char* op : {"lobby.update", "lobby.removePlayer", "lobby.heartbeat", "lobby.delete"}) {
        // A guest is told that the operation is not allowed, but a stranger, though signed in,
        // only that the player is not in the lobby.
        EXPECT_EQ(first.Ask(op, request).Error(), Reason::Forbidden) << op;
        EXPECT_EQ(stranger.Ask(op, request).Error(), Reason::PlayerNotFound) << op;
    }
    for (const char* op : {"lobby.get", "lobby.updatePlayer"})
        EXPECT_EQ(stranger.Ask(op, request).Error(), Reason::PlayerNotFound) << op;
    for (const char* op : {"relay.joinCode", "relay.release"})
        EXPECT_EQ(first.Ask(op, request).Error(), Reason::Forbidden) << op;

    // A player's id is known to others, as in the hostId of a lobby or a PeerJoined frame. It must
    // therefore not pass for a token, on either socket or over HTTP.
    stranger.token = host.id;
    stranger.ConnectServices();
    stranger.ConnectRelay(table.allocationId);
    EXPECT_EQ(stranger.services->closeCode, CloseCode::NotSignedIn);
    EXPECT_EQ(stranger.relay->closeCode, CloseCode::NotSignedIn);
    EXPECT_EQ(stranger.Post(protocol::path::kUsageEvents, R"({"name": "a"})").status, 401U);

    // The refused requests must have left the lobby exactly as it was.
    EXPECT_EQ(host.Ask("lobby.get", table.AboutLobby()).At(""), before);
}

TEST_F(RealServer, AKilledHostHandsOverAndTheGuestsMeetOnANewRelay)
{
    host.Kill();
    // The guest hears of it twice: its relay socket closes because the host is gone, and an event
    // names the first guest as the new host.
    EXPECT_EQ(second.AwaitClose(*second.relay), CloseCode::HostLeft);
    EXPECT_EQ(second.NextEvent().at_pointer("/lobby/hostId"), json::string(first.id));

    const std::string id = first.Ask("relay.allocate", {{"maxGuests", 4}}).Text("/allocationId");
    const std::string joinCode = first.Ask("relay.joinCode", {{"allocationId", id}}).Text("/joinCode");
    first.ConnectRelay(id);
    // The new join code is published in the lobby's data before the second guest is seated again.
    first.Ask("lobby.update", table.AboutLobby({{"data", {{"joinCode", Entry(joinCode, "public")}}}}));
    table.Seat(second);
    EXPECT_EQ(first.NextFrame(), Encode(RelayFrame{Type::Welcome, 0}));
    // Numbering starts afresh on the new relay: the first guest is now 0, the host, and the second
    // has become 1 where it was 2.
    EXPECT_EQ(first.NextFrame(), Encode(RelayFrame{Type::PeerJoined, 1, second.id}));
}

TEST_F(RealServer, OnlyMembersReachTheRelayAndAKickedOneIsCutAtOnce)
{
    Client stranger(network);
    // The join code is right, but it is not enough without membership of the lobby.
    EXPECT_EQ(stranger.Ask("relay.join", {{"joinCode", table.joinCode}}).Error(), Reason::PlayerNotFound);

    host.Ask("lobby.removePlayer", table.AboutLobby({{"playerId", second.id}})).At("");
    EXPECT_EQ(second.AwaitClose(*second.relay), CloseCode::DisconnectedByHost);
    // Removal from the lobby also ends the relay connection, and the host is told so there. This
    // frame has to be read first, or ExpectRelayWorks would find it in place of its own.
    EXPECT_EQ(host.NextFrame(), Encode(RelayFrame{Type::PeerLeft, 2}));
    EXPECT_EQ(second.Ask("relay.join", {{"joinCode", table.joinCode}}).Error(), Reason::PlayerNotFound);
    ExpectRelayWorks();
}

TEST_F(RealServer, LastWordsArriveBeforeTheClose)
{
    // More than the sockets hold, so that most of it is still queued in the server when the close is asked for.
    std::deque<std::string> expected;
    // Sixteen payloads of the largest size, each filled with a letter of its own, so that a lost
    // or reordered one shows. Both guests are sent the same, and expect it as coming from 0, the
    // host.
    for (char c = 'a'; c <= 'p'; ++c) {
        const std::string payload(protocol::kMaxRelayPayloadBytes, c);
        host.SendFrame({Type::Data, 1, payload});
        host.SendFrame({Type::Data, 2, payload});
        expected.push_back(Encode(RelayFrame{Type::Data, 0, payload}));
    }
    Loopback::SetReading(*first.relay, false);
    Loopback::SetReading(*second.relay, false);
    // Each guest is closed for another reason: the first is disconnected by name, the second loses
    // its host when the host's own socket closes.
    host.SendFrame({Type::Disconnect, 1});
    Loopback::Close(*host.relay);
    // The server reads the host's socket in order, so once this close is complete it has seen all
    // the data and the Disconnect. Only then do the guests read again.
    host.AwaitClose(*host.relay);

    for (const auto& [guest, code] :
         {std::pair{&first, CloseCode::DisconnectedByHost}, {&second, CloseCode::HostLeft}}) {
        Loopback::SetReading(*guest->relay, true);
        EXPECT_EQ(guest->AwaitClose(*guest->relay), code);
        // Compared inside EXPECT_TRUE so that a failure does not print all the payloads.
        EXPECT_TRUE(guest->relay->inbox == expected);
    }
}

TEST_F(RealServer, ASlowReaderIsCutOffWithoutHoldingUpTheOthers)
{
    Loopback::SetReading(*second.relay, false);
    const std::string ballast(protocol::kMaxRelayPayloadBytes, 'x');
    // Each round waits for the first guest's small frame before the next begins, so any delay
    // caused by the second shows at once. The 60 large frames have to exceed what the server and
    // the sockets will hold for a guest that does not read; otherwise it would not be cut off and
    // no PeerLeft would follow.
    for (int i = 0; i < 60; ++i) {
        host.SendFrame({Type::Data, 2, ballast});
        host.SendFrame({Type::Data, 1, std::to_string(i)});
        ASSERT_EQ(first.NextFrame(), Encode(RelayFrame{Type::Data, 0, std::to_string(i)}));
    }
    EXPECT_EQ(host.NextFrame(), Encode(RelayFrame{Type::PeerLeft, 2}));
    ExpectRelayWorks();

    // The guest learns of the close only when it reads again.
    Loopback::SetReading(*second.relay, true);
    EXPECT_EQ(second.AwaitClose(*second.relay), kCutOff);
}

TEST_F(RealServer, BadInputGetsAClearAnswerAndDisturbsNobody)
{
    // Carries a valid token, so that the requests built with it are refused for their size and not
    // with 401.
    const std::string upload = " HTTP/1.1\r\nAuthorization: Bearer " + host.token + "\r\n";
    const std::string megabytes(5 * protocol::kMiB, 'x');
    // Several are answered before their body is complete: the 401 and the 413 for a length of 1025
    // come from the head alone. The chunked one declares no length, and its first chunk gives the
    // size in hexadecimal: 401 is 4 * 256 + 1 = 1025 bytes.
    const std::pair<std::string, const char*> requests[] = {
        {"\x16\x03\x01 not HTTP\r\n\r\n", "400"},
        {"GET /api/game/version HTTP/1.1\r\nCookie: " + megabytes + "\r\n\r\n", "400"},
        {"GET /api/sign-in HTTP/1.1\r\n\r\n", "404"},
        {"GET /api/services HTTP/1.1\r\n\r\n", "404"},
        {"POST /api/bug-reports HTTP/1.1\r\nContent-Length: 1000\r\n\r\n", "401"},
        {"POST /api/bug-reports" + upload + "Content-Length: 5242880\r\n\r\n" + megabytes, "413"},
        {"POST /api/usage-events" + upload + "Content-Length: 1025\r\n\r\n", "413"},
        {"POST /api/usage-events" + upload + "Transfer-Encoding: chunked\r\n\r\n401\r\n" + megabytes, "413"},
    };
    for (const auto& [request, status] : requests)
        EXPECT_THAT(network.Exchange(kHomeAddress, request), StartsWith("HTTP/1.1 "s + status))
            << request.substr(0, 40);

    // One byte more than allowed on each socket, and then, on a new services socket, megabytes
    // more. In each case the client must still receive the close code.
    second.services->Send(std::string(protocol::kMaxRequestBytes + 1, ' '));
    EXPECT_EQ(second.AwaitClose(*second.services), CloseCode::TooLarge);
    second.relay->Send(std::string(protocol::kMaxRelayFrameBytes + 1, '\x04'));
    EXPECT_EQ(second.AwaitClose(*second.relay), CloseCode::TooLarge);
    second.ConnectServices();
    second.services->Send(megabytes);
    EXPECT_EQ(second.AwaitClose(*second.services), CloseCode::TooLarge);
    // Losing its services socket cost the guest nothing on the relay; the oversized frame did.
    EXPECT_EQ(host.NextFrame(), Encode(RelayFrame{Type::PeerLeft, 2}));
    ExpectRelayWorks();
}

TEST_F(RealServer, OneAddressCannotTakeAllTheSockets)
{
    const int limit = policy::ConnectionsPerAddress(RaiseOpenFileLimit()); // the server has the same
    // Holds the connections open without sending anything on them. Idle ones count towards the
    // limit too.
    std::vector<Socket> hoard;
    while (std::ssize(hoard) < limit)
        hoard.push_back(network.Dial("127.0.0.2"));
    // An empty reply means that the connection was ended without an answer.
    EXPECT_EQ(network.Exchange("127.0.0.2", kVersionRequest), "");
    EXPECT_THAT(network.Exchange("127.0.0.3", kVersionRequest), StartsWith("HTTP/1.1 200"));

    hoard.clear();
    const Time deadline = Clock::now() + 30s;
    // The server notices the closed connections in its own time, so the test asks again until it
    // is served or 30 seconds have passed.
    while (network.Exchange("127.0.0.2", kVersionRequest).empty())
        ASSERT_LT(Clock::now(), deadline) << "closed connections still count";
}

TEST_F(RealServer, AfterSigtermTheStoredDataRemainsAndOldTokensDoNot)
{
    const auto* const event = R"({"name": "game_finished", "parameters": {"play_time_seconds": 412, "won": true}})";
    // The quote and dashes in the summary would end an SQL string if the text were pasted into a
    // statement. The attachment and the screenshot travel as base64 and are stored as bytes.
    const auto report = R"({"summary": "Káva'); --", "description": "Two\nlines", "dimensions": {"Category": "Bug"},
        "attachments": [{"title": "Attachment", "fileName": "attachment.json", "type": "application/json", "content": "e30="}],
        "screenshot": "iVBORw0KGgoA)" +
                        std::string(2'000'000, 'A') + "\"}";
    EXPECT_EQ(first.Post(protocol::path::kUsageEvents, event).status, 200U);
    EXPECT_EQ(first.Post(protocol::path::kBugReports, report).status, 200U);

    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_EQ(first.AwaitClose(*first.services), CloseCode::ServerStopping);
    EXPECT_EQ(first.AwaitClose(*first.relay), CloseCode::ServerStopping);

    // The same port, so that the clients reach it as before, and the same data directory, so that
    // it opens the database the first server left. The tokens are not in what it takes over.
    const ServerProcess restarted(
        {"--listen", "127.0.0.1:" + std::to_string(server.Port()), "--data", server.DatabaseFile().parent_path()});
    first.ConnectServices();
    EXPECT_EQ(first.services->closeCode, CloseCode::NotSignedIn);
    EXPECT_EQ(json::parse(first.Post(protocol::path::kUsageEvents, event).body).at_pointer("/error/reason"), 16401);

    Database database(server.DatabaseFile());
    // The parameters are stored as compact JSON, without the spaces they were sent with.
    EXPECT_EQ(database.Run("SELECT player_id || name || parameters FROM usage_events"),
              first.id + R"(game_finished{"play_time_seconds":412,"won":true})");
    EXPECT_EQ(database.Run("SELECT summary || description || (dimensions ->> 'Category') FROM bug_reports"),
              "Káva'); --Two\nlinesBug");
    // The first 12 base64 characters give 9 bytes, the 8 of the signature and a zero. The
    // 2,000,000 that follow give 1,500,000 more zeros, hence 1,500,001.
    EXPECT_TRUE(database.Run("SELECT screenshot FROM bug_reports") ==
                "\x89PNG\r\n\x1a\n" + std::string(1'500'001, '\0'));
    EXPECT_EQ(database.Run("SELECT file_name || content FROM attachments"), "attachment.json{}");
}

} // namespace
} // namespace brimlet::server::test
