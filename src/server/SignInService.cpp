/*
 * Issues tokens, resolves them to sign-ins and drops those left unused. The count for each address
 * must match its entries in _byToken, because Admit judges by it whether the address is full; so
 * Admit and Sweep change both together.
 */
#include "server/SignInService.h"

#include "server/Refusal.h"
#include "server/Secrets.h"

namespace brimlet::server {
namespace {

// Sign-ins are many and last long, so most sweeps pass them by.
constexpr std::chrono::minutes kSweepInterval{1};

} // namespace

Credentials SignInService::Admit(const std::string& address, Time now)
{
    if (const auto found = _countByAddress.find(address);
        found != _countByAddress.end() && found->second >= policy::kMaxSignInsPerAddress)
        throw Refusal(Reason::ServerFull, "this address holds as many sign-ins as it may");
    // Comes after the test for a full address, which therefore costs no token, and before anything
    // is stored, since it may throw.
    _admissions.Spend(address, now);

    Credentials credentials{.playerId = RandomId(), .token = RandomId()};
    _byToken[credentials.token] = {credentials.playerId, address, now};
    ++_countByAddress[address];
    return credentials;
}

SignIn* SignInService::Authenticate(const std::string& token, Time now)
{
    const auto found = _byToken.find(token);
    if (found == _byToken.end())
        return nullptr;
    // Age is not tested here: a sign-in past its limit is renewed if no sweep has removed it yet.
    found->second.lastUsed = now;
    return &found->second;
}

void SignInService::Sweep(Time now)
{
    if (now < _nextSweep)
        return;
    _nextSweep = now + kSweepInterval;
    std::erase_if(_byToken, [&](const auto& entry) {
        const SignIn& signIn = entry.second;
        if (now - signIn.lastUsed < protocol::kUnusedSignInLimit)
            return false;
        // Admit has counted every stored sign-in, so the address is found. Erasing it at zero
        // keeps departed addresses from piling up.
        if (const auto found = _countByAddress.find(signIn.address); --found->second == 0)
            _countByAddress.erase(found);
        return true;
    });
    _admissions.Sweep(now);
}

} // namespace brimlet::server
