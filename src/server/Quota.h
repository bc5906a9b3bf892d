// A tight limit for each player within a wide one for its address: one player cannot use up what its classmates share,
// and signing in anew does not escape the limit.
#pragma once

#include "server/Caller.h"
#include "server/RateLimiter.h"

namespace brimlet::server {

class Quota {
public:
    Quota(Rate perPlayer, Rate perAddress) : _players(perPlayer), _addresses(perAddress) {}

    void Check(const Caller& caller) const
    {
        _players.Check(caller.playerId, caller.now);
        _addresses.Check(caller.address, caller.now);
    }

    bool Holds(const Caller& caller) const
    {
        return _players.Holds(caller.playerId, caller.now) && _addresses.Holds(caller.address, caller.now);
    }

    void Spend(const Caller& caller)
    {
        Check(caller);
        _players.Spend(caller.playerId, caller.now);
        _addresses.Spend(caller.address, caller.now);
    }

    void Charge(const Caller& caller, std::int64_t tokens)
    {
        _players.Charge(caller.playerId, caller.now, tokens);
        _addresses.Charge(caller.address, caller.now, tokens);
    }

    void Sweep(Time now)
    {
        _players.Sweep(now);
        _addresses.Sweep(now);
    }

private:
    RateLimiter _players;
    RateLimiter _addresses;
};

} // namespace brimlet::server
