// A loopback proxy that holds every byte for a while before it passes it on, in order, both ways: the network of a
// school whose server is far away. With BRIMLET_JOURNEY_DELAY_MS set, the online journeys reach their server through
// one. A device that has a proxy of its own can also lose its link through it: all at once, or its relay sockets only.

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

    /// Ends every connection that is open now, as a blip of the Wi-Fi would; later ones pass again.
    void CutAll();
    /// While refused, every relay socket is ended as soon as it asks for its allocation, and those open now are ended
    /// too; the services socket and plain requests pass. A relay that turns this device away, as a firewall might.
    void RefuseRelay(bool refused);

    /// The port to reach a server on `target` by: a proxy's when BRIMLET_JOURNEY_DELAY_MS asks for a delay, made once
    /// for each server and kept until the tests end; the server's own otherwise.
    static std::uint16_t RouteTo(std::uint16_t target);

private:
    void Run();
    void Wake();

    std::uint16_t _target;
    std::chrono::milliseconds _delay;
    int _listener = -1;
    int _wake[2] = {-1, -1};
    std::uint16_t _port = 0;
    std::atomic<bool> _stopping = false;
    std::atomic<int> _cuts = 0;
    std::atomic<bool> _isRelayRefused = false;
    std::thread _thread;
};

} // namespace brimlet
