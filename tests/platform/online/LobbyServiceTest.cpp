// Lobbies against the real server: every operation on its main road, the refusals that the game tells apart, and
// events that reach their subscribers.

#include "platform/online/OnlineTesting.h"
#include "server/support/ServerProcess.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace brimlet::online::test {
namespace {

using protocol::Data;
using protocol::Lobby;
using protocol::Reason;
using protocol::Visibility;
using server::test::ServerProcess;
using testing::ElementsAre;
using testing::IsEmpty;

// One public and one member-only entry, so that a search by an outsider shows which of them gets
// through.
const Data kGameData{{"gameMode", {"0", Visibility::Public}}, {"joinCode", {"relay-code", Visibility::Member}}};

Data Named(const std::string& name)
{
    return {{"PlayerName", {name, Visibility::Member}}, {"IsReady", {"false", Visibility::Member}}};
}

std::vector<std::string> IdsOf(const Lobby& lobby)
{
    std::vector<std::string> ids;
    ids.reserve(lobby.players.size());
    for (const auto& player : lobby.players)
        ids.push_back(player.id);
    return ids;
}

// Gives tasks with different results the one type that the table of refusals needs. The result is
// dropped, but a failure still passes through co_await to the caller.
template <class T>
Task<void> Discarding(Task<T> task)
{
    co_await task;
}

class Lobbies : public testing::Test {
protected:
    struct Player {
        std::unique_ptr<OnlineServices> services;
        // Refers into the object that services owns. Moving a Player moves only the pointer, so
        // the reference stays valid as long as the services live.
        LobbyService& lobbies;
        std::string id;
    };

    Player SignedIn()
    {
        auto services = ServicesAt(LoopbackAddress(server.Port()));
        Await(services->Auth().SignInAnonymously());
        // The id is known only after the sign-in, and both it and the lobby service must be
        // fetched before services is moved from below.
        std::string id = services->Auth().PlayerId();
        LobbyService& lobbies = services->Lobbies();
        return {std::move(services), lobbies, std::move(id)};
    }

    Lobby Create(Player& host, int maxPlayers = 4, bool isPrivate = true)
    {
        return Await(host.lobbies.CreateLobby(
            {.name = "MyLobby", .maxPlayers = maxPlayers, .isPrivate = isPrivate, .data = kGameData}, Named("Host")));
    }

