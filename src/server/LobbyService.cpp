/*
 * The rooms live in _byId, while _byCode and _byPlayer point into it; an unordered_map does not
 * move its elements, so these pointers hold until the room is erased. A player sits in at most one
 * room, because Create and Join make it leave the old one first. Operations make their checks,
 * which throw, before they change anything. Removal goes through Unseat and Erase, which keep the
 * three maps in step and tell the observer. A returned reference is good only while its room
 * exists.
 */
#include "server/LobbyService.h"

#include "server/Refusal.h"
#include "server/Secrets.h"

#include <algorithm>
#include <cctype>

namespace brimlet::server {
namespace {

using protocol::LobbyPlayer;

// The pointer leads into the players vector, so it must not be kept across a join or a leave.
LobbyPlayer* FindPlayer(Lobby& lobby, const std::string& playerId)
{
    const auto found = std::ranges::find(lobby.players, playerId, &LobbyPlayer::id);
    return found == lobby.players.end() ? nullptr : &*found;
}

int AvailableSlots(const Lobby& lobby)
{
    return lobby.maxPlayers - static_cast<int>(lobby.players.size());
}

std::string Normalized(std::string code)
{
    // Raised to capitals first, so that the case a player types makes no difference. The parameter
    // is an unsigned char because toupper is undefined for negative values.
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return std::toupper(c); });
    if (code.size() != protocol::kLobbyCodeLength ||
        !std::ranges::all_of(code, [](char c) { return kCodeAlphabet.find(c) != std::string_view::npos; }))
        throw Refusal(Reason::InvalidLobbyCode, "a lobby code is six letters and digits");
    return code;
}

Data Merged(const Data& data, Data changes)
{
    // Insert skips keys that are already there, so the changes win: {a:1, b:2} changed by {b:3,
    // c:4} gives {a:1, b:3, c:4}. No key can be removed this way. The limit applies to the union,
    // so a full set can still have its values replaced.
    changes.insert(data.begin(), data.end());
    if (changes.size() > protocol::kMaxEntries)
        throw Refusal(Reason::BadRequest, "too many data entries");
    return changes;
}

bool IsPublic(const protocol::DataEntry& entry)
{
    return entry.visibility == protocol::Visibility::Public;
}

bool Matches(const Lobby& lobby, const protocol::LobbyQuery& query)
{
    // A member-only entry counts as missing, so that a query cannot be used to find out its value.
    const auto holds = [&](const auto& wanted) {
        const auto found = lobby.data.find(wanted.first);
        return found != lobby.data.end() && IsPublic(found->second) && found->second.value == wanted.second;
    };
    // Without any wanted data, all_of is true and the free slots alone decide.
    return AvailableSlots(lobby) >= query.minAvailableSlots && std::ranges::all_of(query.dataEquals, holds);
}

// Takes the lobby by value, so the hiding happens on a copy and the room keeps its code and data.
Lobby SeenFromOutside(Lobby lobby)
{
    const auto isHidden = [](const auto& entry) { return !IsPublic(entry.second); };
    lobby.code.clear();
    std::erase_if(lobby.data, isHidden);
    for (LobbyPlayer& player : lobby.players)
        std::erase_if(player.data, isHidden);
    return lobby;
}

} // namespace

const Lobby& LobbyService::Create(const Caller& caller, protocol::LobbyOptions options, Data playerData)
{
    Leave(caller.playerId, caller.now);

    const std::string id = RandomId();
    Room& room = _byId[id];
    // Creation counts as the first heartbeat; without it the new room would be unlisted and open
    // to the next sweep.
    room.lastHeartbeat = caller.now;
    room.lobby = {.id = id,
                  .code = UnusedCode(),
                  .name = std::move(options.name),
                  .hostId = caller.playerId,
                  .maxPlayers = options.maxPlayers,
                  .isPrivate = options.isPrivate,
                  .data = std::move(options.data),
                  .players = {{caller.playerId, std::move(playerData)}}};
    room.addresses[caller.playerId] = caller.address;
    _byCode[room.lobby.code] = &room;
    _byPlayer[caller.playerId] = &room;
    // The observer is not called: the creator is the only member and gets the lobby as the result.
    return room.lobby;
}

