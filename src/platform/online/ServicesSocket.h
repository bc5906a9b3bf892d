// The services WebSocket: requests with ids and their replies, the events in between, and the pings that keep it. It
// opens on the first request, is ready once the welcome has come, and opens again on the request after it was lost.
// When it is lost, every request still waiting fails at once.

#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/RoutineScope.h"
#include "platform/engine/Task.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QWebSocket>

#include <functional>
#include <map>
#include <memory>

namespace brimlet::online {

class Authentication;
class HttpClient;
template <class T>
class Outcome;

class ServicesSocket {
public:
    using EventHandler = std::function<void(const QJsonObject& event)>;

    ServicesSocket(HttpClient& http, Authentication& auth);
    ServicesSocket(const ServicesSocket&) = delete;
    ServicesSocket& operator=(const ServicesSocket&) = delete;
    ~ServicesSocket();

    void SetEventHandler(EventHandler handler) { _onEvent = std::move(handler); }

    /// Ready to send, connecting first if need be. Throws a ServiceError.
    Task<void> Connect(Seconds timeout);

    /// The `result` of the reply, or its `error` thrown as a ServiceError.
    Task<QJsonObject> Call(const char* op, QJsonObject arguments);

    /// The token with which the open socket signed in: its player owns what it makes.
    const QByteArray& Token() const { return _token; }

    /// Lets the socket go, as when the server moves elsewhere.
    void Close();

private:
    enum class Welcome { Given, Refused };

    Routine Open(std::shared_ptr<Outcome<bool>> attempt);
    Task<void> SignInAndDial();
    Task<Welcome> Dial(QByteArray token, Seconds timeout);
    void OnMessage(const QString& text);
    void OnEnded();
    void Hear();
    void Ping();
    void Drop(const QString& why);

    HttpClient& _http;
    Authentication& _auth;
    EventHandler _onEvent;

    std::unique_ptr<QWebSocket, void (*)(QWebSocket*)> _socket;
    QByteArray _token;
    bool _isReady = false;
    std::shared_ptr<Outcome<Welcome>> _welcome;
    std::shared_ptr<Outcome<bool>> _opening;
    std::map<qint64, std::shared_ptr<Outcome<QJsonObject>>> _replies;
    qint64 _lastId = 0;
    Alarm _nextPing;
    Alarm _silence;
    RoutineScope _routines;
};

} // namespace brimlet::online
