/*
 * Keeps one WebSocket to the services and matches answers to requests by id. Call first makes sure
 * of a connection through Connect, which starts Open; that signs in, dials and waits for the
 * server's welcome. From then on OnMessage settles waiting replies and passes on events, while
 * Ping and Hear watch that the line is alive. Every end of a connection goes through Drop, which
 * clears the state and then fails whoever still waits.
 */
#include "platform/online/ServicesSocket.h"

#include "platform/engine/Log.h"
#include "platform/online/Authentication.h"
#include "platform/online/HttpClient.h"
#include "platform/online/Outcome.h"
#include "platform/online/ServiceError.h"
#include "platform/protocol/CloseCode.h"
#include "platform/protocol/Limits.h"
#include "platform/protocol/Names.h"

#include <QJsonDocument>
#include <QNetworkRequest>
#include <QScopeGuard>

namespace brimlet::online {
namespace {

using protocol::Reason;

// Disconnecting comes first, since abort could otherwise signal the end and run OnEnded again.
// Deletion waits for the event loop because Drop may be running inside one of this socket's own
// signals.
void AbortLater(QWebSocket* socket)
{
    QObject::disconnect(socket, nullptr, socket, nullptr); // ours
    socket->abort();
    socket->deleteLater();
}

// Negative once the deadline has passed; Outcome treats that as a wait of zero.
Seconds Until(Seconds deadline)
{
    return deadline - Clock::Instance().Now(TimeBase::Real);
}

} // namespace

ServicesSocket::ServicesSocket(HttpClient& http, Authentication& auth)
    : _http(http), _auth(auth), _socket(nullptr, &AbortLater)
{}

ServicesSocket::~ServicesSocket()
{
    Close();
}

Task<void> ServicesSocket::Connect(Seconds timeout)
{
    if (_isReady)
        co_return;

    // Requests made while the socket opens wait for the same opening.
    if (!_opening || _opening->IsSettled()) {
        _opening = std::make_shared<Outcome<bool>>();
        // The opening runs as a routine of its own, so a caller that gives up or is stopped does
        // not end it for the others.
        _routines.Start(Open(_opening));
    }
    const auto opening = _opening;
    co_await opening->Within(timeout, QStringLiteral("the services socket"));
}

Task<QJsonObject> ServicesSocket::Call(const char* op, QJsonObject arguments)
{
    // One deadline covers connecting and answering: if the connection takes 3 s of the 10, the
    // answer has 7 left.
    const Seconds deadline = Clock::Instance().Now(TimeBase::Real) + kAnswerTimeout;
    co_await Connect(kAnswerTimeout);
    // The connection may drop between the welcome and the moment this task resumes, and then there
    // is no socket to send on.
    if (!_isReady)
        throw ServiceError(Reason::Unreachable, QStringLiteral("the connection to the services was lost"));

    const qint64 id = ++_lastId;
    arguments.insert("id", id);
    arguments.insert("op", op);
    const QByteArray text = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
    // Measured in UTF-8 bytes with id and op included, and before the reply is registered, so a
    // refusal leaves nothing to undo.
    if (static_cast<std::size_t>(text.size()) > protocol::kMaxRequestBytes)
        throw ServiceError(Reason::BadRequest, QStringLiteral("%1 is over the request limit").arg(QLatin1String(op)));

    const auto reply = std::make_shared<Outcome<QJsonObject>>();
    _replies.emplace(id, reply);
    // Covers a time-out or a stopped task; after an answer the entry is already gone and erasing
    // does nothing. An answer that comes too late finds no entry and is ignored.
    const auto forget = qScopeGuard([this, id] { _replies.erase(id); });
    _socket->sendTextMessage(QString::fromUtf8(text));
    const QJsonObject answer = co_await reply->Within(Until(deadline), QString::fromLatin1(op));

    // An error with reason 16004 and message "the lobby is full" is thrown as "LobbyFull (16004):
    // the lobby is full".
    if (answer.contains("error")) {
        const QJsonObject error = answer.value("error").toObject();
        throw ServiceError(static_cast<Reason>(error.value("reason").toInt()), error.value("message").toString());
    }
    co_return answer.value("result").toObject();
}

void ServicesSocket::Close()
{
    // Stopping an opening runs its scope guard, which fails those waiting in Connect. Drop then
    // fails the calls still waiting for answers.
    _routines.StopAll();
    Drop(QStringLiteral("the connection to the services was closed"));
}

Routine ServicesSocket::Open(std::shared_ptr<Outcome<bool>> attempt)
{
    // Does nothing once the attempt is settled. It matters when the routine is stopped midway, or
    // left by another exception: those awaiting the attempt would otherwise wait out their time.
    const auto settleAnyway = qScopeGuard([attempt] {
        attempt->Fail(std::make_exception_ptr(
            ServiceError(Reason::Unreachable, QStringLiteral("the connection to the services was called off"))));
    });

    try {
        co_await SignInAndDial();
        attempt->Succeed(true);
    } catch (const ServiceError& failure) {
        Drop(failure.Message());
        attempt->Fail(std::current_exception());
    }
}

// The deadline spans both rounds, and time spent getting a token shortens the dial after it: 4 s
// of signing in leave 6. A first refusal discards the token and tries again; a second one throws
// NotSignedIn.
Task<void> ServicesSocket::SignInAndDial()
{
    const Seconds deadline = Clock::Instance().Now(TimeBase::Real) + kAnswerTimeout;
    for (int attempt = 1;; ++attempt) {
        const QByteArray token = co_await _auth.Token();
        if (co_await Dial(token, Until(deadline)) == Welcome::Given)
            co_return;

        // The server has forgotten this player, most likely in a restart: sign in anew, once.
        _auth.Refuse(token);
        if (attempt == 2)
            throw ServiceError(Reason::NotSignedIn, QStringLiteral("the services refused a new sign-in"));
    }
}

Task<ServicesSocket::Welcome> ServicesSocket::Dial(QByteArray token, Seconds timeout)
{
    _http.CheckReady();
    // Clears the previous connection, including its welcome, so the new welcome has to be made
    // after this.
    Drop(QString());
    _socket.reset(new QWebSocket());
    _token = token;
    _welcome = std::make_shared<Outcome<Welcome>>();

    // The socket is also the context of these connections, which is what lets AbortLater cut
    // exactly them. They are made before open so that no early signal is missed.
    QWebSocket* socket = _socket.get();
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [this](const QString& text) { OnMessage(text); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket, [this] { Hear(); });
    QObject::connect(socket, &QWebSocket::pong, socket, [this] { Hear(); });
    QObject::connect(socket, &QWebSocket::disconnected, socket, [this] { OnEnded(); });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket,
                     [this] { OnEnded(); });

