// The server's rules without sockets, on a clock that moves only when told to.
#pragma once

#include "server/support/Network.h"

#include <vector>

namespace brimlet::server::test {

class Simulation final : public Network {
public:
    explicit Simulation(const std::filesystem::path& database = ":memory:", StoreCapacity capacity = {});

    HttpReply Request(const HttpHead& head, const std::string& body) override;
    std::shared_ptr<Line> Connect(const Hub::Handshake& handshake) override;
    void Await(const std::function<bool()>& condition) override;

    // Runs that much time, with the pings and the sweeps that fall in it.
    void Advance(Clock::duration duration);

    // The server is busy for that long, and sweeps before it reads the pings that arrived meanwhile.
    void Stall(Clock::duration duration);

    // The line stays open but pings no more.
    void Freeze(Line& line);

private:
    class Socket;

    Time _now{};
    SignInService _signIns;
    Store _store;
    HttpApi _api{_signIns, _store, "1.0.0"};
    Hub _hub{_signIns};
    std::vector<std::shared_ptr<Socket>> _sockets;
};

} // namespace brimlet::server::test
