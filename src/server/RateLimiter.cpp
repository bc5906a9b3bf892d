/*
 * Treats a key without a bucket as one with a full bucket, which is why Sweep can drop the full
 * ones without changing any answer.
 */
#include "server/RateLimiter.h"

#include "server/Refusal.h"

namespace brimlet::server {

void RateLimiter::Check(const std::string& key, Time now) const
{
    if (!Holds(key, now))
        throw Refusal(Reason::TooManyRequests, "too many requests");
}

bool RateLimiter::Holds(const std::string& key, Time now) const
{
    const auto found = _buckets.find(key);
    return found == _buckets.end() || found->second.Holds(_rate, now);
}

void RateLimiter::Spend(const std::string& key, Time now)
{
    // Checked first, so that a refused call neither creates a bucket nor takes a token.
    Check(key, now);
    _buckets[key].Take(_rate, now);
}

void RateLimiter::Charge(const std::string& key, Time now, std::int64_t tokens)
{
    _buckets[key].Take(_rate, now, tokens);
}

void RateLimiter::Sweep(Time now)
{
    std::erase_if(_buckets, [now](const auto& entry) { return entry.second.IsFull(now); });
}

} // namespace brimlet::server
