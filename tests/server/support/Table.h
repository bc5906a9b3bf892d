// A host and its guests, in a private lobby of four and on its relay, set up as the game does it. Their inboxes are
// empty.
#pragma once

#include "server/support/Client.h"

namespace brimlet::server::test {

struct Table {
    Table(Network& network, int guestCount, const std::string& address = kHomeAddress);

    // Takes a player into the lobby by its code, and from there to the relay.
    void Seat(Client& guest) const;

    json::object AboutLobby(json::object arguments = {}) const;

    Client host;
    std::vector<Client> guests;
    std::string lobbyId;
    std::string code;
    std::string allocationId;
    std::string joinCode;
};

json::object Entry(std::string_view value, std::string_view visibility = "member");

} // namespace brimlet::server::test
