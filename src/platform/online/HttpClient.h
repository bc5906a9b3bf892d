// The HTTP half of the server: where it is, and one request for each call, whose answer is JSON or a ServiceError.

#pragma once

#include "platform/engine/Task.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QUrl>

#include <functional>

namespace brimlet::online {

class Authentication;

class HttpClient {
public:
    using Progress = std::function<void(double fraction)>;

    void SetAddress(const QUrl& address) { _address = address; }
    const QUrl& Address() const { return _address; }

    /// The address is absolute, http or https, and has a host.
    bool IsUsable() const;

    /// Until then every call fails as Unreachable.
    void SetInitialized(bool isInitialized) { _isInitialized = isInitialized; }

    /// Throws a ServiceError unless initialized with a usable address.
    void CheckReady() const;

    QUrl Url(const QString& path) const;

    /// The same place as a WebSocket: ws or wss.
    QUrl SocketUrl(const QString& path) const;

    /// Throws a ServiceError, which is Unreachable when no JSON answer came in time.
    Task<QJsonObject> Post(QString path, QByteArray body);

    /// As Post, with the player's token; a refused token is renewed once.
    Task<QJsonObject> PostSignedIn(Authentication& auth, QString path, QByteArray body, Progress progress = {});

private:
    struct Answer;

    Task<Answer> Send(QString path, QByteArray body, QByteArray token, Progress progress);

    QUrl _address;
    bool _isInitialized = false;
    QNetworkAccessManager _network;
};

} // namespace brimlet::online
