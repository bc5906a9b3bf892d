// Allows a burst and then a steady rate. Its whole state is the moment at which it will be full again.
#pragma once

#include "server/Time.h"

#include <algorithm>
#include <cstdint>

namespace brimlet::server {

struct Rate {
    std::int64_t burst;
    Clock::duration refillOne;
};

class TokenBucket {
public:
    bool Holds(Rate rate, Time now, std::int64_t tokens = 1) const
    {
        return std::max(_fullAt, now) - now <= (rate.burst - tokens) * rate.refillOne;
    }

    void Take(Rate rate, Time now, std::int64_t tokens = 1)
    {
        _fullAt = std::max(_fullAt, now) + tokens * rate.refillOne;
    }

    bool IsFull(Time now) const { return _fullAt <= now; }

private:
    Time _fullAt;
};

} // namespace brimlet::server
