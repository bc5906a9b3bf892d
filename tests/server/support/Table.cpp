/*
 * Builds the lobby by the requests of its clients, each step using what an earlier one returned.
 * The allocation gives the relay's join code, the code goes into the lobby's data, and a guest
 * finds it there after joining by the lobby's own code. The constructor also takes the frames and
 * events this causes out of the inboxes.
 */
#include "server/support/Table.h"

namespace brimlet::server::test {
namespace {

json::object PlayerData()
{
    return {{"PlayerName", Entry("Player_1234")}, {"AvatarIndex", Entry("0")}, {"IsReady", Entry("false")}};
}

} // namespace

Table::Table(Network& network, int guestCount, const std::string& address) : host(network, address)
{
    allocationId = host.Ask("relay.allocate", {{"maxGuests", 3}}).Text("/allocationId");
    joinCode = host.Ask("relay.joinCode", {{"allocationId", allocationId}}).Text("/joinCode");
    host.ConnectRelay(allocationId);
    host.NextFrame();

    const json::object data{{"joinCode", Entry(joinCode, "public")},
                            {"gameMode", Entry("0", "public")},
                            {"gameVersion", Entry("1.0.0", "public")}};
    const Reply created = host.Ask(
        "lobby.create",
        {{"name", "MyLobby"}, {"maxPlayers", 4}, {"isPrivate", true}, {"data", data}, {"playerData", PlayerData()}});
    lobbyId = created.Text("/lobby/id");
    code = created.Text("/lobby/code");

    // Each arrival gives one frame to the guest and one to the host, and one event to everyone
    // seated, the newcomer included. With the second guest, the host and both guests take an
    // event.
    for (int i = 0; i < guestCount; ++i) {
        Client& guest = guests.emplace_back(network, address);
        Seat(guest);
        guest.NextFrame();
        host.NextFrame();
        host.NextEvent();
        for (Client& member : guests)
            member.NextEvent();
    }
}

void Table::Seat(Client& guest) const
{
    const Reply joined = guest.Ask("lobby.joinByCode", {{"code", code}, {"playerData", PlayerData()}});
    // The relay code is read from the lobby's reply, not from the joinCode member, so a guest
    // depends on what the lobby shows it.
    const Reply admitted = guest.Ask("relay.join", {{"joinCode", joined.Text("/lobby/data/joinCode/value")}});
    guest.ConnectRelay(admitted.Text("/allocationId"));
}

json::object Table::AboutLobby(json::object arguments) const
{
    // Replaces a lobbyId that the caller has put in.
    arguments["lobbyId"] = lobbyId;
    return arguments;
}

json::object Entry(std::string_view value, std::string_view visibility)
{
    return {{"value", value}, {"visibility", visibility}};
}

} // namespace brimlet::server::test
