// The application's online services, at the configured server address. Made on first use, ended with the application.

#pragma once

#include "platform/online/OnlineServices.h"

namespace brimlet {

class Services {
public:
    static online::OnlineServices& Online();
};

} // namespace brimlet
