// The relay's allocations: who owns each, who may connect to it, and when it ends.
#pragma once

#include "server/Allocation.h"
#include "server/Caller.h"

#include <unordered_map>

namespace brimlet::server {

class RelayService {
public:
    // Requests, which throw a Refusal. Allocate and Join return the allocation's id.
    std::string Allocate(const Caller& caller, int maxGuests);
    std::string JoinCode(const Caller& caller, const std::string& allocationId);
    std::string Join(const Caller& caller, const std::string& joinCode);
    void Release(const Caller& caller, const std::string& allocationId);

    // Closes a peer that may not connect. True when it is now the host.
    bool Connect(Peer& peer, const std::string& playerId, const std::string& allocationId);
    // False when the bytes are not a frame that this peer may send.
    bool Forward(const Peer& sender, const std::string& allocationId, std::string_view bytes);
    void Disconnect(const Peer& peer, const std::string& allocationId);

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
    bool TakeAdmission(const std::string& playerId, const std::string& allocationId);
    void End(Entry& entry);

    std::unordered_map<std::string, Entry> _byId;
    std::unordered_map<std::string, Entry*> _byOwner;
    std::unordered_map<std::string, Entry*> _byJoinCode;

    // From player to allocation. Its id is part of a URL, which proxies log, so knowing it must not be enough.
    std::unordered_map<std::string, std::string> _admissions;
};

} // namespace brimlet::server