const Lobby& LobbyService::JoinByCode(const Caller& caller, std::string code, Data playerData)
{
    // A guesser who is over the limit must not learn that a guess was right.
    _wrongCodes.Check(caller);

    // A code of the wrong shape is refused before the lookup and costs nothing; only a well-formed
    // code that finds no lobby is spent as a wrong guess.
    const auto found = _byCode.find(Normalized(std::move(code)));
    if (found == _byCode.end()) {
        _wrongCodes.Spend(caller);
        throw Refusal(Reason::LobbyNotFound, "no lobby has this code");
    }
    return Join(caller, *found->second, std::move(playerData));
}

const Lobby& LobbyService::JoinById(const Caller& caller, const std::string& lobbyId, Data playerData)
{
    Room& room = Find(lobbyId);
    // Not listed means private, or public with its heartbeats stopped; both can still be joined by
    // code.
    if (!room.IsListed(caller.now))
        throw Refusal(Reason::LobbyNotOpen, "the lobby can be joined only by its code");
    return Join(caller, room, std::move(playerData));
}

std::vector<Lobby> LobbyService::Query(const protocol::LobbyQuery& query, Time now)
{
    // The keys point at address strings inside the rooms, which holds because nothing here changes
    // a room.
    std::unordered_map<std::string_view, std::vector<const Room*>> byAddress;
    for (const auto& [id, room] : _byId)
        if (room.IsListed(now) && Matches(room.lobby, query))
            byAddress[room.HostAddress()].push_back(&room);

    std::vector<std::vector<const Room*>*> turns;
    for (auto& [address, rooms] : byAddress) {
        std::ranges::shuffle(rooms, _shuffler);
        turns.push_back(&rooms);
    }
    std::ranges::shuffle(turns, _shuffler);

    std::vector<Lobby> results;
    // Each round takes one room from each address. If A hosts three matches and B one, round 0
    // gives one of each, and the next two rounds give A's others, unless the count is reached
    // sooner.
    for (std::size_t round = 0; !turns.empty(); ++round) {
        for (const std::vector<const Room*>* rooms : turns) {
            if (std::ssize(results) == query.count)
                return results;
            if (round < rooms->size())
                results.push_back(SeenFromOutside((*rooms)[round]->lobby));
        }
        // Drops the addresses with no room left for the next round: B, with one room, goes after
        // round 0, as 1 <= 0 + 1. The loop ends when none are left.
        std::erase_if(turns, [&](const auto* rooms) { return rooms->size() <= round + 1; });
    }
    return results;
}

const Lobby* LobbyService::LobbyOf(const std::string& playerId) const
{
    const auto found = _byPlayer.find(playerId);
    return found == _byPlayer.end() ? nullptr : &found->second->lobby;
}

const Lobby& LobbyService::Get(const Caller& caller, const std::string& lobbyId)
{
    return FindAsMember(caller, lobbyId).lobby;
}

const Lobby& LobbyService::UpdatePlayer(const Caller& caller, const std::string& lobbyId, Data changes)
{
    Lobby& lobby = FindAsMember(caller, lobbyId).lobby;
    // Not null, since FindAsMember has just found the caller among the players.
    Data& data = FindPlayer(lobby, caller.playerId)->data;
    data = Merged(data, std::move(changes));
    _observer.OnChanged(lobby);
    return lobby;
}

void LobbyService::RemovePlayer(const Caller& caller, const std::string& lobbyId, const std::string& playerId)
{
    if (playerId == caller.playerId) {
        // Called only for its check. Without it, a wrong lobby id would still make Leave take the
        // player out of whichever lobby it is in.
        FindAsMember(caller, lobbyId);
    } else {
        Lobby& lobby = FindAsHost(caller, lobbyId).lobby;
        if (!FindPlayer(lobby, playerId))
            throw Refusal(Reason::PlayerNotFound, "that player is not in this lobby");
        _observer.OnRemoved(lobby, playerId);
    }
    Leave(playerId, caller.now);
}

const Lobby& LobbyService::Update(const Caller& caller, const std::string& lobbyId, protocol::LobbyUpdate update)
{
    Lobby& lobby = FindAsHost(caller, lobbyId).lobby;
    // Merged may throw, so it runs before the privacy is touched and a refused update changes
    // nothing.
    lobby.data = Merged(lobby.data, std::move(update.data));
    lobby.isPrivate = update.isPrivate.value_or(lobby.isPrivate);
    _observer.OnChanged(lobby);
    return lobby;
}

void LobbyService::Heartbeat(const Caller& caller, const std::string& lobbyId)
{
    FindAsHost(caller, lobbyId).lastHeartbeat = caller.now;
}

