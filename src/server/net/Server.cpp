#include "server/net/Server.h"

#include "server/AttackLog.h"
#include "server/net/HttpSession.h"

#include <iostream>

namespace brimlet::server {
namespace {

constexpr std::chrono::seconds kFarewellLimit{1};
// How long an idle thread waits on the relay before it looks at the services again.
constexpr std::chrono::milliseconds kNap{1};
// Accepting tries again at every sweep, and an attack can keep the files taken for long.
constexpr std::chrono::minutes kPauseLogInterval{1};

// Left alone, the kernel would hold megabytes for each client that does not read.
constexpr int kSendBufferBytes = 64 * protocol::kKiB;

Tcp::acceptor Listen(asio::io_context& io, const Options& options)
{
    const std::string port = std::to_string(options.port);
    try {
        return {io, Tcp::resolver(io).resolve(options.host, port, Tcp::resolver::passive)->endpoint()};
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot listen on " + options.host + ":" + port + ": " + error.code().message());
    }
}

} // namespace

Server::Server(const Options& options, std::uint64_t openFileLimit)
    : _store(options.dataFolder / "brimlet.db"), _api(_signIns, _store, options.latestVersion),
      _limiter(policy::ConnectionsPerAddress(openFileLimit)), _acceptor(Listen(_services, options))
{}

void Server::Run()
{
    bool isStopping = false;
    {
        // Until the signal, neither context may stop for want of work.
        const auto relayWork = asio::make_work_guard(_relay);
        const auto servicesWork = asio::make_work_guard(_services);
        _signals.async_wait([&isStopping](ErrorCode, int) { isStopping = true; });
        Accept();
        Sweep();
        while (!isStopping)
            RunRound();
    }

    _acceptor.close();
    _hub.CloseAll(CloseCode::ServerStopping);
    _sweepTimer.cancel();
    const Time end = Clock::now() + kFarewellLimit;
    while (!(_relay.stopped() && _services.stopped()) && Clock::now() < end)
        RunRound();
}

// A frame waits for one services handler at most, however many services sockets are ready. Each context that runs
// out of work stops, and with nothing to do the thread waits on one that has work for up to a millisecond.
void Server::RunRound()
{
    std::size_t handlers = _relay.poll();
    handlers += _services.poll_one();
    if (handlers == 0)
        (_relay.stopped() ? _services : _relay).run_one_for(kNap);
}

void Server::Accept()
{
    _acceptor.async_accept(_services, [this](ErrorCode error, Socket socket) { OnAccepted(error, std::move(socket)); });
}

void Server::OnAccepted(ErrorCode error, Socket socket)
{
    if (!_acceptor.is_open())
        return;
    if (error)
        return PauseAccepting(error);
    Accept();

    socket.set_option(Tcp::no_delay(true), error);
    socket.set_option(Socket::send_buffer_size(kSendBufferBytes), error);
    const Tcp::endpoint remote = socket.remote_endpoint(error);
    if (error)
        return;
    if (auto ticket = _limiter.Admit(remote.address()))
        StartHttpSession(std::move(socket), std::move(ticket), _api, _hub, _budget, _relay);
    else
        Attacks().Note(Attack::TooManyConnections, Clock::now());
}

// Most likely there are too many open files, and trying again at once would spin.
void Server::PauseAccepting(const ErrorCode& error)
{
    _isAcceptPaused = true;
    ++_unloggedPauses;
    const Time now = Clock::now();
    if (_lastPauseLogged && now - *_lastPauseLogged < kPauseLogInterval)
        return;

    _lastPauseLogged = now;
    std::cerr << "accepting paused " << std::exchange(_unloggedPauses, 0)
              << " times since the last such line: " << error.message() << '\n';
}

void Server::Sweep()
{
    const Time now = Clock::now();
    _hub.Sweep(now);
    _api.Sweep(now);
    Attacks().Flush(now);
    if (std::exchange(_isAcceptPaused, false))
        Accept();

    _sweepTimer.expires_after(Hub::kSweepInterval);
    _sweepTimer.async_wait([this](ErrorCode) {
        if (_acceptor.is_open())
            Sweep();
    });
}

} // namespace brimlet::server
