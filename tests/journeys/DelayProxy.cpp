/*
 * Carries TCP connections between a game and a server on loopback, keeping what it reads in a
 * queue until a fixed delay has passed. One thread runs the whole loop in Run: it polls the
 * sockets, reads into the queue, drops connections that are cut, delivers what is due and closes
 * finished pairs. The sockets and the queue belong to that thread alone, so they need no lock.
 * Other threads reach it only through atomics, followed by a byte in the wake pipe that ends a
 * sleeping poll. Because the delay is the same for both directions, the front of the queue is also
 * the next chunk due.
 */
#include "journeys/DelayProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace brimlet {
namespace {

using Clock = std::chrono::steady_clock;

// Reads errno, so nothing that may change it can stand between the failing call and this one.
[[noreturn]] void Fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// Gives a connected loopback socket that the caller has to close, or -1. Nagle's algorithm is
// turned off, since holding back small writes would add to the delay that was asked for.
int Connect(std::uint16_t port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket < 0 || connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return -1;
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return socket;
}

/// Bytes on their way to `to`, due at `due`; no bytes stand for the end of what `from` sends.
struct Chunk {
    Clock::time_point due;
    int to;
    std::string bytes;
};

/// One connection through the proxy: the game's socket and the server's.
struct Pair {
    int game;
    int server;
    bool gameDone = false;
    bool serverDone = false;
    std::string head; ///< What the game has sent, until its request line is complete.
    bool isRelay = false;
    bool isCut = false;
};

// Fifteen bytes, which is also as much of a connection's start as Run collects in `head`.
constexpr std::string_view kRelayRequest = "GET /api/relay/";

/// Ends a socket at once, with a reset rather than an orderly close, as a link that drops does.
void Abort(int socket)
{
    // Lingering for zero seconds makes close throw away unsent data and send a reset, where a
    // plain close would end the stream in order.
    const linger now{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    close(socket);
}

// Repeats send, which may take only part of the bytes. MSG_NOSIGNAL turns a write to a closed
// connection into an error; without it, SIGPIPE would end the whole test process.
void WriteAll(int socket, const std::string& bytes)
{
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t written = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0)
            return; // the other side has gone; its end arrives by itself
        sent += static_cast<std::size_t>(written);
    }
}

} // namespace

// Binds with port 0, so the system picks a free one, and getsockname then tells which. The thread
// starts last because Run uses the listener and the pipe from its first round.
DelayProxy::DelayProxy(std::uint16_t target, std::chrono::milliseconds delay) : _target(target), _delay(delay)
{
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 64) != 0 || getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        Fail("proxy listener");
    _port = ntohs(address.sin_port);
    if (pipe2(_wake, O_CLOEXEC) != 0)
        Fail("proxy pipe");
    _thread = std::thread([this] { Run(); });
}

DelayProxy::~DelayProxy()
{
    // The flag has to be set before the wake, or Run could look at it too early and sleep again.
    // The join comes before the closes, since Run polls these descriptors until it returns.
    _stopping = true;
    Wake();
    _thread.join();
    for (const int file : {_listener, _wake[0], _wake[1]})
        close(file);
}

void DelayProxy::Wake()
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(_wake[1], &byte, 1);
}

void DelayProxy::CutAll()
{
    // Returns before anything is cut; the proxy's thread ends the connections in its next round.
    ++_cuts;
    Wake();
}

void DelayProxy::RefuseRelay(bool refused)
{
    _isRelayRefused = refused;
    Wake();
}

std::uint16_t DelayProxy::RouteTo(std::uint16_t target)
{
    bool isNumber = false;
    const int delay = qEnvironmentVariableIntValue("BRIMLET_JOURNEY_DELAY_MS", &isNumber);
    // A variable that is unset, not a number, zero or negative means no proxy at all.
    if (!isNumber || delay <= 0)
        return target;
    static std::mutex guard;
    static std::map<std::uint16_t, std::unique_ptr<DelayProxy>> proxies;
    const std::lock_guard lock(guard);
    // An existing proxy keeps the delay it was made with, even if the variable has changed since.
    // The lock covers both the lookup and the making, so two threads cannot make two proxies for
    // one server.
    auto& proxy = proxies[target];
    if (!proxy)
        proxy = std::make_unique<DelayProxy>(target, std::chrono::milliseconds(delay));
    return proxy->Port();
}