    // The server must come first, since signing in the two players needs its port and it has to
    // outlive their connections.
    ServerProcess server;
    Player host = SignedIn();
    Player guest = SignedIn();
};

TEST_F(Lobbies, TakeEveryOperationOnItsMainRoad)
{
    const Lobby created = Create(host);
    EXPECT_EQ(created.name, "MyLobby");
    EXPECT_EQ(created.hostId, host.id);
    EXPECT_EQ(created.maxPlayers, 4);
    EXPECT_TRUE(created.isPrivate);
    EXPECT_EQ(created.data, kGameData);
    EXPECT_THAT(IdsOf(created), ElementsAre(host.id));
    EXPECT_EQ(created.players.at(0).data, Named("Host"));

    // Joining with the code in lower case shows that case does not matter. The lambda takes
    // unsigned char because std::tolower is undefined for negative values.
    std::string lowerCode = created.code;
    std::ranges::transform(lowerCode, lowerCode.begin(), [](unsigned char c) { return std::tolower(c); });
    const Lobby joined = Await(guest.lobbies.JoinLobbyByCode(lowerCode, Named("Guest")));
    EXPECT_EQ(joined.id, created.id);
    // Players are listed in the order they joined, which the index 1 for the guest relies on
    // below.
    EXPECT_THAT(IdsOf(joined), ElementsAre(host.id, guest.id));
    EXPECT_THAT(Await(guest.lobbies.GetJoinedLobbies()), ElementsAre(created.id));

    const Lobby ready = Await(guest.lobbies.UpdatePlayer(created.id, {{"IsReady", {"true", Visibility::Member}}}));
    EXPECT_EQ(ready.players.at(1).data.at("IsReady").value, "true");
    EXPECT_EQ(ready.players.at(1).data.at("PlayerName").value, "Guest") << "entries not named are kept";

    // Private lobbies are not listed; an opened one is, with only its public data and without its code.
    const protocol::LobbyQuery quickJoin{.count = 10, .minAvailableSlots = 1, .dataEquals = {{"gameMode", "0"}}};
    // A third player who is in no lobby, so that the search shows an outsider's view.
    Player seeker = SignedIn();
    EXPECT_THAT(Await(seeker.lobbies.QueryLobbies(quickJoin)), IsEmpty());
    const Lobby opened = Await(host.lobbies.UpdateLobby(created.id, {.isPrivate = false}));
    EXPECT_FALSE(opened.isPrivate);
    EXPECT_EQ(opened.data, kGameData) << "data not named is kept";
    const std::vector<Lobby> found = Await(seeker.lobbies.QueryLobbies(quickJoin));
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].id, created.id);
    EXPECT_EQ(found[0].code, "");
    EXPECT_EQ(found[0].data, (Data{{"gameMode", {"0", Visibility::Public}}}));
    // The same lobby is still open and has room, so only the differing gameMode can keep it out of
    // this result.
    EXPECT_THAT(Await(seeker.lobbies.QueryLobbies({.count = 10, .dataEquals = {{"gameMode", "1"}}})), IsEmpty());

    EXPECT_THAT(IdsOf(Await(seeker.lobbies.JoinLobbyById(created.id, Named("Seeker")))),
                ElementsAre(host.id, guest.id, seeker.id));
    Await(host.lobbies.SendHeartbeat(created.id));
    // One call serves two purposes: here the host removes somebody else, and in the next line the
    // guest leaves by itself.
    Await(host.lobbies.RemovePlayer(created.id, seeker.id));
    Await(guest.lobbies.RemovePlayer(created.id, guest.id));
    EXPECT_THAT(IdsOf(Await(host.lobbies.GetLobby(created.id))), ElementsAre(host.id));

    Await(host.lobbies.DeleteLobby(created.id));
    // The host was a member to the end, so this reason means that the lobby is gone, unlike the
    // PlayerNotFound that an outsider gets.
    EXPECT_EQ(ReasonOf(host.lobbies.GetLobby(created.id)), Reason::LobbyNotFound);
    EXPECT_THAT(Await(host.lobbies.GetJoinedLobbies()), IsEmpty());
}

TEST_F(Lobbies, FailWithTheReasonsThatTheGameTellsApart)
{
    // Sets up one case for each refusal: this public lobby has two places, which host and guest
    // fill, the other one is private, and the late player belongs to neither.
    const Lobby open = Create(host, 2, false);
    Player other = SignedIn();
    const Lobby closed = Create(other);
    Await(guest.lobbies.JoinLobbyByCode(open.code, {}));
    Player late = SignedIn();

    // Holds functions and not tasks, so that each request is made only when its turn comes. The
    // turns matter, because wrong codes count towards the limit tested further down.
    const std::pair<std::function<Task<void>()>, Reason> refusals[] = {
        {[&] { return Discarding(late.lobbies.JoinLobbyByCode("K7M", {})); }, Reason::InvalidLobbyCode},
        {[&] { return Discarding(late.lobbies.JoinLobbyByCode("AAAAAA", {})); }, Reason::LobbyNotFound},
        {[&] { return Discarding(late.lobbies.JoinLobbyById("no-such-lobby", {})); }, Reason::LobbyNotFound},
        {[&] { return Discarding(late.lobbies.JoinLobbyById(closed.id, {})); }, Reason::LobbyNotOpen},
        {[&] { return Discarding(late.lobbies.JoinLobbyByCode(open.code, {})); }, Reason::LobbyFull},
        {[&] { return Discarding(late.lobbies.GetLobby(open.id)); }, Reason::PlayerNotFound},
        {[&] { return host.lobbies.RemovePlayer(open.id, late.id); }, Reason::PlayerNotFound},
        {[&] { return Discarding(guest.lobbies.UpdateLobby(open.id, {.isPrivate = true})); }, Reason::Forbidden},
        {[&] { return guest.lobbies.DeleteLobby(open.id); }, Reason::Forbidden},
        {[&] { return Discarding(late.lobbies.CreateLobby({.name = "", .maxPlayers = 2}, {})); }, Reason::BadRequest},
    };
    // Run one after another, with the index in the message, since the reason alone would not tell
    // which entry failed.
    for (std::size_t i = 0; i < std::size(refusals); ++i)
        EXPECT_EQ(ReasonOf(refusals[i].first()), refusals[i].second) << "refusal " << i;

    // Guessing codes is limited: one wrong code went above, and a burst of ten is allowed.
    for (int guess = 0; guess < 9; ++guess)
        EXPECT_EQ(ReasonOf(late.lobbies.JoinLobbyByCode("AAAAAA", {})), Reason::LobbyNotFound);
    // One unknown code in the table and nine in the loop make ten, so the limit is now reached.
    // The malformed "K7M" and the right code of the full lobby did not count, or the loop would
    // have failed earlier. Even a right code is now turned away, with TooManyRequests where the
    // same call gave LobbyFull before.
    EXPECT_EQ(ReasonOf(late.lobbies.JoinLobbyByCode(open.code, {})), Reason::TooManyRequests);
    EXPECT_THAT(IdsOf(Await(host.lobbies.GetLobby(open.id))), ElementsAre(host.id, guest.id))
        << "refusals change nothing";
}

