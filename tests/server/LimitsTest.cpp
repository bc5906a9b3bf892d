/*
 * Measures the server's limits by repeating an action until it is refused and comparing the count
 * with an exact number. It runs on a simulated network whose time is moved on by Advance, so hours
 * pass at once. Allowances belong to a player or to an address, and the tests choose client
 * addresses so that only the one being measured is spent. Each test has a Simulation of its own,
 * so nothing spent carries over. The last tests send faulty requests and check that they are
 * answered, or the socket closed, without any change to a lobby.
 */
#include "platform/protocol/Names.h"
#include "server/support/Simulation.h"
#include "server/support/Table.h"

#include <gtest/gtest.h>

namespace brimlet::server::test {
namespace {

using namespace std::literals;

constexpr char kEvent[] = R"({"name": "tutorial_started"})";
constexpr char kReport[] = R"({"summary": "", "description": ""})";

// How often the action succeeds before it first fails.
int CountSuccesses(const std::function<bool()>& action)
{
    int count = 0;
    // The bound ends the loop for an action that is never refused. The failing call is not
    // counted, but it has been made.
    while (count < 100'000 && action())
        ++count;
    return count;
}

// True only when the server looked the code up and found no lobby. A refusal for too many requests
// gives false, which is what ends a count.
bool Guess(Client& client)
{
    return client.Ask("lobby.joinByCode", {{"code", "YYYYYY"}}).Error() == Reason::LobbyNotFound;
}

TEST(Limits, AGuesserIsStoppedEvenWithNewSignInsButOtherAddressesAreNot)
{
    Simulation network;
    const Table table(network, 0);
    const json::object rightCode{{"code", table.code}};

    Client guesser(network);
    EXPECT_EQ(CountSuccesses([&] { return Guess(guesser); }), 10);
    // Even the right code is refused now, so a guesser cannot tell that it has found one.
    EXPECT_EQ(guesser.Ask("lobby.joinByCode", rightCode).Error(), Reason::TooManyRequests);
    network.Advance(5s);
    // Five seconds give back a single guess.
    EXPECT_EQ(CountSuccesses([&] { return Guess(guesser); }), 1);

    network.Advance(1min);
    int guesses = 0;
    for (int i = 0; i < 100; ++i) {
        Client disguise(network);
        guesses += CountSuccesses([&] { return Guess(disguise); });
    }
    // At 10 guesses for each sign-in, 100 of them would have 1,000. The allowance of the address
    // they share ends it at 600.
    EXPECT_EQ(guesses, 600);
    EXPECT_EQ(Client(network, "127.0.0.2").Ask("lobby.joinByCode", rightCode).Error(), std::nullopt);
}

TEST(Limits, FiveClassesBehindOneAddressAllGetToPlayDespiteTyposAndAPrankster)
{
    Simulation network;
    Client prankster(network);
    for (int i = 0; i < 1000; ++i) {
        try {
            // The result does not matter here. Once the socket has been closed, Ask throws, and
            // the prankster connects again with the same sign-in.
            Guess(prankster);
        } catch (const std::runtime_error&) { // closed as too fast, and it comes back at once
            prankster.ConnectServices();
        }
        prankster.Post(protocol::path::kUsageEvents, kEvent);
    }

    // 5 * 40 / 4 is 50 tables, each with a host and three guests, so 200 players. Their 150 guests
    // make 450 wrong guesses. With the prankster's 1,000 tries that is far beyond the 600 for one
    // address, so the tries refused to the prankster must not be charged to the address.
    for (int tables = 0; tables < 5 * 40 / 4; ++tables) {
        const Table table(network, 0);
        for (int guests = 0; guests < 3; ++guests) {
            Client guest(network);
            ASSERT_TRUE(Guess(guest) && Guess(guest) && Guess(guest));
            table.Seat(guest);
            ASSERT_EQ(guest.Post(protocol::path::kUsageEvents, kEvent).status, 200U);
        }
    }
}

TEST(Limits, EveryKindOfRequestHasItsBurst)
{
    Simulation network;
    Client client(network);
    // From another address than the client's, whose own sign-in would otherwise be part of the
    // count.
    const HttpHead signIn{"POST", protocol::path::kSignIn, "", "127.0.0.2"};

    // The same client goes through the first three, so one allowance being used up must leave the
    // next one whole.
    EXPECT_EQ(CountSuccesses([&] { return !client.Ask("lobby.joined").Error(); }), 100);
    EXPECT_EQ(CountSuccesses([&] { return client.Post(protocol::path::kUsageEvents, kEvent).status != 429; }), 30);
    EXPECT_EQ(CountSuccesses([&] { return client.Post(protocol::path::kBugReports, kReport).status != 429; }), 3);
    EXPECT_EQ(CountSuccesses([&] { return network.Request(signIn, "").status != 429; }), 600);
}

TEST(Limits, ARequestRefusedAsTooLargeChangesNothingAndSpendsNoAllowance)
{
    Simulation network;
    Client client(network, "127.0.0.2");
    const HttpHead signIn{"POST", protocol::path::kSignIn, "", kHomeAddress};
    // One byte more than the largest report, and too large for the other paths as well.
    const std::string oversized(protocol::kMaxReportBytes + 1, ' ');

    // More refusals than the 600 sign-ins an address may make at once. Had they been charged, the
    // count that follows would fall short.
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(network.Request(signIn, oversized).status, 413U);
    EXPECT_EQ(CountSuccesses([&] { return network.Request(signIn, "").status == 200; }), 600);

    for (const auto& [path, burst] : {std::pair{protocol::path::kUsageEvents, 30}, {protocol::path::kBugReports, 3}}) {
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(client.Post(path, oversized).status, 413U);
        const char* body = path == protocol::path::kUsageEvents ? kEvent : kReport;
        EXPECT_EQ(CountSuccesses([&] { return client.Post(path, body).status == 200; }), burst) << path;
    }
}

TEST(Limits, SignInsFillOnlyTheirOwnAddress)
{
    using namespace std::chrono_literals;
    Simulation network;
    Client player(network, "127.0.0.2");
    const HttpHead signIn{"POST", protocol::path::kSignIn, "", kHomeAddress};

    // Waits out each 429, so the rate of sign-ins cannot end the count. Only another answer does,
    // such as the 503 for an address that holds its most.
    const auto signInPatiently = [&] {
        unsigned status = 0;
        while ((status = network.Request(signIn, "").status) == 429)
            network.Advance(1s);
        return status == 200;
    };
    EXPECT_EQ(CountSuccesses(signInPatiently), 4'000);
    EXPECT_EQ(network.Request(signIn, "").status, 503U);

    player.Kill();
    EXPECT_EQ(Client(network, "127.0.0.2").Ask("lobby.joined").Error(), std::nullopt);
    // None of these sign-ins has a socket, so after an hour they expire and make room again.
    network.Advance(61min);
    EXPECT_EQ(network.Request(signIn, "").status, 200U);
}

TEST(Limits, AFloodingGuestIsClosedWhileTheHostThatRepeatsItIsNot)
{
    using enum protocol::RelayFrame::Type;
    Simulation network;
    Table table(network, 3);
    const Client& flooder = table.guests[0];

    // In each round the flooder sends one frame and the host three, one to each guest, as a host
    // that passes everything on would. After 2048 rounds the host has sent 6144 frames and must
    // still be connected, so its allowance has to be larger than a guest's.
    const int accepted = CountSuccesses([&] {
        flooder.SendFrame({Data, 0});
        for (const protocol::ClientId guest : {1, 2, 3})
            table.host.SendFrame({Data, guest});
        return !flooder.relay->closeCode;
    });
    EXPECT_EQ(accepted, 2048);
    EXPECT_EQ(flooder.relay->closeCode, CloseCode::TooFast);
    EXPECT_FALSE(table.host.relay->closeCode);
}

TEST(Limits, ASignInExpiresAfterAnHourWithoutASocket)
{
    Simulation network;
    Client client(network);
    // Two hours with an open socket do not count; the hour starts when the socket is gone.
    network.Advance(2h);
    client.Kill();
    network.Advance(59min);
    // Connecting in time starts the hour anew: 59 and 61 minutes would otherwise add up to two
    // hours.
    client.ConnectServices();
    EXPECT_FALSE(client.services->closeCode);

    client.Kill();
    network.Advance(61min);
    client.ConnectServices();
    EXPECT_EQ(client.services->closeCode, CloseCode::NotSignedIn);
}

TEST(BadRequests, AreAnsweredWithAReasonAndChangeNothing)
{
    Simulation network;
    Table table(network, 0);
    const json::value before = table.host.Ask("lobby.get", table.AboutLobby()).At("");
    const json::object valid{{"name", "MyLobby"}, {"maxPlayers", 4}, {"isPrivate", true}};

    json::object nineEntries;
    for (int i = 0; i < 9; ++i)
        nineEntries[std::to_string(i)] = Entry("");
    // Each fault replaces or adds one field of the valid request, so that field alone is to blame.
    // The number (1LL << 32) + 4 would turn into an acceptable 4 if it were cut to 32 bits before
    // the check.
    const std::pair<const char*, json::value> faults[] = {
        {"name", json::string("")},
        {"name", json::string(65, 'x')},
        {"name", json::value(nullptr)},
        {"maxPlayers", json::value(1)},
        {"maxPlayers", json::value(5)},
        {"maxPlayers", json::value(2.5)},
        {"maxPlayers", json::value((1LL << 32) + 4)},
        {"isPrivate", json::value(1)},
        {"data", json::array()},
        {"data", nineEntries},
        {"data", json::object{{"key", "bare"}}},
        {"data", json::object{{"key", Entry("", "private")}}},
        {"playerData", json::object{{std::string(65, 'k'), Entry("")}}},
        {"playerData", json::object{{"key", Entry(std::string(257, 'v'))}}},
    };
    for (const auto& [key, value] : faults) {
        json::object request = valid;
        request[key] = value;
        EXPECT_EQ(table.host.Ask("lobby.create", request).Error(), Reason::BadRequest) << request;
    }
    EXPECT_EQ(table.host.Ask("lobby.get").Error(), Reason::BadRequest);
    // An unknown operation has a reason of its own, apart from a known one with bad fields.
    EXPECT_EQ(table.host.Ask("lobby.burn").Error(), Reason::UnknownRequest);
    EXPECT_EQ(table.host.Ask("relay.burn").Error(), Reason::UnknownRequest);
    EXPECT_EQ(table.host.Ask("lobby.get", table.AboutLobby()).At(""), before);
}

TEST(BadRequests, ThatCannotBeAnsweredCloseTheSocket)
{
    Simulation network;
    // None of these has a numeric id that can be read, so a reply could not be matched to its
    // request, and closing is the only answer left. The last is nested 10,000 deep and must be
    // turned away like the rest.
    for (const std::string& message :
         {""s, "[]"s, R"({"op": "lobby.joined"})"s, R"({"id": "1"})"s, R"({"id": 1)"s, std::string(10'000, '[')}) {
        // A new client for each message, because the one before has lost its socket.
        const Client client(network);
        client.services->Send(message);
        EXPECT_EQ(client.services->closeCode, CloseCode::Malformed) << message.substr(0, 30);
    }
}

} // namespace
} // namespace brimlet::server::test
