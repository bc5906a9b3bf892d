// relay-load --players N --seconds S
//
// Starts a server, seats the players at tables of four as the game would, and has each send one message a second
// through the relay. A message's delay runs from one client's send to the other's receipt, so it includes the time
// that this program, which plays everybody on one thread, takes to get round to it.

#include "Measures.h"
#include "server/OpenFileLimit.h"
#include "server/support/Loopback.h"
#include "server/support/ServerProcess.h"
#include "server/support/Table.h"

#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>

namespace brimlet::server::test {
namespace {

using namespace std::chrono_literals;

constexpr int kTableSize = 4;
constexpr int kTablesPerAddress = 10; // a class of 40
constexpr int kSpareFiles = 32;
constexpr std::size_t kPayloadBytes = 100;
constexpr auto kStragglerLimit = 2s;

struct Settings {
    int players = 1000;
    int seconds = 10;
};

Settings ParseSettings(const std::vector<std::string>& arguments)
{
    Settings settings;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const int value = i + 1 < arguments.size() ? std::atoi(arguments[i + 1].c_str()) : 0;
        if (arguments[i] == "--players" && value >= 2)
            settings.players = value;
        else if (arguments[i] == "--seconds" && value >= 1)
            settings.seconds = value;
        else
            throw std::invalid_argument("usage: relay-load [--players N] [--seconds S]");
    }
    return settings;
}

class RelayLoad {
public:
    explicit RelayLoad(Settings settings) : _settings(settings) {}

    // A player holds two sockets. Where the limit on open files does not allow that for everybody, as few as possible
    // give up their services socket once they are seated.
    void SeatEverybody()
    {
        const auto fileLimit = static_cast<std::int64_t>(std::min<rlim_t>(RaiseOpenFileLimit(), 1 << 30));
        std::int64_t excess = std::int64_t{2} * _settings.players + kSpareFiles - fileLimit;
        if (excess > _settings.players)
            throw std::runtime_error("too many players for " + std::to_string(fileLimit) + " open files");
        if (excess > 0)
            std::cout << "Open files are limited to " << fileLimit << ": " << excess
                      << " players hold only a relay socket.\n";

        const int tableCount = (_settings.players + kTableSize - 1) / kTableSize;
        for (int i = 0; i < tableCount; ++i) {
            const int size = (_settings.players + i) / tableCount;
            const asio::ip::address_v4 address(0x7f010001 + i / kTablesPerAddress);
            const Table table(_network, size - 1, address.to_string());
            Add(table.host, size - 1, excess-- <= 0);
            for (const Client& guest : table.guests)
                Add(guest, 0, excess-- <= 0);
        }
    }

    void Play()
    {
        std::mt19937 random(1);
        std::uniform_int_distribution<Clock::rep> phase(0, Clock::duration(1s).count());
        const Time start = Clock::now() + 100ms;
        _delays.reserve(Expected());
        for (Speaker& speaker : _speakers)
            SpeakAt(speaker, start + Clock::duration(phase(random)), 0);
        _network.Context().run_until(start + std::chrono::seconds(_settings.seconds) + kStragglerLimit);
    }

    void Report()
    {
        const std::size_t timed = _delays.size();
        const Delays delays(std::move(_delays));
        const auto milliseconds = [&](double fraction) { return delays.At(fraction); };
        const auto open = std::ranges::count_if(_lines, [](const auto& line) { return !line->closeCode; });

        std::ostringstream line;
        line << std::fixed << std::setprecision(2) << R"({"players":)" << _speakers.size() << R"(,"sockets":)" << open
             << R"(,"messages":)" << Expected() << R"(,"p50_ms":)" << milliseconds(0.5) << R"(,"p99_ms":)"
             << milliseconds(0.99) << R"(,"max_ms":)" << milliseconds(1) << R"(,"lost":)" << Expected() - timed
             << R"(,"server_peak_mib":)" << PeakMiB(_server.Id()) << "}\n";
        std::cout << line.str();
    }

private:
    struct Speaker {
        std::shared_ptr<Line> relay;
        int guestCount; // 0 for a guest
        Timer timer;
    };

    std::size_t Expected() const { return _speakers.size() * _settings.seconds; }

    void Add(const Client& player, int guestCount, bool keepsServices)
    {
        if (keepsServices)
            _lines.push_back(player.services);
        else
            player.services->Kill();
        _lines.push_back(player.relay);
        player.relay->onMessage = [this](std::string_view bytes) { Hear(bytes); };
        _speakers.push_back({player.relay, guestCount, Timer(_network.Context())});
    }

    // A guest speaks to the host, and the host to each of its guests in turn.
    void SpeakAt(Speaker& speaker, Time when, int round)
    {
        speaker.timer.expires_at(when);
        speaker.timer.async_wait([this, &speaker, when, round](ErrorCode) {
            const protocol::ClientId to =
                speaker.guestCount == 0 ? protocol::kHostClientId : 1 + round % speaker.guestCount;
            const Time now = Clock::now();
            std::string payload(kPayloadBytes, ' ');
            std::memcpy(payload.data(), &now, sizeof now);
            speaker.relay->Send(Encode(protocol::RelayFrame{protocol::RelayFrame::Type::Data, to, payload}));
            if (round + 1 < _settings.seconds)
                SpeakAt(speaker, when + 1s, round + 1);
        });
    }

    void Hear(std::string_view bytes)
    {
        const auto frame = protocol::DecodeRelayFrame(bytes);
        if (!frame || frame->type != protocol::RelayFrame::Type::Data || frame->payload.size() != kPayloadBytes)
            return;
        Time sent;
        std::memcpy(&sent, frame->payload.data(), sizeof sent);
        _delays.push_back(Clock::now() - sent);
    }

    Settings _settings;
    ServerProcess _server;
    Loopback _network{_server.Port()};
    std::vector<Speaker> _speakers;
    std::vector<std::shared_ptr<Line>> _lines;
    std::vector<Clock::duration> _delays;
};

} // namespace
} // namespace brimlet::server::test

int main(int argc, char** argv)
try {
    using namespace brimlet::server::test;
    RelayLoad load(ParseSettings({argv + 1, argv + argc}));
    load.SeatEverybody();
    load.Play();
    load.Report();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "relay-load: " << error.what() << '\n';
    return 1;
}
