// The lobbies: who is in which, who may change what, who becomes host and when a lobby ends. An operation either
// succeeds or throws a Refusal and leaves the lobbies as they were.
#pragma once

#include "platform/protocol/Lobby.h"
#include "server/LobbyObserver.h"
#include "server/Policy.h"
#include "server/Quota.h"

#include <functional>
#include <random>
#include <unordered_map>

namespace brimlet::server {

using protocol::Data;
using protocol::Lobby;

class LobbyService {
public:
    explicit LobbyService(LobbyObserver& observer) : _observer(observer) {}

    const Lobby& Create(const Caller& caller, protocol::LobbyOptions options, Data playerData);
    const Lobby& JoinByCode(const Caller& caller, std::string code, Data playerData);
    const Lobby& JoinById(const Caller& caller, const std::string& lobbyId, Data playerData);
    // One lobby from each host address in turn, the addresses in an order drawn for each query, so that whoever opens
    // many lobbies does not catch every quick join.
    std::vector<Lobby> Query(const protocol::LobbyQuery& query, Time now);
    const Lobby* LobbyOf(const std::string& playerId) const;

    const Lobby& Get(const Caller& caller, const std::string& lobbyId);
    const Lobby& UpdatePlayer(const Caller& caller, const std::string& lobbyId, Data changes);
    void RemovePlayer(const Caller& caller, const std::string& lobbyId, const std::string& playerId);

    const Lobby& Update(const Caller& caller, const std::string& lobbyId, protocol::LobbyUpdate update);
    void Heartbeat(const Caller& caller, const std::string& lobbyId);
    void Delete(const Caller& caller, const std::string& lobbyId);

    // Takes the player out of whichever lobby it is in.
    void Leave(const std::string& playerId, Time now);

    // Deletes the lobbies whose heartbeats have stopped, unless their host is still playing.
    void Sweep(Time now, const std::function<bool(const std::string& hostId)>& isPlaying);

private:
    struct Room {
        Lobby lobby;
        Time lastHeartbeat;
        std::unordered_map<std::string, std::string> addresses; // of each member

        const std::string& HostAddress() const { return addresses.at(lobby.hostId); }

        bool IsBeating(Time now) const { return now - lastHeartbeat < protocol::kHeartbeatLimit; }
        bool IsListed(Time now) const { return !lobby.isPrivate && IsBeating(now); }
    };

    Room& Find(const std::string& lobbyId);
    Room& FindAsMember(const Caller& caller, const std::string& lobbyId);
    Room& FindAsHost(const Caller& caller, const std::string& lobbyId);
    std::string UnusedCode() const;
    const Lobby& Join(const Caller& caller, Room& room, Data playerData);
    void Unseat(Room& room, const std::string& playerId);
    void Erase(Room& room);

    LobbyObserver& _observer;
    std::unordered_map<std::string, Room> _byId;
    std::unordered_map<std::string, Room*> _byCode;
    std::unordered_map<std::string, Room*> _byPlayer;
    std::minstd_rand _shuffler{std::random_device()()};
    Quota _wrongCodes{policy::kWrongCodesPerPlayer, policy::kWrongCodesPerAddress};
};

} // namespace brimlet::server
