// The whole server on one thread: it listens on one port, hands connections to sessions and keeps the rules' time.
// The relay's sockets have a context of their own, whose ready handlers all run before the next one of the services.
#pragma once

#include "server/HttpApi.h"
#include "server/Hub.h"
#include "server/Options.h"
#include "server/net/ConnectionLimiter.h"
#include "server/net/SendBudget.h"

#include <boost/asio/signal_set.hpp>

namespace brimlet::server {

class Server {
public:
    // Each address may have a share of the open files that the process may have.
    Server(const Options& options, std::uint64_t openFileLimit);

    Tcp::endpoint Endpoint() const { return _acceptor.local_endpoint(); }

    // Returns after SIGTERM or SIGINT.
    void Run();

private:
    void Accept();
    void OnAccepted(ErrorCode error, Socket socket);
    void PauseAccepting(const ErrorCode& error);
    void Sweep();
    void RunRound();

    SignInService _signIns;
    Store _store;
    HttpApi _api;
    Hub _hub{_signIns};
    ConnectionLimiter _limiter;
    SendBudget _budget{{policy::kMaxBacklogBytes, policy::kMaxBacklogBytesPerAddress, policy::kMaxBacklogBytesTotal}};

    // Destroying the contexts destroys the remaining sessions, which refer to all of the above. Games' sockets and
    // their timers are the relay's; the acceptor, HTTP, the services sockets and the sweep are the services'.
    asio::io_context _relay{1};
    asio::io_context _services{1};
    asio::signal_set _signals{_services, SIGTERM, SIGINT};
    Tcp::acceptor _acceptor;
    Timer _sweepTimer{_services};
    bool _isAcceptPaused = false;
    int _unloggedPauses = 0;
    std::optional<Time> _lastPauseLogged;
};

} // namespace brimlet::server
