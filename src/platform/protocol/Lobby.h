// A lobby as the server describes it to a player, and what a player asks for when creating, changing or seeking one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brimlet::protocol {

enum class Visibility { Public, Member };

struct DataEntry {
    std::string value;
    Visibility visibility = Visibility::Member;

    bool operator==(const DataEntry&) const = default;
};

using Data = std::map<std::string, DataEntry, std::less<>>;

struct LobbyPlayer {
    std::string id;
    Data data;

    bool operator==(const LobbyPlayer&) const = default;
};

struct Lobby {
    std::string id;
    std::string code; // empty in query results
    std::string name;
    std::string hostId;
    int maxPlayers = 0;
    bool isPrivate = true;
    Data data;
    std::vector<LobbyPlayer> players; // longest-standing first

    bool operator==(const Lobby&) const = default;
};

struct LobbyOptions {
    std::string name;
    int maxPlayers = 0;
    bool isPrivate = true;
    Data data;
};

// Whatever is not named stays as it is.
struct LobbyUpdate {
    std::optional<bool> isPrivate;
    Data data;
};

struct LobbyQuery {
    int count = 0;
    int minAvailableSlots = 0;
    std::map<std::string, std::string> dataEquals;
};

} // namespace brimlet::protocol
