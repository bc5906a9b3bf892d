#include "server/support/SimulatedTableTest.h"

#include <gmock/gmock.h>

namespace brimlet::server::test {
namespace {

using namespace std::literals;
using protocol::RelayFrame;
using testing::ElementsAre;
using testing::IsEmpty;
using enum RelayFrame::Type;

std::string Frame(RelayFrame::Type type, protocol::ClientId client, std::string_view payload = {})
{
    return Encode(RelayFrame{type, client, payload});
}

TEST(RelayFrames, AreATypeALittleEndianIdAndThePayload)
{
    const RelayFrame frame{Data, 0x84030201, "hi"};
    EXPECT_EQ(Encode(frame), "\x04\x01\x02\x03\x84hi");
    EXPECT_EQ(protocol::DecodeRelayFrame("\x04\x01\x02\x03\x84hi"), frame);
    EXPECT_TRUE(protocol::DecodeRelayFrame(Frame(Data, 0, std::string(65536, 'x'))));

    for (const std::string& bytes : {""s, "\x04\0\0\0"s, "\x00\0\0\0\0"s, "\x06\0\0\0\0"s, Frame(Welcome, 1, "x"),
                                     Frame(PeerJoined, 1), Frame(Data, 0, std::string(65537, 'x'))})
        EXPECT_FALSE(protocol::DecodeRelayFrame(bytes)) << testing::PrintToString(bytes.substr(0, 8));
}

class Relay : public SimulatedTableTest {
protected:
    Reply Join(Client& client) { return client.Ask("relay.join", {{"joinCode", table.joinCode}}); }
};

TEST_F(Relay, ForwardsToTheRecipientAloneAndNamesTheSender)
{
    second.relay->Send("\x04\0\0\0\0hi"s);
    host.SendFrame({Data, 1, "ho"});
    host.SendFrame({Data, 9, "lost"});

    EXPECT_THAT(host.relay->inbox, ElementsAre("\x04\x02\0\0\0hi"s));
    EXPECT_THAT(first.relay->inbox, ElementsAre(Frame(Data, 0, "ho")));
    EXPECT_THAT(second.relay->inbox, IsEmpty());
    EXPECT_FALSE(host.relay->closeCode);
}

TEST_F(Relay, AGuestThatOverstepsIsClosedAndNobodyElseNotices)
{
    protocol::ClientId id = 2;
    for (const std::string& bytes :
         {Frame(Data, 1, "x"), Frame(Disconnect, 1), Frame(Disconnect, 0), Frame(PeerJoined, 0, "x"), "\x04"s}) {
        Join(stranger);
        stranger.ConnectRelay(table.allocationId);
        stranger.relay->Send(bytes);

        ++id;
        EXPECT_THAT(stranger.relay->inbox, ElementsAre(Frame(Welcome, id)));
        EXPECT_EQ(stranger.relay->closeCode, CloseCode::Malformed);
        EXPECT_THAT(std::exchange(host.relay->inbox, {}),
                    ElementsAre(Frame(PeerJoined, id, stranger.id), Frame(PeerLeft, id)));
    }
    EXPECT_THAT(first.relay->inbox, IsEmpty());
    EXPECT_FALSE(first.relay->closeCode);
}

TEST_F(Relay, AdmitsOnlyThoseWhoJoinedAndOnlyAsManyAsFit)
{
    const Table other(network, 0);
    stranger.Ask("relay.join", {{"joinCode", other.joinCode}});
    for (Client intruder : {stranger, first, host}) {
        intruder.ConnectRelay(table.allocationId);
        EXPECT_EQ(intruder.relay->closeCode, CloseCode::AllocationNotFound);
    }
    EXPECT_EQ(stranger.Ask("relay.join", {{"joinCode", table.code}}).Error(), Reason::AllocationNotFound);
    EXPECT_EQ(Join(host).Error(), Reason::Forbidden);

    table.Seat(stranger);
    Client fourth(network);
    Join(fourth);
    fourth.ConnectRelay(table.allocationId);
    EXPECT_EQ(fourth.relay->closeCode, CloseCode::AllocationFull);

    const auto earlier = first.relay;
    table.Seat(first);
    network.Advance(1s);
    EXPECT_EQ(earlier->closeCode, CloseCode::Replaced);
    EXPECT_THAT(host.relay->inbox,
                ElementsAre(Frame(PeerJoined, 3, stranger.id), Frame(PeerLeft, 1), Frame(PeerJoined, 4, first.id)));
}

TEST_F(Relay, TheHostHearsOnceOfEachGuestThatIsDisconnectedOrFallsSilent)
{
    host.SendFrame({Disconnect, 1});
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
    network.Advance(59s);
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
    EXPECT_EQ(Join(stranger).Error(), Reason::AllocationNotFound);

    const json::object replaced = host.Ask("relay.allocate", {{"maxGuests", 1}}).At("").as_object();
    const json::object unused = host.Ask("relay.allocate", {{"maxGuests", 1}}).At("").as_object();
    EXPECT_EQ(host.Ask("relay.joinCode", replaced).Error(), Reason::AllocationNotFound);
    EXPECT_EQ(host.Ask("relay.joinCode", unused).Error(), std::nullopt);
    network.Advance(60s);
    EXPECT_EQ(host.Ask("relay.joinCode", unused).Error(), Reason::AllocationNotFound);
}

} // namespace
} // namespace brimlet::server::test
