// One token bucket for each player or address, kept only while it is not full.
#pragma once

#include "server/TokenBucket.h"

#include <string>
#include <unordered_map>

namespace brimlet::server {

class RateLimiter {
public:
    explicit RateLimiter(Rate rate) : _rate(rate) {}

    // Both refuse with TooManyRequests when the key has no token left.
    void Check(const std::string& key, Time now) const;
    bool Holds(const std::string& key, Time now) const;
    void Spend(const std::string& key, Time now);
    // Takes them even when that leaves the key in debt, to be paid off before it is allowed anything again.
    void Charge(const std::string& key, Time now, std::int64_t tokens);

    void Sweep(Time now);

private:
    Rate _rate;
    std::unordered_map<std::string, TokenBucket> _buckets;
};

} // namespace brimlet::server
