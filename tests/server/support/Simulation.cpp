/*
 * Runs the hub and the HTTP rules by direct calls, with one clock value, _now, handed to both. A
 * request goes through _api, and a line's message goes to the hub, which writes back through the
 * ServerEnd of the same socket. Time passes only in Advance and Stall, which ping and sweep in
 * opposite orders.
 */
#include "server/support/Simulation.h"

namespace brimlet::server::test {

// Both ends of a WebSocket: the client's line, and the peer that the hub knows.
class Simulation::Socket final : public Line {
public:
    explicit Socket(Simulation& simulation) : _simulation(simulation) {}

    void Open(const Hub::Handshake& handshake) { _simulation._hub.Open(_peer, handshake, _simulation._now); }

    void Send(std::string message) override
    {
        if (!closeCode)
            _simulation._hub.Receive(_peer, message, _simulation._now);
    }

    void Kill() override
    {
        // Close comes first, so nothing that Leave sends can still be delivered; a code set
        // earlier is kept.
        _peer.Close(kCutOff);
        _simulation._hub.Leave(_peer, _simulation._now);
    }

    void Tick()
    {
        // A line that was closed leaves the hub at its next tick, not at once. It stays in
        // _sockets, so Leave is called again at each later tick.
        if (closeCode)
            Kill();
        else if (!isFrozen)
            _simulation._hub.Ping(_peer, _simulation._now);
    }

    bool isFrozen = false;

private:
    struct ServerEnd final : Peer {
        explicit ServerEnd(Socket& socket) : socket(socket) {}

        void Send(std::string message) override
        {
            if (!socket.closeCode)
                socket.Deliver(std::move(message));
        }

        // The first code wins.
        void Close(CloseCode code) override { socket.closeCode = socket.closeCode.value_or(code); }

        Socket& socket;
    };

    Simulation& _simulation;
    ServerEnd _peer{*this};
};

Simulation::Simulation(const std::filesystem::path& database, StoreCapacity capacity) : _store(database, capacity) {}

HttpReply Simulation::Request(const HttpHead& head, const std::string& body)
try {
    const HttpApi::Admitted admitted = _api.Admit(head, _now);
    if (body.size() > admitted.maxBodyBytes)
        return ToReply(Refusal(Reason::TooLarge, "the body is too large"));
    return admitted.answer(body);
} catch (const Refusal& refusal) {
    return ToReply(refusal);
}

std::shared_ptr<Line> Simulation::Connect(const Hub::Handshake& handshake)
{
    // The socket lives on the heap because its peer refers back to it, and its address must hold
    // while the vector grows.
    const auto& socket = _sockets.emplace_back(std::make_shared<Socket>(*this));
    socket->Open(handshake);
    return socket;
}

void Simulation::Await(const std::function<bool()>& condition)
{
    // One look is enough, as waiting would change nothing here.
    if (!condition())
        throw std::runtime_error("waited in vain");
}

void Simulation::Advance(Clock::duration duration)
{
    constexpr Clock::duration kStep = std::chrono::milliseconds(500);
    for (const Time end = _now + duration; _now < end;) {
        // The last step is cut to end exactly on time: 1.2 s runs as 0.5, 0.5 and 0.2 s.
        _now = std::min(end, _now + kStep);
        for (const auto& socket : _sockets)
            socket->Tick();
        _hub.Sweep(_now);
        _api.Sweep(_now);
    }
}

void Simulation::Stall(Clock::duration duration)
{
    // One leap, with the sweeps before the ticks, so they judge each line by pings from before the
    // stall.
    _now += duration;
    _hub.Sweep(_now);
    _api.Sweep(_now);
    for (const auto& socket : _sockets)
        socket->Tick();
}

void Simulation::Freeze(Line& line)
{
    dynamic_cast<Socket&>(line).isFrozen = true;
}

} // namespace brimlet::server::test
