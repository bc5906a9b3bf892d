/*
 * Turns what happens to a lobby into JSON messages and sends them over the players' services
 * sockets. The map holds one Peer pointer for each subscribed player and does not own it, so
 * Unsubscribe must come before the peer is destroyed. A message to a whole lobby is serialized
 * once and sent to each member in turn.
 */
#include "server/LobbyEvents.h"

#include "platform/protocol/Names.h"
#include "server/LobbyJson.h"

#include <boost/json/serialize.hpp>

namespace brimlet::server {
namespace {

std::string Event(const char* name, const char* key, const json::value& value)
{
    return json::serialize(json::object{{"event", name}, {key, value}});
}

} // namespace

Peer* LobbyEvents::SocketOf(const std::string& playerId) const
{
    const auto found = _sockets.find(playerId);
    return found == _sockets.end() ? nullptr : found->second;
}

void LobbyEvents::Subscribe(const std::string& playerId, Peer& peer)
{
    // Replaces an earlier socket without closing it; the Hub drops that one beforehand.
    _sockets[playerId] = &peer;
    peer.Send(Event(protocol::event::kWelcome, "playerId", json::string(playerId)));
}

void LobbyEvents::Unsubscribe(const std::string& playerId)
{
    _sockets.erase(playerId);
}

void LobbyEvents::OnChanged(const protocol::Lobby& lobby)
{
    // Members get the whole lobby, with its code and member-only data.
    TellMembers(lobby, Event(protocol::event::kLobbyChanged, "lobby", ToJson(lobby)));
}

void LobbyEvents::OnDeleted(const protocol::Lobby& lobby)
{
    TellMembers(lobby, Event(protocol::event::kLobbyDeleted, "lobbyId", json::string(lobby.id)));
}

void LobbyEvents::OnRemoved(const protocol::Lobby& lobby, const std::string& playerId)
{
    Tell(playerId, Event(protocol::event::kRemovedFromLobby, "lobbyId", json::string(lobby.id)));
}

void LobbyEvents::Tell(const std::string& playerId, const std::string& message) const
{
    // A player without a socket misses the message; nothing is kept for later.
    if (Peer* peer = SocketOf(playerId))
        peer->Send(message);
}

void LobbyEvents::TellMembers(const protocol::Lobby& lobby, const std::string& message) const
{
    for (const protocol::LobbyPlayer& player : lobby.players)
        Tell(player.id, message);
}

} // namespace brimlet::server
