/*
 * Turns usage events into compact JSON bodies and posts them one after the other. RecordEvent
 * checks consent, has Encode build the body, queues it in _waiting and starts SendWaiting unless
 * that routine is already running. _isSending is what keeps a single routine draining the queue,
 * so the order of recording holds. SetConsent(false) empties the queue and stops the routine.
 */
#include "platform/online/Analytics.h"

#include "platform/engine/Log.h"
#include "platform/online/HttpClient.h"
#include "platform/online/ServiceError.h"
#include "platform/protocol/Limits.h"
#include "platform/protocol/Names.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <optional>

namespace brimlet::online {
namespace {

// Enough for a burst of events while the server is away for a moment; the server takes no more than this at once.
constexpr std::size_t kMaxWaiting = 30;

bool IsName(const QString& name)
{
    const auto bytes = static_cast<std::size_t>(name.toUtf8().size());
    return bytes >= 1 && bytes <= protocol::kMaxNameBytes;
}

std::optional<QByteArray> Encode(const QString& name, const UsageParameters& parameters)
{
    // Exactly kMaxEntries parameters still pass. One bad key or text rejects the whole event
    // instead of sending it in part.
    if (!IsName(name) || parameters.size() > protocol::kMaxEntries)
        return std::nullopt;

    QJsonObject values;
    for (const auto& [key, value] : parameters) {
        if (!IsName(key))
            return std::nullopt;
        if (const auto* text = std::get_if<QString>(&value);
            text && static_cast<std::size_t>(text->toUtf8().size()) > protocol::kMaxValueBytes)
            return std::nullopt;
        values.insert(key, std::visit([](const auto& v) { return QJsonValue(v); }, value));
    }

    QJsonObject event{{"name", name}};
    if (!values.isEmpty())
        event.insert("parameters", values);
    // The limit is on the encoded body, which can be longer than the checked texts: a quote, for
    // example, takes two bytes once escaped.
    QByteArray body = QJsonDocument(event).toJson(QJsonDocument::Compact);
    if (static_cast<std::size_t>(body.size()) > protocol::kMaxUsageEventBytes)
        return std::nullopt;
    return body;
}

} // namespace

Analytics::Analytics(HttpClient& http, Authentication& auth) : _http(http), _auth(auth) {}

Analytics::~Analytics() = default;

void Analytics::SetConsent(bool analyticsGranted)
{
    _isGranted = analyticsGranted;
    if (!_isGranted) {
        _waiting.clear();
        _routines.StopAll();
    }
}

void Analytics::RecordEvent(QString name, UsageParameters parameters)
{
    if (!_isGranted)
        return;

    std::optional<QByteArray> body = Encode(name, parameters);
    if (!body) {
        Log::Warning(QStringLiteral("[Online] The usage event %1 is over the limits and was dropped").arg(name));
        return;
    }
    // The newcomer is dropped and the older events stay. The event being posted has already left
    // the queue, so 31 can be held at once: 30 waiting and one on its way.
    if (_waiting.size() >= kMaxWaiting) {
        Log::Info(QStringLiteral("[Online] Too many usage events wait to be sent; %1 was dropped").arg(name));
        return;
    }

    _waiting.push_back(*std::move(body));
    if (!_isSending)
        _routines.Start(SendWaiting());
}

Routine Analytics::SendWaiting()
{
    _isSending = true;
    // Also runs when the routine is destroyed while it waits for an answer. Without it _isSending
    // would stay true and no later event would start the sending.
    const auto done = qScopeGuard([this] { _isSending = false; });

    while (!_waiting.empty()) {
        // Taken out of the queue before the wait, because SetConsent can clear _waiting and
        // RecordEvent can add to it meanwhile.
        const QByteArray body = std::move(_waiting.front());
        _waiting.pop_front();
        try {
            co_await _http.PostSignedIn(_auth, protocol::path::kUsageEvents, body);
        } catch (const ServiceError& failure) {
            Log::Info(QStringLiteral("[Online] A usage event was not sent: %1").arg(failure.what()));
        }
    }
}

} // namespace brimlet::online