TEST_F(Lobbies, TellTheirSubscribersOfChangesRemovalAndDeletion)
{
    const Lobby lobby = Create(host);
    // The callbacks write into these vectors by reference, so each is declared before the
    // subscription that fills it and is destroyed after it.
    std::vector<std::string> heardByHost;
    std::vector<std::string> heardByGuest;
    // Notes a change as the number of players and the other events as words, so that one list
    // shows both what came and in which order.
    const auto recorder = [](std::vector<std::string>& heard) {
        return LobbyEventCallbacks{
            .lobbyChanged = [&heard](const Lobby& changed) { heard.push_back(std::to_string(changed.players.size())); },
            .lobbyDeleted = [&heard] { heard.emplace_back("deleted"); },
            .kickedFromLobby = [&heard] { heard.emplace_back("kicked"); },
        };
    };
    LobbyEvents hostEvents = Await(host.lobbies.SubscribeToLobbyEvents(lobby.id, recorder(heardByHost)));
    EXPECT_TRUE(hostEvents.IsSubscribed());

    Await(guest.lobbies.JoinLobbyByCode(lobby.code, Named("Guest")));
    LobbyEvents guestEvents = Await(guest.lobbies.SubscribeToLobbyEvents(lobby.id, recorder(heardByGuest)));
    // The join was the guest's request, so its reply says nothing about when the host hears of it,
    // and the host has to wait.
    ASSERT_TRUE(StepUntil([&] { return !heardByHost.empty(); }));
    EXPECT_THAT(heardByHost, ElementsAre("2"));

    // An event that a request causes comes before the request's reply.
    Await(host.lobbies.UpdateLobby(lobby.id, {.isPrivate = false}));
    EXPECT_THAT(heardByHost, ElementsAre("2", "2"));

    Await(host.lobbies.RemovePlayer(lobby.id, guest.id));
    // Needs no wait, because the host made the request itself. The count falls from 2 to 1.
    EXPECT_THAT(heardByHost, ElementsAre("2", "2", "1"));
    // The guest subscribed after joining, so its "2" comes from the opening of the lobby. On its
    // removal it hears "kicked" and not a change to one player.
    ASSERT_TRUE(StepUntil([&] { return heardByGuest.size() == 2; }));
    EXPECT_THAT(heardByGuest, ElementsAre("2", "kicked"));

    // From here on the join of a third player and the deletion would each add an entry to the
    // host's list if the subscription were still alive.
    hostEvents.Unsubscribe();
    EXPECT_FALSE(hostEvents.IsSubscribed());
    Player third = SignedIn();
    std::vector<std::string> heardByThird;
    Await(third.lobbies.JoinLobbyById(lobby.id, {}));
    LobbyEvents thirdEvents = Await(third.lobbies.SubscribeToLobbyEvents(lobby.id, recorder(heardByThird)));
    Await(host.lobbies.DeleteLobby(lobby.id)); // its reply comes after the event of the join
    ASSERT_TRUE(StepUntil([&] { return !heardByThird.empty(); }));
    // The third player also subscribed after its own join, so the deletion is all it hears.
    EXPECT_THAT(heardByThird, ElementsAre("deleted"));
    EXPECT_THAT(heardByHost, ElementsAre("2", "2", "1")) << "nothing after unsubscribing";
}

} // namespace
} // namespace brimlet::online::test
