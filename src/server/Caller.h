// Who is asking, from where and when.
#pragma once

#include "server/Time.h"

#include <string>

namespace brimlet::server {

struct Caller {
    std::string playerId;
    std::string address;
    Time now;
};

} // namespace brimlet::server
