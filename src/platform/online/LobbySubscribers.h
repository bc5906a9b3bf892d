// Who listens to which lobby. Shared with the subscriptions, which may outlive the lobby service.

#pragma once

#include "platform/online/LobbyEvents.h"

#include <map>
#include <string>
#include <vector>

namespace brimlet::online {

class LobbySubscribers {
public:
    struct Subscriber {
        std::string lobbyId;
        LobbyEventCallbacks callbacks;
    };

    int Add(Subscriber subscriber)
    {
        _subscribers.emplace(++_lastId, std::move(subscriber));
        return _lastId;
    }

    void Remove(int id) { _subscribers.erase(id); }
    bool Contains(int id) const { return _subscribers.contains(id); }

    /// Calls `call` with the callbacks of each subscriber to the lobby. One that unsubscribes a later one spares it.
    template <class Call>
    void Tell(const std::string& lobbyId, Call call)
    {
        std::vector<int> listening;
        for (const auto& [id, subscriber] : _subscribers) {
            if (subscriber.lobbyId == lobbyId)
                listening.push_back(id);
        }
        for (const int id : listening) {
            if (const auto found = _subscribers.find(id); found != _subscribers.end()) {
                const LobbyEventCallbacks callbacks = found->second.callbacks;
                call(callbacks);
            }
        }
    }

private:
    std::map<int, Subscriber> _subscribers;
    int _lastId = 0;
};

} // namespace brimlet::online
