/*
 * Plays lobby requests against a simulated server and checks the replies, the events that reach
 * the other members and the close codes of their sockets. All but the quick-join test start from a
 * table whose lobby is private, has four seats and holds host, first and second in that order,
 * with stranger outside. Events collect in the inbox of the receiving socket, and Advance moves
 * the time, so limits are checked just before and just after they expire.
 */
#include "server/support/SimulatedTableTest.h"

#include <gmock/gmock.h>

#include <deque>
#include <set>

namespace brimlet::server::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> IdsOf(const json::value& list)
{
    std::vector<std::string> ids;
    for (const json::value& item : list.as_array())
        ids.emplace_back(item.at("id").as_string());
    return ids;
}

class Lobbies : public SimulatedTableTest {
protected:
    Reply Get(Client& client) { return client.Ask("lobby.get", table.AboutLobby()); }
    std::vector<std::string> Members(Client& client) { return IdsOf(Get(client).At("/lobby/players")); }
    Reply JoinByCode(Client& client) { return client.Ask("lobby.joinByCode", {{"code", table.code}}); }
    void Unlock() { host.Ask("lobby.update", table.AboutLobby({{"isPrivate", false}})).At(""); }

    std::vector<std::string> Listed(json::object query = {})
    {
        // Ten is only the default: emplace leaves a key that is already there, so a test can pass
        // its own count.
        query.emplace("count", 10);
        return IdsOf(stranger.Ask("lobby.query", query).At("/lobbies"));
    }
};

TEST_F(Lobbies, CodeWorksInEitherCaseUntilTheLobbyIsFull)
{
    EXPECT_THAT(table.code, testing::MatchesRegex("[ACDEFGHJKMNPQRTUVWXY34679]{6}"));
    // YYYYYY has the right form and is looked up; the codes after it fail on form alone. ACDEČ is
    // six bytes in UTF-8 but five characters, and B and 0 are not in the alphabet. The list's type
    // is deduced from the first entry, which therefore spells out its pair.
    for (const auto& [code, reason] : {std::pair{"YYYYYY", Reason::LobbyNotFound},
                                       {"", Reason::InvalidLobbyCode},
                                       {"ACDEF", Reason::InvalidLobbyCode},
                                       {"ACDEFGH", Reason::InvalidLobbyCode},
                                       {"ACD-EF", Reason::InvalidLobbyCode},
                                       {"ACDEČ", Reason::InvalidLobbyCode},
                                       {"ACDEFB", Reason::InvalidLobbyCode},
                                       {"acde0f", Reason::InvalidLobbyCode}})
        EXPECT_EQ(stranger.Ask("lobby.joinByCode", {{"code", code}}).Error(), reason) << code;

    // Only a code that could be right counts as a guess.
    Client typist(network);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(typist.Ask("lobby.joinByCode", {{"code", "ACDE1F"}}).Error(), Reason::InvalidLobbyCode);
    EXPECT_EQ(typist.Ask("lobby.joinByCode", {{"code", "YYYYYY"}}).Error(), Reason::LobbyNotFound);

    std::ranges::transform(table.code, table.code.begin(), [](char c) { return std::tolower(c); });
    const json::value lobby = JoinByCode(stranger).At("/lobby");
    EXPECT_THAT(IdsOf(lobby.at("players")), ElementsAre(host.id, first.id, second.id, stranger.id));
    EXPECT_EQ(first.NextEvent(), (json::value{{"event", "lobby.changed"}, {"lobby", lobby}}));

    Client fifth(network);
    // Host, first, second and stranger fill the four seats. A member that enters the code again
    // still gets the lobby, with the order of players unchanged.
    EXPECT_EQ(JoinByCode(fifth).Error(), Reason::LobbyFull);
    EXPECT_THAT(IdsOf(JoinByCode(first).At("/lobby/players")), ElementsAre(host.id, first.id, second.id, stranger.id));
}

