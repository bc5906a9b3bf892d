// One relay session: a host, its guests, and the forwarding between the host and each of them.
#pragma once

#include "platform/protocol/RelayFrame.h"
#include "server/Peer.h"

#include <vector>

namespace brimlet::server {

class Allocation {
public:
    explicit Allocation(int maxGuests) : _maxGuests(maxGuests) {}

    const Peer* Host() const { return _host; }

    void ConnectHost(Peer& peer);
    void ConnectGuest(Peer& peer, const std::string& playerId);
    void RemoveGuest(const Peer& peer);

    // Closes the player's guest socket, if it has one.
    void DismissGuest(const std::string& playerId, CloseCode code);
    // Closes every guest's socket, and keeps the host's.
    void DismissGuests(CloseCode code);

    // False when the sender may not send this frame.
    bool Forward(const Peer& sender, const protocol::RelayFrame& frame);

    // Closes every socket.
    void End();

private:
    struct Guest {
        Peer* peer;
        protocol::ClientId id;
        std::string playerId;
    };
    using Guests = std::vector<Guest>;

    bool ForwardFromHost(const protocol::RelayFrame& frame);
    void Introduce(const Guest& guest);
    void Dismiss(Guests::iterator guest, CloseCode code);
    void Remove(Guests::iterator guest);

    int _maxGuests;
    Peer* _host = nullptr;
    Guests _guests;
    protocol::ClientId _lastGuestId = protocol::kHostClientId;
};

} // namespace brimlet::server
