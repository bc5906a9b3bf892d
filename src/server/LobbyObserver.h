// Hears what happens to a lobby's members, so that they are told and that the relay admits only them.
#pragma once

#include "platform/protocol/Lobby.h"

namespace brimlet::server {

class LobbyObserver {
public:
    virtual void OnChanged(const protocol::Lobby& lobby) = 0;
    virtual void OnDeleted(const protocol::Lobby& lobby) = 0;
    virtual void OnRemoved(const protocol::Lobby& lobby, const std::string& playerId) = 0;
    // The member is about to leave; the lobby is still as it was, host included.
    virtual void OnLeaving(const protocol::Lobby& lobby, const std::string& playerId) = 0;

protected:
    ~LobbyObserver() = default;
};

} // namespace brimlet::server
