/*
 * Checks the relay: the byte layout of its frames, who may open a relay socket, how frames pass
 * between host and guests, and how sessions end. A guest gets in by being a member of the host's
 * lobby, asking relay.join with the join code and then opening a socket for the allocation;
 * membership counts at both steps and afterwards. The host has id 0, and guests are numbered from
 * 1 as they arrive. Frames wait in the inbox of the socket that got them, so comparing a whole
 * inbox also shows that nothing else was sent.
 */
#include "server/support/SimulatedTableTest.h"

#include <gmock/gmock.h>

namespace brimlet::server::test {
namespace {

using namespace std::literals;
using protocol::RelayFrame;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using enum RelayFrame::Type;

std::string Frame(RelayFrame::Type type, protocol::ClientId client, std::string_view payload = {})
{
    return Encode(RelayFrame{type, client, payload});
}

TEST(RelayFrames, AreATypeALittleEndianIdAndThePayload)
{
    const RelayFrame frame{Data, 0x84030201, "hi"};
    // The id goes out low byte first: 0x84030201 becomes 01 02 03 84, after type byte 4. A payload
    // written in this literal must not begin with a hex digit, because \x84 would swallow it.
    EXPECT_EQ(Encode(frame), "\x04\x01\x02\x03\x84hi");
    EXPECT_EQ(protocol::DecodeRelayFrame("\x04\x01\x02\x03\x84hi"), frame);
    EXPECT_TRUE(protocol::DecodeRelayFrame(Frame(Data, 0, std::string(65536, 'x'))));

    // The s suffix keeps the zero bytes, at which a plain literal would end when turned into a
    // string. Refused are frames shorter than the five-byte header, types 0 and 6, a Welcome with
    // a payload, a PeerJoined without one, and a payload one byte over 65536.
    for (const std::string& bytes : {""s, "\x04\0\0\0"s, "\x00\0\0\0\0"s, "\x06\0\0\0\0"s, Frame(Welcome, 1, "x"),
                                     Frame(PeerJoined, 1), Frame(Data, 0, std::string(65537, 'x'))})
        EXPECT_FALSE(protocol::DecodeRelayFrame(bytes)) << testing::PrintToString(bytes.substr(0, 8));
}

class Relay : public SimulatedTableTest {
protected:
    // Reads table.joinCode at each call, so a test that overwrites it sends later joins to another
    // allocation.
    Reply Join(Client& client) { return client.Ask("relay.join", {{"joinCode", table.joinCode}}); }
};

TEST_F(Relay, ForwardsToTheRecipientAloneAndNamesTheSender)
{
    // A frame's id names the recipient on the way in and the sender on the way out: second writes
    // 0 for the host, and the host reads 2.
    second.relay->Send("\x04\0\0\0\0hi"s);
    host.SendFrame({Data, 1, "ho"});
    // Nobody has id 9; the frame is dropped and the host stays connected.
    host.SendFrame({Data, 9, "lost"});

    EXPECT_THAT(host.relay->inbox, ElementsAre("\x04\x02\0\0\0hi"s));
    EXPECT_THAT(first.relay->inbox, ElementsAre(Frame(Data, 0, "ho")));
    EXPECT_THAT(second.relay->inbox, IsEmpty());
    EXPECT_FALSE(host.relay->closeCode);
}

TEST_F(Relay, AGuestThatOverstepsIsClosedAndNobodyElseNotices)
{
    // Second holds 2, and each new connection gets the next number, so the five rounds use 3 to 7.
    protocol::ClientId id = 2;
    stranger.Ask("lobby.joinByCode", {{"code", table.code}}).At("");
    for (const std::string& bytes :
         {Frame(Data, 1, "x"), Frame(Disconnect, 1), Frame(Disconnect, 0), Frame(PeerJoined, 0, "x"), "\x04"s}) {
        Join(stranger);
        stranger.ConnectRelay(table.allocationId);
        stranger.relay->Send(bytes);

        ++id;
        EXPECT_THAT(stranger.relay->inbox, ElementsAre(Frame(Welcome, id)));
        EXPECT_EQ(stranger.relay->closeCode, CloseCode::Malformed);
        // The exchange also empties the host's inbox, so each round is compared with its own two
        // frames only.
        EXPECT_THAT(std::exchange(host.relay->inbox, {}),
                    ElementsAre(Frame(PeerJoined, id, stranger.id), Frame(PeerLeft, id)));
    }
    EXPECT_THAT(first.relay->inbox, IsEmpty());
    EXPECT_FALSE(first.relay->closeCode);
}

TEST_F(Relay, AdmitsOnlyThoseWhoJoinedAndOnlyAsManyAsFit)
{
    const Table other(network, 0);
    stranger.Ask("lobby.joinByCode", {{"code", other.code}}).At("");
    stranger.Ask("relay.join", {{"joinCode", other.joinCode}}).At("");
    // The loop works on copies, so first and host keep their open relay sockets in the table.
    // Being seated already does not admit a further socket of the same guest: that takes a new
    // relay.join.
    for (Client intruder : {stranger, first, host}) {
        intruder.ConnectRelay(table.allocationId);
        EXPECT_EQ(intruder.relay->closeCode, CloseCode::AllocationNotFound);
    }
    EXPECT_EQ(stranger.Ask("relay.join", {{"joinCode", table.code}}).Error(), Reason::AllocationNotFound);
    EXPECT_EQ(Join(host).Error(), Reason::Forbidden);

    table.Seat(stranger);
    Client fourth(network);
    EXPECT_EQ(fourth.Ask("lobby.joinByCode", {{"code", table.code}}).Error(), Reason::LobbyFull);
    EXPECT_EQ(Join(fourth).Error(), Reason::PlayerNotFound);

    const auto earlier = first.relay;
    // A guest that joins again replaces its own connection: the host hears 1 leave before 4
    // arrives, 3 being the stranger.
    table.Seat(first);
    network.Advance(1s);
    EXPECT_EQ(earlier->closeCode, CloseCode::Replaced);
    EXPECT_THAT(host.relay->inbox,
                ElementsAre(Frame(PeerJoined, 3, stranger.id), Frame(PeerLeft, 1), Frame(PeerJoined, 4, first.id)));

    // An allocation smaller than its lobby takes no more guests than it was made for.
    const std::string small = host.Ask("relay.allocate", {{"maxGuests", 1}}).Text("/allocationId");
    table.joinCode = host.Ask("relay.joinCode", {{"allocationId", small}}).Text("/joinCode");
    host.ConnectRelay(small);
    // Both joins are granted; the limit of one guest is applied when the socket opens. Ids start
    // again at 1 in the new allocation.
    for (Client* guest : {&first, &second}) {
        Join(*guest).At("");
        guest->ConnectRelay(small);
    }
    EXPECT_THAT(first.relay->inbox, ElementsAre(Frame(Welcome, 1)));
    EXPECT_EQ(second.relay->closeCode, CloseCode::AllocationFull);
}

TEST_F(Relay, TheHostHearsOnceOfEachGuestThatIsDisconnectedOrFallsSilent)
{
    host.SendFrame({Disconnect, 1});
    // The second request finds the guest already gone and must not produce another PeerLeft.
    host.SendFrame({Disconnect, 1});
    network.Freeze(*second.relay);
    network.Advance(8s);

    EXPECT_EQ(first.relay->closeCode, CloseCode::DisconnectedByHost);
    EXPECT_EQ(second.relay->closeCode, CloseCode::Silent);
    EXPECT_THAT(host.relay->inbox, ElementsAre(Frame(PeerLeft, 1), Frame(PeerLeft, 2)));
}

TEST_F(Relay, AGuestThatComesBeforeTheHostWaitsForIt)
{
    const std::string id = host.Ask("relay.allocate", {{"maxGuests", 4}}).Text("/allocationId");
    table.joinCode = host.Ask("relay.joinCode", {{"allocationId", id}}).Text("/joinCode");
    Join(first);
    const auto early = network.Connect({first.token, kHomeAddress, id});
    for (int beat = 0; beat < 3; ++beat) { // the lobby lives on, although its host has left the relay meanwhile
        network.Advance(15s);
        host.Ask("lobby.heartbeat", table.AboutLobby()).At("");
    }
    // 3 * 15 + 14 = 59 seconds, one short of the 60 after which an unused allocation ends. Until
    // the host connects, the guest is not even welcomed.
    network.Advance(14s);
    EXPECT_THAT(early->inbox, IsEmpty());

    host.ConnectRelay(id);
    EXPECT_THAT(early->inbox, ElementsAre(Frame(Welcome, 1)));
    EXPECT_THAT(host.relay->inbox, ElementsAre(Frame(Welcome, 0), Frame(PeerJoined, 1, first.id)));
}

TEST_F(Relay, AnAllocationEndsWhenReleasedReplacedOrNeverUsed)
{
    host.Ask("relay.release", {{"allocationId", table.allocationId}});
    EXPECT_EQ(host.relay->closeCode, CloseCode::HostLeft);
    EXPECT_EQ(first.relay->closeCode, CloseCode::HostLeft);
    // The stranger is no member of the lobby either, so this answer shows that the allocation is
    // looked up before the membership.
    EXPECT_EQ(Join(stranger).Error(), Reason::AllocationNotFound);

    // The reply is passed on whole as the next request, which works because both call the field
    // allocationId. Allocating again ends the earlier allocation.
    const json::object replaced = host.Ask("relay.allocate", {{"maxGuests", 1}}).At("").as_object();
    const json::object unused = host.Ask("relay.allocate", {{"maxGuests", 1}}).At("").as_object();
    EXPECT_EQ(host.Ask("relay.joinCode", replaced).Error(), Reason::AllocationNotFound);
    EXPECT_EQ(host.Ask("relay.joinCode", unused).Error(), std::nullopt);
    // Handing out a join code does not count as use, so the minute still runs out.
    network.Advance(60s);
    EXPECT_EQ(host.Ask("relay.joinCode", unused).Error(), Reason::AllocationNotFound);
}

// A table of three, and one more player who tries to reach its relay.
struct Outsider {
    // The network comes first because the others are built on it. The references point into this
    // object's own table, so an Outsider must not be copied or moved.
    Simulation network;
    Table table{network, 2};
    Client& host = table.host;
    Client& first = table.guests[0];
    Client& second = table.guests[1];
    Client you{network};

