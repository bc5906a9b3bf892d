/*
 * Moves and ends a lobby subscription, held as an id and a weak pointer to LobbySubscribers, so a
 * handle may outlive them.
 */
#include "platform/online/LobbyEvents.h"

#include "platform/online/LobbySubscribers.h"

#include <utility>

namespace brimlet::online {

LobbyEvents::LobbyEvents(LobbyEvents&& other) noexcept
    : _subscribers(std::exchange(other._subscribers, {})), _id(std::exchange(other._id, 0))
{}

LobbyEvents& LobbyEvents::operator=(LobbyEvents&& other) noexcept
{
    // Without this check, assigning a handle to itself would unsubscribe it.
    if (this != &other) {
        Unsubscribe();
        _subscribers = std::exchange(other._subscribers, {});
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

bool LobbyEvents::IsSubscribed() const
{
    const auto subscribers = _subscribers.lock();
    return subscribers && subscribers->Contains(_id);
}

void LobbyEvents::Unsubscribe()
{
    // Empties the pointer first, so a second call does nothing.
    if (const auto subscribers = std::exchange(_subscribers, {}).lock())
        subscribers->Remove(_id);
}

} // namespace brimlet::online
