// The player's anonymous identity on the server. Its token is a secret: it stays in memory, and is never logged or
// shown. When the server forgets the token (it restarted, or the token lay unused for an hour), the next call that
// needs it signs in anew, so that no caller has to know; the player id then changes.

#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/engine/Task.h"

#include <QByteArray>

#include <memory>
#include <string>

namespace brimlet::online {

class HttpClient;
class ServicesSocket;
template <class T>
class Outcome;

class Authentication {
public:
    explicit Authentication(HttpClient& http);
    Authentication(const Authentication&) = delete;
    Authentication& operator=(const Authentication&) = delete;
    ~Authentication();

    /// Makes a new anonymous player, unless one is signed in already. Fails with a ServiceError.
    Task<void> SignInAnonymously();

    /// True from the first successful sign-in on, also while a forgotten token waits to be renewed.
    bool IsSignedIn() const { return !_playerId.empty(); }

    /// Empty before the first sign-in.
    const std::string& PlayerId() const { return _playerId; }

private:
    friend class HttpClient;
    friend class ServicesSocket;
    friend class OnlineServices;

    /// A token that the server has not yet refused, signing in first when there is none.
    Task<QByteArray> Token();

    /// The server refused this token, so the next Token() signs in anew.
    void Refuse(const QByteArray& token);

    /// Another server: its players are not ours.
    void Forget();

    Routine SignIn(std::shared_ptr<Outcome<QByteArray>> attempt);

    HttpClient& _http;
    std::string _playerId;
    QByteArray _token;
    std::shared_ptr<Outcome<QByteArray>> _attempt;
    RoutineScope _routines;
};

} // namespace brimlet::online
