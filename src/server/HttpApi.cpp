/*
 * Requests are answered in two steps. Admit judges the head and returns a body limit with a
 * closure, and the closure does the work once the body has arrived. A refusal in the first step
 * leaves as an exception, one in the second becomes a reply, and both are noted in the attack log.
 * Usage events and bug reports follow one pattern: authenticate and check the quota by the head,
 * then spend and store with the body.
 */
#include "server/HttpApi.h"

#include "platform/protocol/Names.h"
#include "server/AttackLog.h"
#include "server/Fields.h"

#include <boost/json/serialize.hpp>

#include <iostream>

namespace brimlet::server {
namespace {

namespace path = protocol::path;

constexpr std::size_t kMaxIgnoredBodyBytes = 1 * protocol::kKiB;
// A Reason is an HTTP status plus this base, so a reason numbered 16404 is answered with status
// 404.
constexpr unsigned kReasonBase = 16000;

HttpApi::Admitted AnswerWith(std::size_t maxBodyBytes, Time now,
                             std::function<json::object(std::string_view body)> work)
{
    // The closure outlives this call, so it owns the work and a copy of the time. That time is
    // when the head was judged, not when the body came.
    const auto answer = [work = std::move(work), now](std::string_view body) {
        try {
            return HttpReply{200, json::serialize(work(body))};
        } catch (const Refusal& refusal) {
            Attacks().Note(refusal.reason, now);
            return ToReply(refusal);
        } catch (const DatabaseError& error) {
            // The database's own words go to the error stream; the client gets only a general
            // reason. Unlike a refusal, this is not noted as an attack.
            std::cerr << "cannot store: " << error.what() << '\n';
            return ToReply(Refusal(Reason::ServerFault, "it could not be stored"));
        }
    };
    return {maxBodyBytes, answer};
}

} // namespace

HttpReply ToReply(const Refusal& refusal)
{
    return {static_cast<unsigned>(refusal.reason) - kReasonBase,
            json::serialize(json::object{{"error", ToJson(refusal)}})};
}

std::string_view PathOf(std::string_view target)
{
    // Without a '?', find returns npos and substr keeps the whole target; "/a?b=1" gives "/a". The
    // result points into the target, which must outlive it.
    return target.substr(0, target.find('?'));
}

HttpApi::HttpApi(SignInService& signIns, Store& store, std::string latestVersion)
    : _signIns(signIns), _store(store), _latestVersion(std::move(latestVersion))
{}

HttpApi::Admitted HttpApi::Admit(const HttpHead& head, Time now)
try {
    return Route(head, now);
} catch (const Refusal& refusal) {
    Attacks().Note(refusal.reason, now);
    // There is nothing admitted to return, so the caller still needs the refusal to make a reply
    // from it.
    throw;
}

HttpApi::Admitted HttpApi::Route(const HttpHead& head, Time now)
{
    const auto is = [&](std::string_view method, std::string_view path) {
        // The comparison is exact, so a path that still carries its query matches no route.
        return head.method == method && head.path == path;
    };

    if (is("GET", path::kVersion))
        return AnswerWith(kMaxIgnoredBodyBytes, now, [this](auto) {
            return json::object{{"version", _latestVersion}};
        });

    // What is refused for its body changes nothing, so allowances are spent only once a body of the right size is in.
    if (is("POST", path::kSignIn)) {
        // The address is copied because the head may be gone when the closure runs.
        return AnswerWith(kMaxIgnoredBodyBytes, now, [this, address = head.address, now](auto) {
            const Credentials credentials = _signIns.Admit(address, now);
            return json::object{{"playerId", credentials.playerId}, {"token", credentials.token}};
        });
    }

    if (is("POST", path::kUsageEvents)) {
        const Caller caller = Authenticate(head, now);
        _events.Check(caller);
        return AnswerWith(protocol::kMaxUsageEventBytes, now, [this, caller](std::string_view body) {
            // Spent before the parsing, so a body that cannot be parsed still costs its sender
            // allowance.
            _events.Spend(caller);
            _store.Add(caller.playerId, caller.address, ParseUsageEvent(body));
            return json::object{};
        });
    }

    if (is("POST", path::kBugReports)) {
        const Caller caller = Authenticate(head, now);
        _reports.Check(caller);
        return AnswerWith(protocol::kMaxReportBytes, now, [this, caller](std::string_view body) {
            _reports.Spend(caller);
            _store.Add(caller.playerId, caller.address, ParseBugReport(body));
            return json::object{};
        });
    }

    throw Refusal(Reason::UnknownRequest, "no such method and path");
}

void HttpApi::Sweep(Time now)
{
    // The sign-ins are shared with the Hub, whose own sweep expires them.
    _events.Sweep(now);
    _reports.Sweep(now);
}

Caller HttpApi::Authenticate(const HttpHead& head, Time now)
{
    const SignIn* signIn = _signIns.Authenticate(head.token, now);
    if (!signIn)
        throw Refusal(Reason::NotSignedIn, "sign in first");
    return {signIn->playerId, head.address, now};
}

} // namespace brimlet::server
