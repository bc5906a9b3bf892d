/*
 * Posts JSON to the configured server and turns what comes back into a JSON object or a
 * ServiceError. Post and PostSignedIn both go through Send, which reports its failures inside an
 * Answer, and Answer::Take throws them at the end. PostSignedIn gets its token from Authentication
 * and looks at the failure first, so that it can renew a refused token. CheckReady runs before
 * each request, so nothing is sent before SetInitialized(true) and a usable address.
 */
#include "platform/online/HttpClient.h"

#include "platform/engine/Waits.h"
#include "platform/online/Authentication.h"
#include "platform/online/NetworkReply.h"
#include "platform/online/ServiceError.h"

#include <QJsonDocument>
#include <QNetworkReply>

#include <optional>

namespace brimlet::online {

using protocol::Reason;

// Holds either a body or a failure. Keeping the failure as a value lets PostSignedIn read its
// reason without catching an exception.
struct HttpClient::Answer {
    static Answer Failed(Reason reason, QString message)
    {
        Answer answer;
        answer.failure.emplace(reason, std::move(message));
        return answer;
    }

    QJsonObject body;
    std::optional<ServiceError> failure;

    QJsonObject Take()
    {
        if (failure)
            throw ServiceError(*failure);
        return body;
    }
};

namespace {

ServiceError Unreachable(const QString& message)
{
    return ServiceError(Reason::Unreachable, message);
}

std::optional<QJsonObject> JsonObject(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON that is not an object, such as an array, counts as no answer too.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

bool HttpClient::IsUsable() const
{
    return _address.isValid() && !_address.isRelative() && !_address.host().isEmpty() &&
           (_address.scheme() == "http" || _address.scheme() == "https");
}

void HttpClient::CheckReady() const
{
    if (!_isInitialized)
        throw Unreachable(QStringLiteral("the online services are not initialized"));
    if (!IsUsable())
        throw Unreachable(QStringLiteral("no usable server address"));
}

QUrl HttpClient::Url(const QString& path) const
{
    QUrl url = _address;
    QString base = url.path();
    // Keeps a path that is part of the address: "/game/" and "/calls" give "/game/calls". The path
    // passed in has to start with a slash, because those at the end of the base are removed.
    while (base.endsWith('/'))
        base.chop(1);
    url.setPath(base + path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl HttpClient::SocketUrl(const QString& path) const
{
    QUrl url = Url(path);
    // Anything but https becomes ws, so this relies on the address having passed IsUsable.
    url.setScheme(_address.scheme() == "https" ? "wss" : "ws");
    return url;
}

Task<QJsonObject> HttpClient::Post(QString path, QByteArray body)
{
    Answer answer = co_await Send(std::move(path), std::move(body), {}, {});
    co_return answer.Take();
}

Task<QJsonObject> HttpClient::PostSignedIn(Authentication& auth, QString path, QByteArray body, Progress progress)
{
    for (int attempt = 1;; ++attempt) {
        const QByteArray token = co_await auth.Token();
        // path, body and progress are copied, since a second round may need them. In that round
        // the progress starts over.
        Answer answer = co_await Send(path, body, token, progress);
        // Only the first refusal is retried. A second one goes to Take and reaches the caller as
        // NotSignedIn.
        if (attempt == 1 && answer.failure && answer.failure->Reason() == Reason::NotSignedIn) {
            auth.Refuse(token);
            continue;
        }
        co_return answer.Take();
    }
}

Task<HttpClient::Answer> HttpClient::Send(QString path, QByteArray body, QByteArray token, Progress progress)
{
    try {
        CheckReady();
    } catch (const ServiceError& failure) {
        co_return Answer{.failure = failure};
    }

    QNetworkRequest request(Url(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    const NetworkReply reply(_network.post(request, body));
    if (progress) {
        // The reply is also the context object, so the connection ends with it. A total of 0 or
        // less means there is no size to divide by; 512 of 2048 bytes report 0.25.
        QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
                         [progress](qint64 sent, qint64 total) {
                             if (total > 0)
                                 progress(static_cast<double>(sent) / static_cast<double>(total));
                         });
    }

    if (!co_await Signalled(reply.get(), &QNetworkReply::finished, kAnswerTimeout)) {
        co_return Answer::Failed(Reason::Unreachable,
                                 QStringLiteral("no answer from %1 within %2 s").arg(path).arg(kAnswerTimeout.count()));
    }

    // Without an HTTP response the attribute is unset and reads as 0, which is the case of a
    // failed connection.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const std::optional<QJsonObject> json = JsonObject(reply->readAll());
    if (status == 0)
        co_return Answer::Failed(Reason::Unreachable, reply->errorString());
    if (status == 200 && json)
        co_return Answer{.body = *json};

    // A missing "error" gives an empty object, whose "reason" is no number. An HTML page with
    // status 502 therefore ends below as Unreachable, with the status in its message.
    const QJsonObject error = json ? json->value("error").toObject() : QJsonObject();
    if (error.value("reason").isDouble()) {
        co_return Answer::Failed(static_cast<Reason>(error.value("reason").toInt()), error.value("message").toString());
    }
    co_return Answer::Failed(Reason::Unreachable,
                             QStringLiteral("%1 gave HTTP status %2 and no answer of ours").arg(path).arg(status));
}

} // namespace brimlet::online
