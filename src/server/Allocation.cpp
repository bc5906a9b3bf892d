/*
 * Keeps the list of guests and tells the host of each change to it. Data passes only between host
 * and guest, and the client id is rewritten on the way: the host names a recipient, and receives
 * the sender. Guests may come before the host; they get their Welcome once it connects. Sockets
 * are borrowed as raw pointers, so a guest has to be removed before its Peer goes.
 */
#include "server/Allocation.h"

#include <algorithm>

namespace brimlet::server {

using protocol::kHostClientId;
using protocol::RelayFrame;
using Type = RelayFrame::Type;

void Allocation::ConnectHost(Peer& peer)
{
    _host = &peer;
    _host->Send(Encode(RelayFrame{Type::Welcome, kHostClientId}));
    // Guests already here are introduced to the new host, and get a Welcome with the same id as
    // before if they had one.
    for (const Guest& guest : _guests)
        Introduce(guest);
}

void Allocation::ConnectGuest(Peer& peer, const std::string& playerId)
{
    // Goes before the count, so that a player who connects again to a full allocation takes over
    // their own place.
    if (const auto earlier = std::ranges::find(_guests, playerId, &Guest::playerId); earlier != _guests.end())
        Dismiss(earlier, CloseCode::Replaced);
    if (std::ssize(_guests) == _maxGuests)
        return peer.Close(CloseCode::AllocationFull);

    // Ids count up from 1, since 0 is the host, and a guest who returns gets a new one.
    _guests.push_back({&peer, ++_lastGuestId, playerId});
    if (_host)
        Introduce(_guests.back());
}

void Allocation::RemoveGuest(const Peer& peer)
{
    if (const auto guest = std::ranges::find(_guests, &peer, &Guest::peer); guest != _guests.end())
        Remove(guest);
}

void Allocation::DismissGuest(const std::string& playerId, CloseCode code)
{
    if (const auto guest = std::ranges::find(_guests, playerId, &Guest::playerId); guest != _guests.end())
        Dismiss(guest, code);
}

void Allocation::DismissGuests(CloseCode code)
{
    // Each Dismiss erases the first guest, so begin() has to be taken afresh.
    while (!_guests.empty())
        Dismiss(_guests.begin(), code);
}

bool Allocation::Forward(const Peer& sender, const RelayFrame& frame)
{
    if (&sender == _host)
        return ForwardFromHost(frame);

    const auto guest = std::ranges::find(_guests, &sender, &Guest::peer);
    // A guest may send nothing but Data, and only to the host.
    if (!_host || guest == _guests.end() || frame.type != Type::Data || frame.client != kHostClientId)
        return false;
    _host->Send(Encode(RelayFrame{Type::Data, guest->id, frame.payload}));
    return true;
}

void Allocation::End()
{
    if (_host)
        _host->Close(CloseCode::HostLeft);
    for (const Guest& guest : _guests)
        guest.peer->Close(CloseCode::HostLeft);
}

bool Allocation::ForwardFromHost(const RelayFrame& frame)
{
    if (frame.type != Type::Data && frame.type != Type::Disconnect)
        return false;

    const auto guest = std::ranges::find(_guests, frame.client, &Guest::id);
    if (guest == _guests.end())
        return true; // it may have left while this frame was on its way

    if (frame.type == Type::Data)
        guest->peer->Send(Encode(RelayFrame{Type::Data, kHostClientId, frame.payload}));
    else
        Dismiss(guest, CloseCode::DisconnectedByHost);
    return true;
}

// Needs a host: callers check for one first.
void Allocation::Introduce(const Guest& guest)
{
    guest.peer->Send(Encode(RelayFrame{Type::Welcome, guest.id}));
    _host->Send(Encode(RelayFrame{Type::PeerJoined, guest.id, guest.playerId}));
}

void Allocation::Dismiss(Guests::iterator guest, CloseCode code)
{
    // Closing comes first, because Remove erases the entry that holds the peer.
    guest->peer->Close(code);
    Remove(guest);
}

void Allocation::Remove(Guests::iterator guest)
{
    if (_host)
        _host->Send(Encode(RelayFrame{Type::PeerLeft, guest->id}));
    _guests.erase(guest);
}

} // namespace brimlet::server
