// Hears what the members of a lobby have to be told.
#pragma once

#include "platform/protocol/Lobby.h"

namespace brimlet::server {

class LobbyObserver {
public:
    virtual void OnChanged(const protocol::Lobby& lobby) = 0;
    virtual void OnDeleted(const protocol::Lobby& lobby) = 0;
    virtual void OnRemoved(const protocol::Lobby& lobby, const std::string& playerId) = 0;

protected:
    ~LobbyObserver() = default;
};

} // namespace brimlet::server
