// hostile [--attackers N] [--addresses A] [--queries Q] [--seconds S]
//
// Starts a server with two games on it, and attacks it with slow readers: N sign-ins spread over A addresses each
// send Q lobby queries and never read the answers, which ten lobbies full of public data make as large as they can
// be. Meanwhile each game's guest measures the round trip to its host through the relay every ten
// milliseconds. The last line is JSON: the server's peak resident memory, the round trips and the games' sockets that
// the server closed.

#include "Measures.h"
#include "server/OpenFileLimit.h"
#include "server/support/Loopback.h"
#include "server/support/ServerProcess.h"
#include "server/support/Table.h"

#include <boost/json/serialize.hpp>

#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

namespace brimlet::server::test {
namespace {

using namespace std::chrono_literals;
using Type = protocol::RelayFrame::Type;

// Often enough that a stall of the server is met by many probes, and not by one or none as it happens to fall.
constexpr auto kProbeInterval = 10ms;
constexpr int kGames = 2;

struct Settings {
    int attackers = 500;
    int addresses = 1;
    int queries = 100;
    int seconds = 10;
};

Settings ParseSettings(const std::vector<std::string>& arguments)
{
    Settings settings;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const int value = i + 1 < arguments.size() ? std::atoi(arguments[i + 1].c_str()) : 0;
        if (arguments[i] == "--attackers" && value >= 1 && value <= 4000)
            settings.attackers = value;
        else if (arguments[i] == "--addresses" && value >= 1 && value <= 4)
            settings.addresses = value;
        else if (arguments[i] == "--queries" && value >= 1 && value <= 1000)
            settings.queries = value;
        else if (arguments[i] == "--seconds" && value >= 1 && value <= 120)
            settings.seconds = value;
        else
            throw std::invalid_argument(
                "usage: hostile [--attackers 1-4000] [--addresses 1-4] [--queries 1-1000] [--seconds 1-120]");
    }
    return settings;
}

json::object FullData()
{
    json::object data;
    for (std::size_t i = 0; i < protocol::kMaxEntries; ++i)
        data[std::to_string(i) + std::string(protocol::kMaxNameBytes - 1, 'k')] =
            Entry(std::string(protocol::kMaxValueBytes, 'v'), "public");
    return data;
}

class Hostile {
public:
    explicit Hostile(Settings settings) : _settings(settings) {}

    void Prepare()
    {
        for (int i = 0; i < protocol::kMaxQueryResults; ++i) {
            const Reply created = _crowd.emplace_back(_network, "127.0.0.9")
                                      .Ask("lobby.create", {{"name", std::string(protocol::kMaxNameBytes, 'n')},
                                                            {"maxPlayers", protocol::kMaxLobbyPlayers},
                                                            {"isPrivate", false},
                                                            {"data", FullData()},
                                                            {"playerData", FullData()}});
            for (int seat = 1; seat < protocol::kMaxLobbyPlayers; ++seat)
                _crowd.emplace_back(_network, "127.0.0.9")
                    .Ask("lobby.joinById", {{"lobbyId", created.Text("/lobby/id")}, {"playerData", FullData()}});
        }
        std::cout << "The answer to a query is "
                  << json::serialize(_crowd.front().Ask("lobby.query", kQuery).message).size() << " bytes.\n";

        for (int i = 0; i < kGames; ++i) {
            Game& game = _games.emplace_back(_network);
            game.table.host.relay->onMessage = [&game](std::string_view bytes) {
                if (const auto frame = protocol::DecodeRelayFrame(bytes); frame && frame->type == Type::Data)
                    game.table.host.SendFrame({Type::Data, frame->client, std::string(frame->payload)});
            };
            game.table.guests[0].relay->onMessage = [this](std::string_view bytes) { Hear(bytes); };
            Probe(game);
        }
    }

    // The attack has a thread and a network of its own, so that the games' round trips measure the server and not
    // this program. Its clients first sign in, then all ask at once, so that the server has every one of their answers
    // to build and to hold at the same time.
    void Play()
    {
        const Time end = Clock::now() + std::chrono::seconds(_settings.seconds);
        std::thread attack([this, end] {
            Loopback network(_server.Port());
            std::vector<Client> attackers;
            attackers.reserve(_settings.attackers);
            for (int i = 0; i < _settings.attackers; ++i) {
                const asio::ip::address_v4 address(0x7f000002 + i % _settings.addresses);
                Loopback::SetReading(*attackers.emplace_back(network, address.to_string()).services, false);
            }
            for (int q = 0; q < _settings.queries; ++q)
                for (const Client& attacker : attackers)
                    attacker.services->Send(
                        json::serialize(json::object{{"id", q}, {"op", "lobby.query"}, {"count", 10}}));
            network.Context().run_until(end);
        });
        _network.Context().run_until(end);
        attack.join();
    }

    void Report()
    {
        const Delays roundTrips(std::move(_roundTrips));
        const auto milliseconds = [&](double fraction) { return roundTrips.At(fraction); };
        int closed = 0;
        for (const Game& game : _games)
            for (const Client* player : {&game.table.host, &game.table.guests.front()})
                closed += static_cast<int>(player->services->closeCode.has_value()) +
                          static_cast<int>(player->relay->closeCode.has_value());

        std::ostringstream line;
        line << std::fixed << std::setprecision(2) << R"({"attackers":)" << _settings.attackers << R"(,"addresses":)"
             << _settings.addresses << R"(,"queries":)" << _settings.queries << R"(,"round_trips":)"
             << roundTrips.Count() << R"(,"bystander_p50_ms":)" << milliseconds(0.5) << R"(,"bystander_p99_ms":)"
             << milliseconds(0.99) << R"(,"bystander_max_ms":)" << milliseconds(1) << R"(,"closed_bystanders":)"
             << closed << R"(,"server_peak_mib":)" << PeakMiB(_server.Id()) << "}\n";
        std::cout << line.str();
    }

private:
    struct Game {
        explicit Game(Loopback& network) : table(network, 1), timer(network.Context()) {}

        Table table;
        Timer timer;
    };

    inline static const json::object kQuery{{"count", protocol::kMaxQueryResults}};

    void Probe(Game& game)
    {
        const Time now = Clock::now();
        std::string payload(sizeof now, '\0');
        std::memcpy(payload.data(), &now, sizeof now);
        game.table.guests[0].SendFrame({Type::Data, protocol::kHostClientId, payload});
        game.timer.expires_at(now + kProbeInterval);
        game.timer.async_wait([this, &game](ErrorCode error) {
            if (!error)
                Probe(game);
        });
    }

    void Hear(std::string_view bytes)
    {
        const auto frame = protocol::DecodeRelayFrame(bytes);
        if (!frame || frame->type != Type::Data || frame->payload.size() != sizeof(Time))
            return;
        Time sent;
        std::memcpy(&sent, frame->payload.data(), sizeof sent);
        _roundTrips.push_back(Clock::now() - sent);
    }

    Settings _settings;
    ServerProcess _server;
    Loopback _network{_server.Port()};
    std::vector<Client> _crowd;
    std::deque<Game> _games;
    std::vector<Clock::duration> _roundTrips;
};

} // namespace
} // namespace brimlet::server::test

int main(int argc, char** argv)
try {
    using namespace brimlet::server::test;
    brimlet::server::RaiseOpenFileLimit();
    Hostile hostile(ParseSettings({argv + 1, argv + argc}));
    hostile.Prepare();
    hostile.Play();
    hostile.Report();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "hostile: " << error.what() << '\n';
    return 1;
}
