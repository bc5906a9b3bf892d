// A loopback proxy that holds every byte for a while before it passes it on, in order, both ways: the network of a
// school whose server is far away. With BRIMLET_JOURNEY_DELAY_MS set, the online journeys reach their server through
// one.

#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>

namespace brimlet {

class DelayProxy {
public:
    DelayProxy(std::uint16_t target, std::chrono::milliseconds delay);
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;
    ~DelayProxy();

    std::uint16_t Port() const { return _port; }

    /// The port to reach a server on `target` by: a proxy's when BRIMLET_JOURNEY_DELAY_MS asks for a delay, made once
    /// for each server and kept until the tests end; the server's own otherwise.
    static std::uint16_t RouteTo(std::uint16_t target);

private:
    void Run();

    std::uint16_t _target;
    std::chrono::milliseconds _delay;
    int _listener = -1;
    int _wake[2] = {-1, -1};
    std::uint16_t _port = 0;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

} // namespace brimlet
