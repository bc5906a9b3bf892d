// Knows each player's services socket, and tells the members of a lobby what happens to it.
#pragma once

#include "platform/protocol/Lobby.h"
#include "server/Peer.h"

#include <unordered_map>

namespace brimlet::server {

class LobbyEvents {
public:
    // Null when the player has no services socket.
    Peer* SocketOf(const std::string& playerId) const;

    void Subscribe(const std::string& playerId, Peer& peer);
    void Unsubscribe(const std::string& playerId);

    void OnChanged(const protocol::Lobby& lobby);
    void OnDeleted(const protocol::Lobby& lobby);
    void OnRemoved(const protocol::Lobby& lobby, const std::string& playerId);

private:
    void Tell(const std::string& playerId, const std::string& message) const;
    void TellMembers(const protocol::Lobby& lobby, const std::string& message) const;

    std::unordered_map<std::string, Peer*> _sockets;
};

} // namespace brimlet::server
