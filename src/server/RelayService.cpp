/*
 * Tracks allocations from request to end. _byId owns the entries, while _byOwner and _byJoinCode
 * point into it. A host allocates and connects; a guest trades the join code for an admission in
 * Join, and Connect uses that admission up. Frames then pass through Forward until the host
 * disconnects or releases, the owner allocates anew, or Sweep finds no host. All of these go
 * through End, which keeps the three maps in step.
 */
#include "server/RelayService.h"

#include "server/Refusal.h"
#include "server/Secrets.h"

namespace brimlet::server {
namespace {

// Nobody types a join code, so it can be long enough never to be guessed or drawn twice.
constexpr std::size_t kJoinCodeLength = 16;

} // namespace

std::string RelayService::Allocate(const Caller& caller, int maxGuests)
{
    // An owner has one allocation at a time. If the earlier one stayed, its later End would erase
    // the new one's slot in _byOwner.
    if (const auto earlier = _byOwner.find(caller.playerId); earlier != _byOwner.end())
        End(*earlier->second);

    std::string id = RandomId();
    Entry fresh{id, caller.playerId, RandomCode(kJoinCodeLength), caller.now, Allocation(maxGuests)};
    // Elements of an unordered_map keep their address when it rehashes, so the other two maps may
    // point at this entry until it is erased.
    Entry& entry = _byId.emplace(id, std::move(fresh)).first->second;
    _byOwner[entry.ownerId] = &entry;
    _byJoinCode[entry.joinCode] = &entry;
    return id;
}

std::string RelayService::JoinCode(const Caller& caller, const std::string& allocationId)
{
    return FindAsOwner(caller, allocationId).joinCode;
}

std::string RelayService::Join(const Caller& caller, const std::string& joinCode, const protocol::Lobby* callersLobby)
{
    const auto found = _byJoinCode.find(joinCode);
    if (found == _byJoinCode.end())
        throw Refusal(Reason::AllocationNotFound, "no allocation has this join code");
    const Entry& entry = *found->second;
    if (entry.ownerId == caller.playerId)
        throw Refusal(Reason::Forbidden, "a host cannot be its own guest");
    if (!Serves(entry, callersLobby))
        throw Refusal(Reason::PlayerNotFound, "you are not in the lobby of this allocation's host");
    // A player holds one admission at most: joining another allocation replaces the earlier one.
    return _admissions[caller.playerId] = entry.id;
}

void RelayService::Release(const Caller& caller, const std::string& allocationId)
{
    End(FindAsOwner(caller, allocationId));
}

bool RelayService::Connect(Peer& peer, const std::string& playerId, const std::string& allocationId,
                           const protocol::Lobby* playersLobby)
{
    Entry* entry = Find(allocationId);
    // A second socket of the owner fails this test while the host is connected. It then finds no
    // admission, since Join refuses owners, and is closed as AllocationNotFound.
    if (entry && entry->ownerId == playerId && !entry->allocation.Host()) {
        entry->allocation.ConnectHost(peer);
        return true;
    }

    // Membership is asked again, since the player may have left the lobby since it joined the allocation.
    if (!entry || !TakeAdmission(playerId, allocationId))
        peer.Close(CloseCode::AllocationNotFound);
    else if (!Serves(*entry, playersLobby))
        peer.Close(CloseCode::NotAMember);
    else
        entry->allocation.ConnectGuest(peer, playerId);
    return false;
}

bool RelayService::Forward(const Peer& sender, const std::string& allocationId, std::string_view bytes)
{
    Entry* entry = Find(allocationId);
    const auto frame = protocol::DecodeRelayFrame(bytes);
    return entry && frame && entry->allocation.Forward(sender, *frame);
}

void RelayService::Disconnect(const Peer& peer, const std::string& allocationId)
{
    Entry* entry = Find(allocationId);
    if (!entry)
        return;
    // Compared by socket and not by player, so a surplus socket of the owner does not end the
    // allocation when it goes.
    if (entry->allocation.Host() == &peer)
        End(*entry);
    else
        entry->allocation.RemoveGuest(peer);
}

void RelayService::Dismiss(const protocol::Lobby& lobby, const std::string& playerId, CloseCode code)
{
    // The lobby must still name the old host when this runs. After a change of host, the lookup
    // would find the new host's allocation instead.
    const auto served = _byOwner.find(lobby.hostId);
    if (served == _byOwner.end())
        return;
    Allocation& allocation = served->second->allocation;
    if (playerId == lobby.hostId)
        allocation.DismissGuests(CloseCode::HostLeft);
    else
        allocation.DismissGuest(playerId, code);
}

bool RelayService::IsHosting(const std::string& playerId) const
{
    const auto found = _byOwner.find(playerId);
    // An allocation whose host has not connected yet does not count as hosting.
    return found != _byOwner.end() && found->second->allocation.Host();
}

void RelayService::Forget(const std::string& playerId)
{
    _admissions.erase(playerId);
}

void RelayService::Sweep(Time now)
{
    for (auto next = _byId.begin(); next != _byId.end();) {
        // Steps on before End erases the entry, since erasing invalidates the iterator to that
        // element only.
        Entry& entry = (next++)->second;
        if (!entry.allocation.Host() && now - entry.created >= protocol::kUnusedAllocationLimit)
            End(entry);
    }
}

RelayService::Entry* RelayService::Find(const std::string& allocationId)
{
    const auto found = _byId.find(allocationId);
    return found == _byId.end() ? nullptr : &found->second;
}

RelayService::Entry& RelayService::FindAsOwner(const Caller& caller, const std::string& allocationId)
{
    Entry* entry = Find(allocationId);
    if (!entry)
        throw Refusal(Reason::AllocationNotFound, "no allocation has this id");
    if (entry->ownerId != caller.playerId)
        throw Refusal(Reason::Forbidden, "the allocation is not yours");
    return *entry;
}

bool RelayService::Serves(const Entry& entry, const protocol::Lobby* guestsLobby)
{
    // A player is in one lobby at most, so being in the one that the owner hosts is being in the one served.
    return guestsLobby && guestsLobby->hostId == entry.ownerId;
}

// A match spends the admission, so a guest that connects again must call Join again; a mismatch
// leaves it in place. Connect spends it before it looks at the lobby, so a guest closed as
// NotAMember has lost it too.
bool RelayService::TakeAdmission(const std::string& playerId, const std::string& allocationId)
{
    const auto found = _admissions.find(playerId);
    if (found == _admissions.end() || found->second != allocationId)
        return false;
    _admissions.erase(found);
    return true;
}

void RelayService::End(Entry& entry)
{
    entry.allocation.End();
    _byOwner.erase(entry.ownerId);
    _byJoinCode.erase(entry.joinCode);
    // Comes last, because the two erasures above read their keys from the entry. Looking it up
    // first means that entry.id is no longer needed when the element is destroyed. The caller's
    // reference dangles from here on.
    _byId.erase(_byId.find(entry.id));
}

} // namespace brimlet::server