void LobbyService::Delete(const Caller& caller, const std::string& lobbyId)
{
    Room& room = FindAsHost(caller, lobbyId);
    // The host goes first, so the OnDeleted sent by Erase reaches only the other members.
    Unseat(room, caller.playerId);
    Erase(room);
}

void LobbyService::Leave(const std::string& playerId, Time now)
{
    const auto found = _byPlayer.find(playerId);
    if (found == _byPlayer.end())
        return;

    Room& room = *found->second;
    Unseat(room, playerId);
    if (room.lobby.players.empty())
        return Erase(room);

    // Players are appended as they join, so the front one has been here longest and becomes host.
    // A lobby whose heartbeats had already stopped is not revived by the change.
    if (room.lobby.hostId == playerId) {
        room.lobby.hostId = room.lobby.players.front().id;
        // The new host's first heartbeat is a whole period away.
        if (room.IsBeating(now))
            room.lastHeartbeat = now;
    }
    _observer.OnChanged(room.lobby);
}

void LobbyService::Sweep(Time now, const std::function<bool(const std::string&)>& isPlaying)
{
    for (auto next = _byId.begin(); next != _byId.end();) {
        // The iterator moves on before the room can be erased, since erasing invalidates only
        // iterators to that room.
        Room& room = (next++)->second;
        if (!room.IsBeating(now) && !isPlaying(room.lobby.hostId))
            Erase(room);
    }
    _wrongCodes.Sweep(now);
}

LobbyService::Room& LobbyService::Find(const std::string& lobbyId)
{
    const auto found = _byId.find(lobbyId);
    if (found == _byId.end())
        throw Refusal(Reason::LobbyNotFound, "no lobby has this id");
    return found->second;
}

LobbyService::Room& LobbyService::FindAsMember(const Caller& caller, const std::string& lobbyId)
{
    Room& room = Find(lobbyId);
    if (!FindPlayer(room.lobby, caller.playerId))
        throw Refusal(Reason::PlayerNotFound, "you are not in this lobby");
    return room;
}

LobbyService::Room& LobbyService::FindAsHost(const Caller& caller, const std::string& lobbyId)
{
    Room& room = FindAsMember(caller, lobbyId);
    if (room.lobby.hostId != caller.playerId)
        throw Refusal(Reason::Forbidden, "only the host may do this");
    return room;
}

std::string LobbyService::UnusedCode() const
{
    std::string code;
    do
        code = RandomCode(protocol::kLobbyCodeLength);
    while (_byCode.contains(code));
    return code;
}

const Lobby& LobbyService::Join(const Caller& caller, Room& room, Data playerData)
{
    // A member who joins again needs no free slot, even in a full lobby. Its data is replaced
    // here, not merged as in UpdatePlayer.
    if (LobbyPlayer* member = FindPlayer(room.lobby, caller.playerId)) {
        member->data = std::move(playerData);
    } else {
        // Checked before Leave, so that a player turned away keeps its present lobby. Leave cannot
        // erase this room, because the caller is not in it.
        if (AvailableSlots(room.lobby) == 0)
            throw Refusal(Reason::LobbyFull, "the lobby is full");
        Leave(caller.playerId, caller.now);
        room.lobby.players.push_back({caller.playerId, std::move(playerData)});
        room.addresses[caller.playerId] = caller.address;
        _byPlayer[caller.playerId] = &room;
    }
    _observer.OnChanged(room.lobby);
    return room.lobby;
}

void LobbyService::Unseat(Room& room, const std::string& playerId)
{
    // Comes first, because the observer is promised a lobby that still has the player and its
    // host.
    _observer.OnLeaving(room.lobby, playerId);
    _byPlayer.erase(playerId);
    room.addresses.erase(playerId);
    std::erase_if(room.lobby.players, [&](const LobbyPlayer& player) { return player.id == playerId; });
}

void LobbyService::Erase(Room& room)
{
    // Told while the lobby still lists its remaining players. After the last one has left, the
    // list is empty and no member is told, though hostId still names the host.
    _observer.OnDeleted(room.lobby);
    for (const LobbyPlayer& player : room.lobby.players)
        _byPlayer.erase(player.id);
    _byCode.erase(room.lobby.code);
    // Last, as it destroys the room. The id lies inside that room, so it is used for the lookup
    // and the erasing goes by iterator.
    _byId.erase(_byId.find(room.lobby.id));
}

} // namespace brimlet::server