void DelayProxy::Run()
{
    std::vector<Pair> pairs;
    std::deque<Chunk> onTheWay;
    int cutsDone = 0;
    while (!_stopping) {
        std::vector<pollfd> watched{{_wake[0], POLLIN, 0}, {_listener, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            // A side that has ended would stay readable and keep poll from sleeping. Poll skips a
            // negative descriptor, and the entry still holds its place for the index arithmetic
            // below.
            watched.push_back({pair.gameDone ? -1 : pair.game, POLLIN, 0});
            watched.push_back({pair.serverDone ? -1 : pair.server, POLLIN, 0});
        }
        int wait = -1;
        if (!onTheWay.empty()) {
            // Rounded up, so that poll does not wake just before the chunk is due and spin: 2.3 ms
            // left becomes a wait of 3. Overdue chunks give 0, and an empty queue leaves -1, which
            // waits for an event.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(onTheWay.front().due - Clock::now());
            wait = static_cast<int>(std::max<std::int64_t>(0, left.count()));
        }
        if (poll(watched.data(), watched.size(), wait) < 0 && errno != EINTR)
            return;
        if (watched[0].revents & POLLIN) {
            char drained[64];
            [[maybe_unused]] const ssize_t read = ::read(_wake[0], drained, sizeof drained);
        }

        // Counted before accepting, because a pair added in this round has no entries in `watched`
        // yet.
        const std::size_t watchedPairs = pairs.size();
        if (watched[1].revents & POLLIN) {
            const int game = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = game >= 0 ? Connect(_target) : -1;
            if (server >= 0) {
                const int on = 1;
                setsockopt(game, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                pairs.push_back({game, server});
            } else if (game >= 0) {
                close(game);
            }
        }
        for (std::size_t index = 0; index < watchedPairs; ++index) {
            Pair& pair = pairs[index];
            for (const bool fromGame : {true, false}) {
                // Two fixed entries come first, then two for each pair: for pair 1 the game is at
                // 4 and the server at 5.
                const pollfd& entry = watched[2 + 2 * index + (fromGame ? 0 : 1)];
                if (entry.fd < 0 || !(entry.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buffer[16384];
                const ssize_t read = recv(entry.fd, buffer, sizeof buffer, 0);
                const int to = fromGame ? pair.server : pair.game;
                // An end or an error is queued as an empty chunk, so it arrives after the bytes
                // read before it and with the same delay.
                onTheWay.push_back({Clock::now() + _delay, to, read > 0 ? std::string(buffer, read) : std::string()});
                if (read <= 0)
                    (fromGame ? pair.gameDone : pair.serverDone) = true;
                // The request may come in pieces: after "GET /a", six bytes, nine more are taken
                // from the next read. The comparison can hold only once all fifteen are there.
                if (fromGame && read > 0 && pair.head.size() < kRelayRequest.size()) {
                    pair.head.append(buffer, std::min<std::size_t>(read, kRelayRequest.size() - pair.head.size()));
                    pair.isRelay = pair.head == kRelayRequest;
                }
            }
        }
        // A cut ends the connections at once, with whatever was still on its way.
        const bool isCutting = std::exchange(cutsDone, _cuts.load()) != cutsDone;
        for (Pair& pair : pairs)
            pair.isCut = isCutting || (pair.isRelay && _isRelayRefused);
        // Chunks name their target by descriptor number, which the system may give to a new
        // connection after a close. They have to go before the sockets do, or old bytes could
        // reach a stranger.
        std::erase_if(onTheWay, [&](const Chunk& chunk) {
            return std::ranges::any_of(pairs, [&](const Pair& pair) {
                return pair.isCut && (chunk.to == pair.game || chunk.to == pair.server);
            });
        });
        // The predicate runs once for each pair, so closing sockets inside it closes each just
        // once.
        std::erase_if(pairs, [](const Pair& pair) {
            if (pair.isCut) {
                Abort(pair.game);
                Abort(pair.server);
            }
            return pair.isCut;
        });
        while (!onTheWay.empty() && onTheWay.front().due <= Clock::now()) {
            const Chunk chunk = std::move(onTheWay.front());
            onTheWay.pop_front();
            // Only the sending half is shut, so the other direction can still finish.
            if (chunk.bytes.empty())
                shutdown(chunk.to, SHUT_WR);
            else
                WriteAll(chunk.to, chunk.bytes);
        }
        // A connection is over once both ends have finished and nothing is left on its way.
        std::erase_if(pairs, [&](const Pair& pair) {
            const bool isOver =
                pair.gameDone && pair.serverDone && std::ranges::none_of(onTheWay, [&](const Chunk& chunk) {
                    // A pair with chunks still queued stays open, for the same reason of reused
                    // descriptor numbers and so that its last bytes are delivered.
                    return chunk.to == pair.game || chunk.to == pair.server;
                });
            if (isOver) {
                close(pair.game);
                close(pair.server);
            }
            return isOver;
        });
    }
    for (const Pair& pair : pairs) {
        close(pair.game);
        close(pair.server);
    }
}

} // namespace brimlet
