#include "foundation/network/Services.h"

#include "foundation/config/AppConfig.h"

#include <QCoreApplication>

namespace brimlet {

online::OnlineServices& Services::Online()
{
    static online::OnlineServices* services = nullptr;
    if (!services) {
        services = new online::OnlineServices;
        if (const AppConfig* config = AppConfig::Instance())
            services->SetServerAddress(QUrl(config->serverBaseUrl));
        // Its sockets must go before the application does.
        qAddPostRoutine([] { delete std::exchange(services, nullptr); });
    }
    return *services;
}

} // namespace brimlet