TEST_F(Lobbies, QueriesFindOnlyOpenLobbiesThatMatch)
{
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_EQ(stranger.Ask("lobby.joinById", table.AboutLobby()).Error(), Reason::LobbyNotOpen);

    Unlock();
    // Given without a visibility, the entry can be read by members but neither matched nor seen by
    // a query.
    host.Ask("lobby.update", table.AboutLobby({{"data", {{"secret", Entry("1")}}}}));
    const auto withData = [](const char* key, const char* value) {
        return json::object{{"dataEquals", {{key, value}}}};
    };
    EXPECT_THAT(Listed(withData("gameMode", "0")), ElementsAre(table.lobbyId));
    EXPECT_THAT(Listed(withData("gameMode", "1")), IsEmpty());
    EXPECT_THAT(Listed(withData("absent", "")), IsEmpty());
    EXPECT_THAT(Listed(withData("secret", "1")), IsEmpty());
    EXPECT_THAT(Listed({{"minAvailableSlots", 1}}), ElementsAre(table.lobbyId));
    EXPECT_THAT(Listed({{"minAvailableSlots", 2}}), IsEmpty());

    const Reply found = stranger.Ask("lobby.query", {{"count", 1}});
    EXPECT_EQ(found.Text("/lobbies/0/code"), "");
    EXPECT_EQ(found.Text("/lobbies/0/data/joinCode/value"), table.joinCode);
    EXPECT_FALSE(found.At("/lobbies/0/data").as_object().contains("secret"));
    EXPECT_EQ(found.At("/lobbies/0/players/1/data"), json::object());
    // Joining makes the stranger a member, who may read the entry that the query left out. It also
    // takes the last seat, yet the full lobby is still listed below when no free slots are asked
    // for.
    EXPECT_EQ(stranger.Ask("lobby.joinById", table.AboutLobby()).Text("/lobby/data/secret/value"), "1");

    Client(network).Ask("lobby.create", {{"name", "Other"}, {"maxPlayers", 2}, {"isPrivate", false}});
    EXPECT_EQ(Listed().size(), 2U);
    EXPECT_EQ(Listed({{"count", 1}}).size(), 1U);
}

TEST(LobbyQueries, OneAddressWithManyLobbiesCannotCaptureQuickJoin)
{
    Simulation network;
    const auto open = [&](Client& host) {
        return host
            .Ask("lobby.create", {{"name", "Open"},
                                  {"maxPlayers", 4},
                                  {"isPrivate", false},
                                  {"data", {{"gameMode", Entry("0", "public")}}}})
            .Text("/lobby/id");
    };
    std::deque<Client> squatters;
    for (int i = 0; i < 50; ++i)
        open(squatters.emplace_back(network, "127.0.0.9"));
    Client ana(network, "127.0.0.2");
    Client ben(network, "127.0.0.3");
    const std::set<std::string> genuine{open(ana), open(ben)};

    Client seeker(network, "127.0.0.4");
    const json::object quickJoin{{"count", 10}, {"minAvailableSlots", 1}, {"dataEquals", {{"gameMode", "0"}}}};
    int genuineFirst = 0;
    for (int query = 0; query < 60; ++query) {
        const std::vector<std::string> found = IdsOf(seeker.Ask("lobby.query", quickJoin).At("/lobbies"));
        // Has to be an ASSERT, since the lines below read the first three results. Each of the
        // three addresses supplies one of those, hence two genuine ones, and the squatters'
        // address fills the other seven.
        ASSERT_EQ(found.size(), 10U);
        EXPECT_EQ(std::count_if(found.begin(), found.begin() + 3, [&](const auto& id) { return genuine.contains(id); }),
                  2);
        genuineFirst += genuine.contains(found.front()) ? 1 : 0;
    }
    // The first is from each address in turn, by chance: 60 times the same would happen once in 10^10.
    EXPECT_GT(genuineFirst, 0);
    EXPECT_LT(genuineFirst, 60);
}

