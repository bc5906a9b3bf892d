#include "foundation/network/Services.h"

#include "foundation/config/AppConfig.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace brimlet {
namespace {

online::OnlineServices* services = nullptr;

} // namespace

online::OnlineServices& Services::Online()
{
    if (!services) {
        services = new online::OnlineServices;
        if (const AppConfig* config = AppConfig::Instance())
            services->SetServerAddress(QUrl(config->serverBaseUrl));
        // Its sockets must go before the application does.
        qAddPostRoutine([] { delete std::exchange(services, nullptr); });
    }
    return *services;
}

void Services::FinishSending(std::chrono::milliseconds bound)
{
    if (!services)
        return;
    const online::Analytics& usage = services->Usage();
    // Its time-out also wakes the wait below when the server says nothing.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(bound);
    while (usage.IsSending() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

} // namespace brimlet
