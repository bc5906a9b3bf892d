// Why a call to the online services failed: the server's reason, or Unreachable when no usable answer came in time.

#pragma once

#include "platform/engine/Time.h"
#include "platform/protocol/Reason.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace brimlet::online {

/// No call to the services waits longer than this for its answer; then it fails as Unreachable.
inline constexpr Seconds kAnswerTimeout = 10s;

class ServiceError : public std::exception {
public:
    ServiceError(protocol::Reason reason, QString message);

    protocol::Reason Reason() const { return _reason; }

    /// For logs, like the server's own; programs go by the reason.
    const QString& Message() const { return _message; }

    /// The full text for logs, such as "LobbyFull (16004): the lobby is full".
    const char* what() const noexcept override { return _text.constData(); }

private:
    protocol::Reason _reason;
    QString _message;
    QByteArray _text;
};

} // namespace brimlet::online
