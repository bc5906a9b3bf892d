/*
 * A player has a count while a socket is open, and a departure time from the last close until it
 * returns or is reported. Each close must follow its own open, since at() throws for an uncounted
 * player.
 */
#include "server/Presence.h"

#include "platform/protocol/Limits.h"

namespace brimlet::server {

void Presence::SocketOpened(const std::string& playerId)
{
    ++_sockets[playerId];
    _goneSince.erase(playerId);
}

void Presence::SocketClosed(const std::string& playerId, Time now)
{
    if (--_sockets.at(playerId) > 0)
        return;
    _sockets.erase(playerId);
    _goneSince[playerId] = now;
}

std::vector<std::string> Presence::TakeAbsentees(Time now)
{
    std::vector<std::string> absentees;
    for (const auto& [playerId, since] : _goneSince)
        if (now - since >= protocol::kAbsenceLimit)
            absentees.push_back(playerId);
    // Erased in a second pass, because erasing inside the loop above would invalidate its
    // iterator.
    for (const std::string& playerId : absentees)
        _goneSince.erase(playerId);
    return absentees;
}

} // namespace brimlet::server
