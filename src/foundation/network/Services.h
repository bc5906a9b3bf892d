// The application's online services, at the configured server address. Made on first use, ended with the application.

#pragma once

#include "platform/online/OnlineServices.h"

#include <chrono>

namespace brimlet {

class Services {
public:
    static online::OnlineServices& Online();

    /// Lets the usage events that are still waiting go out, for at most `bound`, once the game has stopped: the end
    /// of a game is recorded as the application quits, when no event loop would run again to send it. The player's
    /// input is no longer taken meanwhile.
    static void FinishSending(std::chrono::milliseconds bound);
};

} // namespace brimlet
