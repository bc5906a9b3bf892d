/*
 * Gets a token by an anonymous sign-in and keeps it until it is refused or forgotten. Token()
 * answers from _token, or else waits on _attempt, the Outcome that a SignIn routine settles.
 * Refuse clears the token alone, so the next Token() starts a new attempt, while Forget drops the
 * whole identity.
 */
#include "platform/online/Authentication.h"

#include "platform/engine/Log.h"
#include "platform/online/HttpClient.h"
#include "platform/online/Outcome.h"
#include "platform/protocol/Names.h"

#include <QScopeGuard>

namespace brimlet::online {

Authentication::Authentication(HttpClient& http) : _http(http) {}

Authentication::~Authentication() = default;

Task<void> Authentication::SignInAnonymously()
{
    co_await Token();
}

Task<QByteArray> Authentication::Token()
{
    if (!_token.isEmpty())
        co_return _token;

    // Whoever asks while a sign-in is under way shares it, so that there is one player.
    if (!_attempt || _attempt->IsSettled()) {
        _attempt = std::make_shared<Outcome<QByteArray>>();
        _routines.Start(SignIn(_attempt));
    }
    // The copy keeps the Outcome alive during the wait, since Forget or a later Token() may let go
    // of _attempt.
    const auto attempt = _attempt;
    co_return co_await attempt->Within(kAnswerTimeout, QStringLiteral("the sign-in"));
}

Routine Authentication::SignIn(std::shared_ptr<Outcome<QByteArray>> attempt)
{
    // Covers a routine stopped midway, so that its waiters fail instead of waiting on. It runs
    // after a normal end too, which counts on Outcome keeping its first result.
    const auto settleAnyway = qScopeGuard([attempt] {
        attempt->Fail(std::make_exception_ptr(
            ServiceError(protocol::Reason::Unreachable, QStringLiteral("the sign-in was called off"))));
    });

    try {
        const QJsonObject answer = co_await _http.Post(protocol::path::kSignIn, {});
        const QString playerId = answer.value("playerId").toString();
        const QByteArray token = answer.value("token").toString().toUtf8();
        // A field that is missing or not a string reads as empty and lands here as well.
        if (playerId.isEmpty() || token.isEmpty())
            throw ServiceError(protocol::Reason::Unreachable, QStringLiteral("the sign-in gave no player"));

        if (!_playerId.empty())
            Log::Info(QStringLiteral("[Online] Signed in anew, as another player"));
        _playerId = playerId.toStdString();
        _token = token;
        attempt->Succeed(token);
    } catch (const ServiceError&) {
        attempt->Fail(std::current_exception());
    }
}

void Authentication::Refuse(const QByteArray& token)
{
    // A late refusal must not cost a newer token: if two calls used A and the first refusal
    // already led to B, the second refusal of A leaves B alone.
    if (token == _token)
        _token.clear();
}

void Authentication::Forget()
{
    // Stopped first, so that a sign-in under way cannot store a player of the old server after the
    // fields are cleared.
    _routines.StopAll();
    _attempt.reset();
    _token.clear();
    _playerId.clear();
}

} // namespace brimlet::online
