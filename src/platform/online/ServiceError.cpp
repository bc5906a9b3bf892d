/*
 * Builds the log text once, in the constructor, so that what() can hand out a pointer that lives
 * as long as the exception. The message is filled in last, so a "%1" inside it is not taken for a
 * placeholder.
 */
#include "platform/online/ServiceError.h"

namespace brimlet::online {

ServiceError::ServiceError(protocol::Reason reason, QString message)
    : _reason(reason), _message(std::move(message)),
      _text(QStringLiteral("%1 (%2): %3")
                .arg(QString::fromUtf8(protocol::NameOf(reason).data(), protocol::NameOf(reason).size()))
                .arg(static_cast<int>(reason))
                .arg(_message)
                .toUtf8())
{}

} // namespace brimlet::online
