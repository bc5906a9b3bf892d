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
    if (_byToken.size() >= policy::kMaxSignIns)
        throw Refusal(Reason::ServerFull, "the server is full");
    _admissions.Spend(address, now);

    Credentials credentials{.playerId = RandomId(), .token = RandomId()};
    _byToken[credentials.token] = {credentials.playerId, now};
    return credentials;
}

SignIn* SignInService::Authenticate(const std::string& token, Time now)
{
    const auto found = _byToken.find(token);
    if (found == _byToken.end())
        return nullptr;
    found->second.lastUsed = now;
    return &found->second;
}

void SignInService::Sweep(Time now)
{
    if (now < _nextSweep)
        return;
    _nextSweep = now + kSweepInterval;
    std::erase_if(_byToken,
                  [now](const auto& entry) { return now - entry.second.lastUsed >= protocol::kUnusedSignInLimit; });
    _admissions.Sweep(now);
}

} // namespace brimlet::server
