// Anonymous players and the secret tokens that prove who they are. They are kept in memory only.
#pragma once

#include "server/Policy.h"
#include "server/RateLimiter.h"

#include <string>
#include <unordered_map>

namespace brimlet::server {

struct SignIn {
    std::string playerId;
    Time lastUsed;
};

struct Credentials {
    std::string playerId;
    std::string token;
};

class SignInService {
public:
    Credentials Admit(const std::string& address, Time now);

    // Null for an unknown token. The sign-in stays where it is for as long as its `lastUsed` is kept recent.
    SignIn* Authenticate(const std::string& token, Time now);

    void Sweep(Time now);

private:
    std::unordered_map<std::string, SignIn> _byToken;
    RateLimiter _admissions{policy::kSignInsPerAddress};
    Time _nextSweep;
};

} // namespace brimlet::server
