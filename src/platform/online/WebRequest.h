// One plain GET that gives the body or nothing, for checks such as the latest version that must never hurt the game.

#pragma once

#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/protocol/Limits.h"

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace brimlet::online {

class WebRequest {
public:
    /// A longer body is read no further.
    static constexpr std::size_t kMaxBodyBytes = 64 * protocol::kKiB;

    /// Nothing on any failure: no network, a time-out (in real time), a status other than 2xx, or a body over
    /// kMaxBodyBytes.
    static Task<std::optional<QByteArray>> Get(QUrl url, Seconds timeout);
};

} // namespace brimlet::online
