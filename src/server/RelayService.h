// The relay's allocations: who owns each, who may connect to it, and when it ends. An allocation serves the lobby
// that its owner hosts, and its guests are that lobby's other members, each with one socket at most. So a lobby's
// seats bound its guests, and a stranger who has read the join code in lobby data gets nothing from it.
#pragma once

#include "platform/protocol/Lobby.h"
#include "server/Allocation.h"
#include "server/Caller.h"

#include <unordered_map>

namespace brimlet::server {

class RelayService {
public:
    // Requests, which throw a Refusal. Allocate and Join return the allocation's id. The lobby is the caller's, if any.
    std::string Allocate(const Caller& caller, int maxGuests);
    std::string JoinCode(const Caller& caller, const std::string& allocationId);
    std::string Join(const Caller& caller, const std::string& joinCode, const protocol::Lobby* callersLobby);
    void Release(const Caller& caller, const std::string& allocationId);

    // Closes a peer that may not connect. True when it is now the host. The lobby is the player's, if any.
    bool Connect(Peer& peer, const std::string& playerId, const std::string& allocationId,
                 const protocol::Lobby* playersLobby);
    // False when the bytes are not a frame that this peer may send.
    bool Forward(const Peer& sender, const std::string& allocationId, std::string_view bytes);
    void Disconnect(const Peer& peer, const std::string& allocationId);

    // For a member that is leaving the lobby: closes its guest socket with the code, or when it is the host, those of
    // all its guests as HostLeft. The host's own socket stays, since it may be about to serve another lobby.
    void Dismiss(const protocol::Lobby& lobby, const std::string& playerId, CloseCode code);

    bool IsHosting(const std::string& playerId) const;

    // Withdraws the player's leave to connect as a guest.
    void Forget(const std::string& playerId);

    void Sweep(Time now);

private:
    struct Entry {
        std::string id;
        std::string ownerId;
        std::string joinCode;
        Time created;
        Allocation allocation;
    };

    Entry* Find(const std::string& allocationId);
    Entry& FindAsOwner(const Caller& caller, const std::string& allocationId);
    static bool Serves(const Entry& entry, const protocol::Lobby* guestsLobby);
    bool TakeAdmission(const std::string& playerId, const std::string& allocationId);
    void End(Entry& entry);

    std::unordered_map<std::string, Entry> _byId;
    std::unordered_map<std::string, Entry*> _byOwner;
    std::unordered_map<std::string, Entry*> _byJoinCode;

    // From player to allocation. Its id is part of a URL, which proxies log, so knowing it must not be enough.
    std::unordered_map<std::string, std::string> _admissions;
};

} // namespace brimlet::server
