/*
 * Answers one request at a time: Answer parses it, checks the caller's quota, runs the operation
 * by name and charges for the reply by its size. Names that start with "relay." go to
 * RunRelayOperation and the others to RunLobbyOperation. Both return the result object or throw a
 * Refusal, so a reply carries either a result or an error.
 */
#include "server/RequestDispatcher.h"

#include "platform/protocol/Names.h"
#include "server/AttackLog.h"
#include "server/LobbyJson.h"
#include "server/Refusal.h"

#include <boost/json/serialize.hpp>

namespace brimlet::server {
namespace {

namespace op = protocol::op;

json::object Result(const Lobby& lobby)
{
    return {{"lobby", ToJson(lobby)}};
}

json::object Result(const std::vector<Lobby>& lobbies)
{
    // A query without matches still replies with an empty array.
    json::array list;
    for (const Lobby& lobby : lobbies)
        list.push_back(ToJson(lobby));
    return {{"lobbies", std::move(list)}};
}

json::object RunLobbyOperation(LobbyService& lobbies, const Caller& caller, std::string_view name,
                               const Fields& request)
{
    // Read only on demand, since creating, joining by code, querying and listing joined lobbies
    // take no lobbyId.
    const auto lobbyId = [&] { return request.Name("lobbyId"); };

    if (name == op::kCreateLobby)
        return Result(lobbies.Create(caller, ReadLobbyOptions(request), ReadPlayerData(request)));
    if (name == op::kJoinLobbyByCode) // whatever was typed is a code, if only an invalid one
        return Result(
            lobbies.JoinByCode(caller, request.Text("code", protocol::kMaxRequestBytes), ReadPlayerData(request)));
    if (name == op::kJoinLobbyById)
        return Result(lobbies.JoinById(caller, lobbyId(), ReadPlayerData(request)));
    if (name == op::kQueryLobbies)
        return Result(lobbies.Query(ReadLobbyQuery(request), caller.now));
    if (name == op::kGetLobby)
        return Result(lobbies.Get(caller, lobbyId()));
    if (name == op::kUpdateLobby)
        return Result(lobbies.Update(caller, lobbyId(), ReadLobbyUpdate(request)));
    if (name == op::kUpdatePlayer)
        return Result(lobbies.UpdatePlayer(caller, lobbyId(), ReadPlayerData(request)));
    if (name == op::kJoinedLobbies) {
        json::array ids;
        if (const Lobby* lobby = lobbies.LobbyOf(caller.playerId))
            ids.emplace_back(lobby->id);
        return {{"lobbyIds", std::move(ids)}};
    }

    // The operations from here on have nothing to report and share the empty result below. The
    // last branch catches every name that matched nothing.
    if (name == op::kRemovePlayer)
        lobbies.RemovePlayer(caller, lobbyId(), request.Name("playerId"));
    else if (name == op::kHeartbeat)
        lobbies.Heartbeat(caller, lobbyId());
    else if (name == op::kDeleteLobby)
        lobbies.Delete(caller, lobbyId());
    else
        throw Refusal(Reason::UnknownRequest, "no such operation");
    return {};
}

json::object RunRelayOperation(RelayService& relay, const LobbyService& lobbies, const Caller& caller,
                               std::string_view name, const Fields& request)
{
    if (name == op::kAllocateRelay)
        return {{"allocationId", relay.Allocate(caller, request.Integer("maxGuests", 1, protocol::kMaxRelayGuests))}};
    if (name == op::kRelayJoinCode)
        return {{"joinCode", relay.JoinCode(caller, request.Name("allocationId"))}};
    // The relay keeps no lobbies of its own, so it is handed the one the caller is in now, or
    // null, to compare its host with the allocation's owner.
    if (name == op::kJoinRelay)
        return {{"allocationId", relay.Join(caller, request.Name("joinCode"), lobbies.LobbyOf(caller.playerId))}};

    if (name == op::kReleaseRelay)
        relay.Release(caller, request.Name("allocationId"));
    else
        throw Refusal(Reason::UnknownRequest, "no such operation");
    return {};
}

} // namespace

std::optional<std::string> RequestDispatcher::Answer(const Caller& caller, std::string_view message)
{
    json::object reply;
    // Stays false when parsing or the quota check fails, so a refused request is not charged and
    // does not push the caller deeper into debt.
    bool isAdmitted = false;
    try {
        const json::value parsed = ParseJson(message);
        const Fields request(parsed);
        // Stored before the quota check and the operation, so that a refusal from either can say
        // which request it answers. A refusal before this point gives no reply at all.
        reply.emplace("id", request.Integer("id"));
        _requests.Check(caller);
        isAdmitted = true;

        const std::string name = request.Name("op");
        json::object result = name.starts_with("relay.") ? RunRelayOperation(_relay, _lobbies, caller, name, request)
                                                         : RunLobbyOperation(_lobbies, caller, name, request);
        reply["result"] = std::move(result);
    } catch (const Refusal& refusal) {
        // Counted even when no reply follows. Exceptions of other types are not caught here and
        // leave Answer.
        Attacks().Note(refusal.reason, caller.now);
        if (!reply.contains("id"))
            return std::nullopt;
        reply["error"] = ToJson(refusal);
    }
    // An admitted request pays for an error reply as well. A reply of 10,000 bytes costs 3
    // requests: 10,000 + 4,095, divided by 4,096 and rounded down.
    std::string text = json::serialize(reply);
    // Only once the reply is built is its cost known; a large one leaves the caller in debt.
    if (isAdmitted)
        _requests.Charge(caller, policy::RequestsFor(text.size()));
    return text;
}

} // namespace brimlet::server