TEST_F(Lobbies, UpdatesChangeOnlyWhatTheyNameAndOnlyTheSendersData)
{
    // A running copy of the lobby: each step edits the one value that should change and compares
    // the whole, so a side effect would show.
    json::value expected = Get(host).At("/lobby");
    // Player 1 is first, the sender. The request names second, yet the entry that changes must be
    // the sender's own.
    expected.at_pointer("/players/1/data/IsReady/value") = "true";
    first.Ask("lobby.updatePlayer",
              table.AboutLobby({{"playerId", second.id}, {"playerData", {{"IsReady", Entry("true")}}}}));
    EXPECT_EQ(second.NextEvent().at("lobby"), expected);

    expected.at_pointer("/data/joinCode/value") = "NEW";
    host.Ask("lobby.update", table.AboutLobby({{"data", {{"joinCode", Entry("NEW", "public")}}}}));
    EXPECT_EQ(second.NextEvent().at("lobby"), expected);

    json::object sixMore;
    for (const char* key : {"a", "b", "c", "d", "e", "f"})
        sixMore[key] = Entry("");
    // The refused request also asks to open the lobby. It must be dropped as a whole, so the
    // comparison at the end still expects a private lobby.
    EXPECT_EQ(host.Ask("lobby.update", table.AboutLobby({{"isPrivate", false}, {"data", sixMore}})).Error(),
              Reason::BadRequest);
    EXPECT_EQ(host.Ask("lobby.updatePlayer", table.AboutLobby({{"playerData", sixMore}})).Error(), Reason::BadRequest);
    EXPECT_EQ(Get(host).At("/lobby"), expected);
}

TEST_F(Lobbies, RemovalAndDeletionAreToldToThoseTheyBefall)
{
    const json::object aboutFirst = table.AboutLobby({{"playerId", first.id}});
    host.Ask("lobby.removePlayer", aboutFirst);
    EXPECT_EQ(first.NextEvent(), table.AboutLobby({{"event", "lobby.removed"}}));
    EXPECT_THAT(IdsOf(second.NextEvent().at_pointer("/lobby/players")), ElementsAre(host.id, second.id));
    EXPECT_EQ(Get(first).Error(), Reason::PlayerNotFound);
    EXPECT_EQ(host.Ask("lobby.removePlayer", aboutFirst).Error(), Reason::PlayerNotFound);

    // Takes the notice of the removal out of the host's inbox, so that the empty inbox below shows
    // that a host is not told of a deletion it asked for.
    host.NextEvent();
    host.Ask("lobby.delete", table.AboutLobby());
    EXPECT_EQ(second.NextEvent(), table.AboutLobby({{"event", "lobby.deleted"}}));
    EXPECT_THAT(host.services->inbox, IsEmpty());
    EXPECT_THAT(first.services->inbox, IsEmpty());
    EXPECT_EQ(JoinByCode(stranger).Error(), Reason::LobbyNotFound);
    EXPECT_EQ(second.Ask("lobby.joined").At("/lobbyIds"), json::array());
}

TEST_F(Lobbies, APlayerIsInOneLobbyAtMostAndTheLastToLeaveEndsIt)
{
    const Reply other = host.Ask("lobby.create", {{"name", "Other"}, {"maxPlayers", 2}, {"isPrivate", true}});
    const json::object byCode{{"code", other.Text("/lobby/code")}};
    // Creating a lobby takes the host out of the old one, where the next player in order becomes
    // host.
    EXPECT_EQ(Get(second).Text("/lobby/hostId"), first.id);

    first.Ask("lobby.joinByCode", byCode);
    EXPECT_EQ(first.Ask("lobby.joined").At("/lobbyIds"), json::array(1, other.At("/lobby/id")));
    // Host and first fill the two seats. A failed join must not cost second its place in the old
    // lobby.
    EXPECT_EQ(second.Ask("lobby.joinByCode", byCode).Error(), Reason::LobbyFull);
    EXPECT_THAT(Members(second), ElementsAre(second.id));

    second.Ask("lobby.removePlayer", table.AboutLobby({{"playerId", second.id}}));
    EXPECT_EQ(Get(second).Error(), Reason::LobbyNotFound);
}

