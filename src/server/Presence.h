// Counts each player's sockets, and tells who has been without one for too long.
#pragma once

#include "server/Time.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace brimlet::server {

class Presence {
public:
    void SocketOpened(const std::string& playerId);
    void SocketClosed(const std::string& playerId, Time now);

    // Names each absent player once.
    std::vector<std::string> TakeAbsentees(Time now);

private:
    std::unordered_map<std::string, int> _sockets;
    std::unordered_map<std::string, Time> _goneSince;
};

} // namespace brimlet::server
