// A subscription to what happens to one lobby: it changed, it was deleted, or its host removed this player. The
// callbacks run on the main thread, each event before the reply to the request that caused it. The subscription ends
// when unsubscribed or destroyed.

#pragma once

#include "platform/protocol/Lobby.h"

#include <functional>
#include <memory>
#include <string>

namespace brimlet::online {

class LobbySubscribers;

struct LobbyEventCallbacks {
    std::function<void(const protocol::Lobby& lobby)> lobbyChanged;
    std::function<void()> lobbyDeleted;
    std::function<void()> kickedFromLobby;
};

class LobbyEvents {
public:
    LobbyEvents() = default;
    LobbyEvents(LobbyEvents&& other) noexcept;
    LobbyEvents& operator=(LobbyEvents&& other) noexcept;
    ~LobbyEvents() { Unsubscribe(); }

    bool IsSubscribed() const;
    void Unsubscribe();

private:
    friend class LobbyService;

    LobbyEvents(std::weak_ptr<LobbySubscribers> subscribers, int id) : _subscribers(std::move(subscribers)), _id(id) {}

    std::weak_ptr<LobbySubscribers> _subscribers;
    int _id = 0;
};

} // namespace brimlet::online
