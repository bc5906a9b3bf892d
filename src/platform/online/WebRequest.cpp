/*
 * Works as one coroutine: it turns away a URL that is not plain web, starts the request, waits for
 * its end or the time-out, and then judges error, status and size in turn.
 */
#include "platform/online/WebRequest.h"

#include "platform/engine/Waits.h"
#include "platform/online/NetworkReply.h"

#include <QNetworkAccessManager>

#include <memory>

namespace brimlet::online {
namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

Task<std::optional<QByteArray>> WebRequest::Get(QUrl url, Seconds timeout)
{
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
        co_return std::nullopt;

    // Deleted later too: its reply may be in the middle of a signal when this ends.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> network(new QNetworkAccessManager());
    // Declared after the manager, so it is destroyed first.
    const NetworkReply reply(network->get(QNetworkRequest(url)));
    // The total is -1 while the length is unknown, so the received count is checked too. Aborting
    // emits finished with an error, which ends the wait below without a body.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [reply = reply.get()](qint64 received, qint64 total) {
                         const auto limit = static_cast<qint64>(kMaxBodyBytes);
                         if (received > limit || total > limit)
                             reply->abort();
                     });

    if (!co_await Signalled(reply.get(), &QNetworkReply::finished, timeout) || reply->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Asks for one byte over the limit: a body of 65537 bytes then shows as too long, while one of
    // 65536 passes.
    QByteArray body = reply->read(static_cast<qint64>(kMaxBodyBytes) + 1);
    if (status < 200 || status > 299 || static_cast<std::size_t>(body.size()) > kMaxBodyBytes)
        co_return std::nullopt;
    co_return body;
}

} // namespace brimlet::online
