// What the tests of the online services share: services pointed at a loopback server, and the reason of a failure.

#pragma once

#include "platform/online/OnlineServices.h"
#include "support/Awaiting.h"

#include <QUrl>

#include <memory>
#include <optional>

namespace brimlet::online::test {

inline QUrl LoopbackAddress(quint16 port)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

/// Initialized, not yet signed in.
inline std::unique_ptr<OnlineServices> ServicesAt(const QUrl& address)
{
    auto services = std::make_unique<OnlineServices>();
    services->SetServerAddress(address);
    Await(services->Initialize(QStringLiteral("test")));
    return services;
}

/// Why the task failed; nothing when it succeeded.
template <class T>
std::optional<protocol::Reason> ReasonOf(Task<T> task)
{
    try {
        Await(std::move(task));
        return std::nullopt;
    } catch (const ServiceError& failure) {
        return failure.Reason();
    }
}

template <class T>
std::optional<protocol::Reason> ReasonOf(Running<T>& running)
{
    try {
        running.Take();
        return std::nullopt;
    } catch (const ServiceError& failure) {
        return failure.Reason();
    }
}

inline Seconds RealNow()
{
    return Clock::Instance().Now(TimeBase::Real);
}

/// Real time since `start`, to the millisecond, since sixty frames need not add up to exactly one second.
inline std::chrono::milliseconds Since(Seconds start)
{
    return std::chrono::round<std::chrono::milliseconds>(RealNow() - start);
}

} // namespace brimlet::online::test