TEST_F(Lobbies, AMemberIsRemovedAfterFiveSecondsWithoutAnySocket)
{
    first.Kill();
    second.Kill();
    host.services->Kill();
    network.Advance(4900ms);
    // Back after 4.9 of the five seconds, second stays, while first goes once the last 0.1 second
    // has passed. The host lost only its services socket; its relay socket alone holds its place
    // to the end.
    second.ConnectServices();
    EXPECT_THAT(Members(second), ElementsAre(host.id, first.id, second.id));

    network.Advance(100ms);
    EXPECT_THAT(Members(second), ElementsAre(host.id, second.id));
    network.Advance(20s);
    EXPECT_THAT(Members(second), ElementsAre(host.id, second.id));
}

TEST_F(Lobbies, AFrozenHostIsReplacedInTimeForTheNewHostsFirstHeartbeat)
{
    network.Advance(14s);
    network.Freeze(*host.services);
    network.Freeze(*host.relay);
    // Silence is cut off after eight seconds: at 7.5 the guests are still connected, at 8 the host
    // is closed and they go with it.
    network.Advance(7500ms);
    EXPECT_FALSE(first.relay->closeCode);
    network.Advance(500ms);
    EXPECT_EQ(host.services->closeCode, CloseCode::Silent);
    EXPECT_EQ(first.relay->closeCode, CloseCode::HostLeft);

    // Five seconds without a socket cost the host its place, at 14 + 8 + 5 = 27 seconds. The new
    // host's heartbeat comes at 42, the first that this test sends, and must still find the lobby.
    network.Advance(5s);
    EXPECT_EQ(second.NextEvent().at_pointer("/lobby/hostId"), json::string(first.id));
    network.Advance(15s);
    EXPECT_EQ(first.Ask("lobby.heartbeat", table.AboutLobby()).Error(), std::nullopt);
}

TEST_F(Lobbies, WithoutHeartbeatsALobbyIsUnlistedAndThenEndsWithItsHostsRelaySession)
{
    Unlock();
    network.Advance(15s);
    host.Ask("lobby.heartbeat", table.AboutLobby());
    // The heartbeat at 15 seconds restarts the count, so the lobby is listed until 30 seconds
    // after it, not after the start.
    network.Advance(29900ms);
    EXPECT_THAT(Listed(), ElementsAre(table.lobbyId));
    network.Advance(100ms);
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_EQ(stranger.Ask("lobby.joinById", table.AboutLobby()).Error(), Reason::LobbyNotOpen);

    network.Advance(10min);
    // The host's relay session has kept the lobby through ten minutes without a heartbeat. Had it
    // ended earlier, clearing the inbox would have removed the notice, so the one read below must
    // be new.
    first.services->inbox.clear();
    host.relay->Kill();
    host.Ask("relay.allocate", {{"maxGuests", 3}}); // an allocation alone is no session
    network.Advance(500ms);
    EXPECT_EQ(first.NextEvent(), table.AboutLobby({{"event", "lobby.deleted"}}));
}

TEST_F(Lobbies, AKilledPlayerReturnsToAFullMatchWithANewSignIn)
{
    table.Seat(stranger);
    network.Advance(2h);
    first.Kill();
    network.Advance(5s);
    host.relay->inbox.clear();

    Client returning(network);
    table.Seat(returning);
    // Ids are not reused: first, second and stranger had 1, 2 and 3, so the newcomer gets 4
    // although 1 has left.
    EXPECT_EQ(host.NextFrame(), Encode(protocol::RelayFrame{protocol::RelayFrame::Type::PeerJoined, 4, returning.id}));
}

TEST_F(Lobbies, ASecondServicesSocketTakesOverFromTheFirst)
{
    const auto earlier = first.services;
    // With the relay socket gone, only the new services socket holds first's place. Ten seconds
    // are twice the time allowed without a socket, so the closing of the replaced one must not
    // count as absence.
    first.relay->Kill();
    first.ConnectServices();
    EXPECT_EQ(earlier->closeCode, CloseCode::Replaced);

    network.Advance(10s);
    Unlock();
    EXPECT_EQ(first.NextEvent().at_pointer("/lobby/isPrivate"), false);
}

} // namespace
} // namespace brimlet::server::test
