// Anonymous players and the secret tokens that prove who they are. They are kept in memory only.
#pragma once

#include "server/Policy.h"
#include "server/RateLimiter.h"

#include <string>
#include <unordered_map>

namespace brimlet::server {

struct SignIn {
    std::string playerId;
    std::string address;
    Time lastUsed;
};

struct Credentials {
    std::string playerId;
    std::string token;
};

class SignInService {
public:
    // Refuses with TooManyRequests, or with ServerFull when the address holds as many sign-ins as it may.
    Credentials Admit(const std::string& address, Time now);

    // Null for an unknown token. The sign-in stays where it is for as long as its `lastUsed` is kept recent.
    SignIn* Authenticate(const std::string& token, Time now);

    void Sweep(Time now);

private:
    std::unordered_map<std::string, SignIn> _byToken;
    std::unordered_map<std::string, std::size_t> _countByAddress; // so that one address fills only its own share
    RateLimiter _admissions{policy::kSignInsPerAddress};
    Time _nextSweep;
};

} // namespace brimlet::server
