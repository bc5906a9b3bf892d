/*
 * Checks what the server lets clients cost it when answers are large, when they stop responding
 * and when they ask without pause. The tests run on a Simulation whose clock they move themselves,
 * so waiting takes no real time. LargeLobbies builds the costly answer, and CountAnswers measures
 * how many a client gets before it is refused.
 */
#include "server/support/Simulation.h"
#include "server/support/Table.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace brimlet::server::test {
namespace {

using namespace std::literals;

// Apart from the default address, so that what is charged here is not charged to the clients
// there.
constexpr char kAttacker[] = "127.0.0.2";
const json::object kQuery{{"count", protocol::kMaxQueryResults}};

// A one-digit index and kMaxNameBytes - 1 letters make a name of exactly the maximum length. With
// more than ten entries the index would take two digits and the name would be too long.
json::object FullData(std::string_view visibility)
{
    json::object data;
    for (std::size_t i = 0; i < protocol::kMaxEntries; ++i)
        data[std::to_string(i) + std::string(protocol::kMaxNameBytes - 1, 'k')] =
            Entry(std::string(protocol::kMaxValueBytes, 'v'), visibility);
    return data;
}

// Listed lobbies full of players, all with public data at its limits: the largest answer to a query that anyone can
// bring about.
std::vector<Client> LargeLobbies(Network& network, const std::string& address = "127.0.0.3")
{
    std::vector<Client> players;
    players.reserve(protocol::kMaxQueryResults * protocol::kMaxLobbyPlayers);
    for (int i = 0; i < protocol::kMaxQueryResults; ++i) {
        const Reply created = players.emplace_back(network, address)
                                  .Ask("lobby.create", {{"name", std::string(protocol::kMaxNameBytes, 'n')},
                                                        {"maxPlayers", protocol::kMaxLobbyPlayers},
                                                        {"isPrivate", false},
                                                        {"data", FullData("public")},
                                                        {"playerData", FullData("public")}});
        // Starts at 1 because the creator already has the first seat. If the creation was refused,
        // Text throws here.
        for (int seat = 1; seat < protocol::kMaxLobbyPlayers; ++seat)
            players.emplace_back(network, address)
                .Ask("lobby.joinById", {{"lobbyId", created.Text("/lobby/id")}, {"playerData", FullData("public")}});
    }
    return players;
}

// Asks until the first refusal, which uses up a request of its own, or until most answers have
// come. The limit is tested first, so reaching it sends nothing more.
int CountAnswers(Client& client, const json::object& request, int most = 1000)
{
    int count = 0;
    while (count < most && !client.Ask("lobby.query", request).Error())
        ++count;
    return count;
}

TEST(SlowReaders, ALargeAnswerCostsAsManyRequestsAsItsSize)
{
    Simulation network;
    const auto lobbies = LargeLobbies(network);
    Client client(network);
    ASSERT_GT(json::serialize(client.Ask("lobby.query", kQuery).message).size(), 100 * protocol::kKiB);

    // The query above was answered too, so three large answers fit before the refusal.
    EXPECT_EQ(CountAnswers(client, kQuery), 2);
    EXPECT_EQ(client.Ask("lobby.query", kQuery).Error(), Reason::TooManyRequests);
    network.Advance(2s);
    EXPECT_EQ(CountAnswers(client, kQuery), 1);

    // Small answers are still one request each.
    network.Advance(1min);
    EXPECT_EQ(CountAnswers(client, {{"count", 1}, {"dataEquals", json::object{{"none", "such"}}}}), 100);
}

TEST(SlowReaders, NewSignInsAtOneAddressShareWhatItsAnswersMayCost)
{
    Simulation network;
    const auto lobbies = LargeLobbies(network);

    int answers = 0;
    // If each sign-in had an allowance of its own, a hundred clients with up to three answers each
    // would get far beyond 100.
    for (int i = 0; i < 100; ++i) {
        Client attacker(network, kAttacker);
        answers += CountAnswers(attacker, kQuery);
    }
    EXPECT_LT(answers, 100);
    EXPECT_GT(answers, 30);
    Client bystander(network);
    EXPECT_EQ(CountAnswers(bystander, kQuery, 1), 1);
}

TEST(SlowReaders, AStallOfTheServerIsNotTheSilenceOfItsClients)
{
    Simulation network;
    Table table(network, 1);
    network.Advance(2s);
    network.Stall(10s);
    network.Advance(10s);
    for (const Client* player : {&table.host, &table.guests.front()})
        for (const auto& line : {player->services, player->relay})
            EXPECT_FALSE(line->closeCode);

    Client silent(network);
    network.Freeze(*silent.services);
    // Time in which the server itself stood still must not count against the frozen client; the
    // Advance below does count.
    network.Stall(10s);
    EXPECT_FALSE(silent.services->closeCode);
    network.Advance(protocol::kSilenceLimit);
    EXPECT_EQ(silent.services->closeCode, CloseCode::Silent);
}

// Refusing costs the one thread a reply for every request, so a client that does not wait gets the cheapest answer.
TEST(SlowReaders, ASocketThatKeepsAskingWhileRefusedIsClosedAsTooFast)
{
    Simulation network;
    Client patient(network);
    for (int round = 0; round < 20; ++round) {
        // Stops at the first refusal and then waits a second, so refusals come singly.
        CountAnswers(patient, {{"count", 1}});
        network.Advance(1s);
    }
    EXPECT_FALSE(patient.services->closeCode);

    Client pushy(network, kAttacker);
    const std::string query = json::serialize(json::object{{"id", 1}, {"op", "lobby.query"}, {"count", 1}});
    // Send does not wait for replies, so the refusals pile up. The bound ends the loop if the
    // socket is never closed.
    for (int i = 0; i < 2 * policy::kRequestsPerPlayer.burst && !pushy.services->closeCode; ++i)
        pushy.services->Send(query);
    EXPECT_EQ(pushy.services->closeCode, CloseCode::TooFast);
    EXPECT_FALSE(patient.services->closeCode);
}

} // namespace
} // namespace brimlet::server::test
