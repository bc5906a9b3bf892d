// The plain HTTP requests: version, sign-in, usage events and bug reports. A request is judged by its head, so that
// the body of one that will be refused is never stored.
#pragma once

#include "server/Quota.h"
#include "server/Refusal.h"
#include "server/SignInService.h"
#include "server/storage/Store.h"

#include <functional>

namespace brimlet::server {

struct HttpHead {
    std::string method;
    std::string path;
    std::string token;
    std::string address;
};

struct HttpReply {
    unsigned status;
    std::string body;
};

HttpReply ToReply(const Refusal& refusal);

// The path of a request's target, without its query.
std::string_view PathOf(std::string_view target);

class HttpApi {
public:
    struct Admitted {
        std::size_t maxBodyBytes;
        std::function<HttpReply(std::string_view body)> answer;
    };

    HttpApi(SignInService& signIns, Store& store, std::string latestVersion);

    // Throws a Refusal.
    Admitted Admit(const HttpHead& head, Time now);

    void Sweep(Time now);

private:
    Admitted Route(const HttpHead& head, Time now);
    Caller Authenticate(const HttpHead& head, Time now);

    SignInService& _signIns;
    Store& _store;
    std::string _latestVersion;
    Quota _events{policy::kEventsPerPlayer, policy::kEventsPerAddress};
    Quota _reports{policy::kReportsPerPlayer, policy::kReportsPerAddress};
};

} // namespace brimlet::server
