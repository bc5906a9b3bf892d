// Owns a reply of QNetworkAccessManager: dropping it aborts the request, so that a stopped routine leaves nothing
// running behind it. The reply is deleted later, since it may be in the middle of a signal.

#pragma once

#include <QNetworkReply>

#include <memory>

namespace brimlet::online {

struct AbortLater {
    void operator()(QNetworkReply* reply) const
    {
        QObject::disconnect(reply, nullptr, reply, nullptr); // ours, not those of its manager
        reply->abort();
        reply->deleteLater();
    }
};

using NetworkReply = std::unique_ptr<QNetworkReply, AbortLater>;

} // namespace brimlet::online
