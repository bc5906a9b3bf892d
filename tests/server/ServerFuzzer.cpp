// Plays a script against the real parsers, dispatcher and rules. Each line is a command letter, a digit that picks a
// player, and the bytes to send, in which $L, $C, $A, $J and $P stand for what the server last called a lobby, a
// code, an allocation, a join code and the newest member. Examples are in corpus/.

#include "platform/protocol/Names.h"
#include "server/support/Simulation.h"
#include "server/support/Table.h"

#include <boost/json/parse.hpp>

#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>

namespace brimlet::server::test {
namespace {

// Aborts instead of throwing, so a broken promise ends the process where a fuzzer notices it and
// no handler on the way can swallow it.
void Require(bool condition, const char* promise)
{
    if (!condition) {
        std::cerr << "broken: " << promise << '\n';
        std::abort();
    }
}

// Takes a lobby as one recipient was sent it. A missing member makes at() throw, which nothing in
// Script catches, so a malformed lobby ends the run as well.
void CheckLobby(const json::value& lobby, const Client& recipient)
{
    std::set<std::string> ids;
    for (const json::value& player : lobby.at("players").as_array())
        Require(ids.emplace(player.at("id").as_string()).second, "nobody is in a lobby twice");
    Require(std::ssize(ids) <= lobby.at("maxPlayers").as_int64(), "a lobby holds no more than its maximum");
    Require(ids.contains(std::string(lobby.at("hostId").as_string())), "the host is a member");
    Require(ids.contains(recipient.id), "only members are shown the whole lobby");
}

class Script {
public:
    // The host comes first, so digit 0 picks it, then the guests, then two newcomers who are in no
    // lobby yet. The copies share their lines with the clients in _table until a command replaces
    // them.
    Script()
    {
        _players.assign(_table.guests.begin(), _table.guests.end());
        _players.insert(_players.begin(), _table.host);
        _players.emplace_back(_network);
        _players.emplace_back(_network);
    }

    void Run(char command, unsigned char who, const std::string& bytes)
    {
        // The digit's character code is used: '0' is 48, and 48 % 8 is 0, so '0' to '7' give 0 to
        // 7. The second remainder wraps what is past the last player; with five players, '5' picks
        // the first again.
        Client& player = _players[who % 8 % _players.size()];
        switch (command) {
        case 's': player.services->Send(Expanded(bytes)); break;
        // Sent without expansion, and over the services socket if the player has no relay.
        case 'r': (player.relay ? player.relay : player.services)->Send(bytes); break;
        case 'S': player.ConnectServices(); break;
        // Connects without waiting for a welcome, as the allocation may well be refused.
        case 'R': player.relay = _network.Connect({player.token, kHomeAddress, Expanded(bytes)}); break;
        // Parsing is the check here: a reply that is not JSON throws.
        case 'e': json::parse(player.Post(protocol::path::kUsageEvents, bytes).body); break;
        case 'b': json::parse(player.Post(protocol::path::kBugReports, bytes).body); break;
        case 'k': player.Kill(); break;
        case 'f': _network.Freeze(player.relay ? *player.relay : *player.services); break;
        // The character code counts here too: '5' is 53 and so advances 53 seconds, while '@' is
        // 64 and advances none.
        case 't': _network.Advance(std::chrono::seconds(who % 64)); break;
        default: return;
        }
        // One player's command can bring messages to the others, so every inbox is read, not just
        // the sender's.
        for (Client& recipient : _players)
            ReadInboxes(recipient);
    }

private:
    // Lets a stored script name things whose ids are known only while it runs: {"lobbyId":"$L"}
    // gets the id of the lobby seen last.
    std::string Expanded(std::string text) const
    {
        for (const auto& [name, value] : _names)
            for (std::size_t at = 0; (at = text.find(name, at)) != std::string::npos;)
                text.replace(at, name.size(), value);
        return text;
    }

    // Empties both inboxes, so that each message is checked once. Text on the services socket must
    // be a JSON object, or as_object() throws.
    void ReadInboxes(const Client& player)
    {
        for (const std::string& text : std::exchange(player.services->inbox, {})) {
            const json::value message = json::parse(text);
            // An answer carries its content under "result", an event at the top level. A refusal
            // has no result, so it is searched itself.
            const json::value* result = message.as_object().if_contains("result");
            Learn((result ? *result : message).as_object(), player);
        }
        if (player.relay)
            for (const std::string& frame : std::exchange(player.relay->inbox, {}))
                Require(protocol::DecodeRelayFrame(frame).has_value(), "the relay sends only frames");
    }

    void Learn(const json::object& message, const Client& recipient)
    {
        if (const json::value* lobby = message.if_contains("lobby")) {
            CheckLobby(*lobby, recipient);
            _names["$L"] = lobby->at("id").as_string();
            _names["$C"] = lobby->at("code").as_string();
            _names["$P"] = lobby->at("players").as_array().back().at("id").as_string();
        }
        if (const json::value* id = message.if_contains("allocationId"))
            _names["$A"] = id->as_string();
        if (const json::value* code = message.if_contains("joinCode"))
            _names["$J"] = code->as_string();
    }

    // The order of these members matters: _table is built on _network, and _names starts with what
    // _table holds. Limits of two rows let a short script reach the point where old rows make
    // room.
    Simulation _network{":memory:", {.events = 2, .reports = 2}};
    Table _table{_network, 2};
    std::vector<Client> _players;
    std::map<std::string, std::string> _names{{"$L", _table.lobbyId},
                                              {"$C", _table.code},
                                              {"$A", _table.allocationId},
                                              {"$J", _table.joinCode},
                                              {"$P", _table.guests.back().id}};
};

} // namespace
} // namespace brimlet::server::test

// Each input gets a Script of its own, so that its outcome depends on no earlier input and a
// failure can be replayed alone. A line such as s0{} sends {} as player 0; lines shorter than two
// characters are skipped.
extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    brimlet::server::test::Script script;
    std::istringstream lines(std::string(data, size));
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= 2)
            script.Run(line[0], line[1], line.substr(2));
    return 0;
}