    QNetworkRequest request(_http.SocketUrl(protocol::path::kServices));
    request.setRawHeader("Authorization", "Bearer " + token);
    socket->open(request);

    const auto welcome = _welcome;
    co_return co_await welcome->Within(timeout, QStringLiteral("the services socket"));
}

void ServicesSocket::OnMessage(const QString& text)
{
    // Even a message that cannot be read proves that the server is there.
    Hear();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        Log::Warning(QStringLiteral("[Online] The services sent a message that is not a JSON object"));
        return;
    }

    const QJsonObject message = document.object();
    const QString event = message.value("event").toString();
    if (event == protocol::event::kWelcome) {
        if (_welcome && !_isReady) {
            // Set before the welcome is settled, since tasks woken by it check this flag. A second
            // welcome on the same connection is ignored.
            _isReady = true;
            Ping();
            const auto welcome = _welcome;
            welcome->Succeed(Welcome::Given);
        }
    } else if (!event.isEmpty()) {
        if (_onEvent)
            _onEvent(message);
    } else if (const auto found = _replies.find(message.value("id").toInteger(-1)); found != _replies.end()) {
        const auto reply = found->second;
        // Removed before settling, because woken code may change the map and make the iterator
        // invalid.
        _replies.erase(found);
        reply->Succeed(message);
    }
}

// Runs at most once for a socket, even if it signals both an error and a disconnection, because
// Drop cuts its signals. Code and reason are read first, while the socket is still there.
void ServicesSocket::OnEnded()
{
    const auto code = static_cast<protocol::CloseCode>(_socket->closeCode());
    const QString why = _socket->closeReason().isEmpty() ? _socket->errorString() : _socket->closeReason();

    if (code == protocol::CloseCode::NotSignedIn) {
        if (!_isReady && _welcome) {
            // Taken out before Drop, which would otherwise fail it as Unreachable. Refused instead
            // tells SignInAndDial to try a new sign-in.
            const auto welcome = std::exchange(_welcome, {});
            Drop(QString());
            welcome->Succeed(Welcome::Refused);
            return;
        }
        // The connection had been welcomed, so no dial is waiting to react. Refusing the token
        // here makes the next opening sign in anew.
        _auth.Refuse(_token);
    }
    if (_isReady)
        Log::Info(QStringLiteral("[Online] The services connection ended (%1): %2").arg(int(code)).arg(why));
    Drop(QStringLiteral("the connection to the services ended: %1").arg(why));
}

void ServicesSocket::Hear()
{
    if (!_socket)
        return;
    // Each sign of life starts the limit afresh. Before the first one no alarm is set, and the
    // time-out in Dial limits the wait.
    _silence = Clock::Instance().After(protocol::kSilenceLimit, TimeBase::Real, [this] {
        Log::Info(QStringLiteral("[Online] The services connection fell silent"));
        Drop(QStringLiteral("the services fell silent"));
    });
}

// Sets itself again after each ping until Drop cancels it. The pongs reach Hear, so a connection
// without other traffic still shows signs of life.
void ServicesSocket::Ping()
{
    _nextPing = Clock::Instance().After(protocol::kPingInterval, TimeBase::Real, [this] {
        if (_socket)
            _socket->ping();
        Ping();
    });
}

void ServicesSocket::Drop(const QString& why)
{
    // Everything is reset before anyone is woken, since whoever is woken may open the socket again.
    _socket.reset();
    _isReady = false;
    _nextPing.Cancel();
    _silence.Cancel();
    const auto welcome = std::exchange(_welcome, {});
    // Moved into a local map, since each woken Call erases its own entry from _replies and may add
    // new ones while the loop below runs.
    const auto replies = std::exchange(_replies, {});

    const auto failure = std::make_exception_ptr(ServiceError(Reason::Unreachable, why));
    if (welcome)
        welcome->Fail(failure);
    for (const auto& [id, reply] : replies)
        reply->Fail(failure);
}

} // namespace brimlet::online