    Reply JoinLobby() { return you.Ask("lobby.joinByCode", {{"code", table.code}}); }
    Reply Leave(Client& who) { return who.Ask("lobby.removePlayer", table.AboutLobby({{"playerId", who.id}})); }
    void Lock(bool isPrivate) { host.Ask("lobby.update", table.AboutLobby({{"isPrivate", isPrivate}})).At(""); }

    // What anyone could read of the lobby while it was open.
    std::string ListedJoinCode()
    {
        return you.Ask("lobby.query", {{"count", 10}}).Text("/lobbies/0/data/joinCode/value");
    }
};

TEST(RelayAdmission, TakesOnlyTheCurrentMembersOfTheHostsLobby)
{
    struct Case {
        const char* who;
        std::function<void(Outsider&)> before;
        std::optional<Reason> refusal;               // of relay.join
        std::optional<CloseCode> closeCode = {};     // of the relay socket, when relay.join was granted
        std::function<void(Outsider&)> between = {}; // between relay.join and the socket
    };
    const Case cases[] = {
        {"a member", [](Outsider& o) { o.JoinLobby().At(""); }, std::nullopt},
        {"a member that came while the lobby was open, after the lock",
         [](Outsider& o) {
             // The table's lobby starts private, so it is opened for the join and then locked
             // again; the membership gained meanwhile must last.
             o.Lock(false);
             const std::string lobbyId = o.you.Ask("lobby.query", {{"count", 10}}).Text("/lobbies/0/id");
             o.you.Ask("lobby.joinById", {{"lobbyId", lobbyId}}).At("");
             o.Lock(true);
         },
         std::nullopt},
        {"a non-member with the code", [](Outsider&) {}, Reason::PlayerNotFound},
        {"a non-member that read the code while the lobby was open",
         [](Outsider& o) {
             o.Lock(false);
             // Makes sure that the outsider really had the right code, so that the refusal can
             // only come from not being a member.
             EXPECT_EQ(o.ListedJoinCode(), o.table.joinCode);
             o.Lock(true);
         },
         Reason::PlayerNotFound},
        {"a kicked member",
         [](Outsider& o) {
             o.JoinLobby().At("");
             o.host.Ask("lobby.removePlayer", o.table.AboutLobby({{"playerId", o.you.id}})).At("");
         },
         Reason::PlayerNotFound},
        {"a member that left",
         [](Outsider& o) {
             o.JoinLobby().At("");
             o.Leave(o.you).At("");
         },
         Reason::PlayerNotFound},
        {"a member that went to a lobby of its own",
         [](Outsider& o) {
             o.JoinLobby().At("");
             o.you.Ask("lobby.create", {{"name", "Mine"}, {"maxPlayers", 2}, {"isPrivate", true}}).At("");
         },
         Reason::PlayerNotFound},
        {"a member removed for its absence",
         [](Outsider& o) {
             o.JoinLobby().At("");
             o.you.Kill();
             o.network.Advance(5s);
             // Coming back after the five seconds does not restore the place in the lobby.
             o.you.ConnectServices();
         },
         Reason::PlayerNotFound},
        {"one over the seats",
         [](Outsider& o) {
             Client filler(o.network);
             o.table.Seat(filler);
             EXPECT_EQ(o.JoinLobby().Error(), Reason::LobbyFull);
         },
         Reason::PlayerNotFound},
        {"a member that left before its socket came", [](Outsider& o) { o.JoinLobby().At(""); }, std::nullopt,
         CloseCode::NotAMember, [](Outsider& o) { o.Leave(o.you).At(""); }},
        {"a member whose lobby ended before its socket came", [](Outsider& o) { o.JoinLobby().At(""); }, std::nullopt,
         CloseCode::NotAMember, [](Outsider& o) { o.host.Ask("lobby.delete", o.table.AboutLobby()).At(""); }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        Outsider o;
        c.before(o);
        o.host.relay->inbox.clear();

        const Reply joined = o.you.Ask("relay.join", {{"joinCode", o.table.joinCode}});
        EXPECT_EQ(joined.Error(), c.refusal);
        if (joined.Error())
            continue;
        // Membership is checked again when the socket opens, so a granted relay.join is worth
        // nothing once the player has left or the lobby is gone.
        if (c.between)
            c.between(o);
        o.you.ConnectRelay(joined.Text("/allocationId"));

        EXPECT_EQ(o.you.relay->closeCode, c.closeCode);
        if (c.closeCode) {
            EXPECT_THAT(o.you.relay->inbox, IsEmpty());
            // An empty inbox cannot be expected here, because deleting the lobby also sends the
            // host a PeerLeft for each of the two seated guests.
            EXPECT_THAT(o.host.relay->inbox, Not(Contains(Frame(PeerJoined, 3, o.you.id))));
        } else {
            EXPECT_THAT(o.you.relay->inbox, ElementsAre(Frame(Welcome, 3)));
            EXPECT_THAT(o.host.relay->inbox, ElementsAre(Frame(PeerJoined, 3, o.you.id)));
        }
    }
}

TEST(RelayAdmission, TheLobbysSeatsBoundTheGuestsWhateverTheAllocationAllows)
{
    Simulation network;
    Client host(network);
    const std::string id = host.Ask("relay.allocate", {{"maxGuests", 4}}).Text("/allocationId");
    const std::string joinCode = host.Ask("relay.joinCode", {{"allocationId", id}}).Text("/joinCode");
    host.ConnectRelay(id);
    // Takes the host's own Welcome out, so that the final comparison starts with the first guest.
    host.NextFrame();

    Client guest(network);
    Client late(network);
    EXPECT_EQ(guest.Ask("relay.join", {{"joinCode", joinCode}}).Error(), Reason::PlayerNotFound)
        << "the owner hosts no lobby yet";

    const std::string code =
        host.Ask("lobby.create", {{"name", "Pair"}, {"maxPlayers", 2}, {"isPrivate", true}}).Text("/lobby/code");
    guest.Ask("lobby.joinByCode", {{"code", code}}).At("");
    // The lobby has one seat besides the host's. The same guest connecting twice must replace
    // itself instead of counting as two, and it gets id 2 the second time.
    for (int connection = 1; connection <= 2; ++connection) {
        guest.Ask("relay.join", {{"joinCode", joinCode}}).At("");
        guest.ConnectRelay(id);
        EXPECT_THAT(guest.relay->inbox, ElementsAre(Frame(Welcome, connection)));
    }
    EXPECT_EQ(late.Ask("lobby.joinByCode", {{"code", code}}).Error(), Reason::LobbyFull);
    EXPECT_EQ(late.Ask("relay.join", {{"joinCode", joinCode}}).Error(), Reason::PlayerNotFound);
    EXPECT_THAT(host.relay->inbox,
                ElementsAre(Frame(PeerJoined, 1, guest.id), Frame(PeerLeft, 1), Frame(PeerJoined, 2, guest.id)));
}

TEST(RelayAdmission, AGuestThatIsNoLongerAMemberIsCutAtOnce)
{
    struct Case {
        const char* what;
        std::function<void(Outsider&)> act;
        CloseCode closeCode;
        bool isEveryone; // the host left the lobby, so every guest goes
    };
    const Case cases[] = {
        {"removed by the host",
         [](Outsider& o) {
             // Removing a player and leaving are the same request; who sends it decides between
             // DisconnectedByHost and NotAMember.
             o.host.Ask("lobby.removePlayer", o.table.AboutLobby({{"playerId", o.first.id}})).At("");
         },
         CloseCode::DisconnectedByHost, false},
        {"left", [](Outsider& o) { o.Leave(o.first).At(""); }, CloseCode::NotAMember, false},
        {"went to a lobby of its own",
         [](Outsider& o) {
             o.first.Ask("lobby.create", {{"name", "Mine"}, {"maxPlayers", 2}, {"isPrivate", true}});
         },
         CloseCode::NotAMember, false},
        {"its host left", [](Outsider& o) { o.Leave(o.host).At(""); }, CloseCode::HostLeft, true},
        {"its host deleted the lobby", [](Outsider& o) { o.host.Ask("lobby.delete", o.table.AboutLobby()).At(""); },
         CloseCode::HostLeft, true},
        {"its host went to a lobby of its own",
         [](Outsider& o) {
             o.host.Ask("lobby.create", {{"name", "Mine"}, {"maxPlayers", 2}, {"isPrivate", true}});
         },
         CloseCode::HostLeft, true},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outsider o;
        // No time is advanced after this, so the cut must come with the request itself.
        c.act(o);

        EXPECT_EQ(o.first.relay->closeCode, c.closeCode);
        // The guest learns the reason from the close code alone; no frame precedes it.
        EXPECT_THAT(o.first.relay->inbox, IsEmpty());
        // The host hears of each guest that is cut, in order of their ids, while its own socket
        // stays open even after it has left its lobby.
        if (c.isEveryone) {
            EXPECT_EQ(o.second.relay->closeCode, CloseCode::HostLeft);
            EXPECT_THAT(o.host.relay->inbox, ElementsAre(Frame(PeerLeft, 1), Frame(PeerLeft, 2)));
        } else {
            EXPECT_FALSE(o.second.relay->closeCode);
            EXPECT_THAT(o.host.relay->inbox, ElementsAre(Frame(PeerLeft, 1)));
        }
        EXPECT_FALSE(o.host.relay->closeCode) << "the host's session goes on";
    }
}

} // namespace
} // namespace brimlet::server::test
