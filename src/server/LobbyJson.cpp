/*
 * Translates lobby records to JSON and requests into the records that LobbyService takes. Writing
 * leaves nothing out, member-only entries included, so whatever an outsider may not see must be
 * removed from the lobby beforehand. Reading checks types and ranges through Fields, and all data
 * maps share ReadData.
 */
#include "server/LobbyJson.h"

#include "platform/protocol/Limits.h"
#include "platform/protocol/Names.h"

namespace brimlet::server {

using namespace protocol;

namespace {

json::object DataToJson(const Data& data)
{
    json::object object;
    for (const auto& [key, entry] : data) {
        const char* name = entry.visibility == Visibility::Public ? visibility::kPublic : visibility::kMember;
        object[key] = json::object{{"value", entry.value}, {"visibility", name}};
    }
    return object;
}

Visibility ReadVisibility(const Fields& entry)
{
    const std::string name = entry.Name("visibility");
    if (name == visibility::kPublic)
        return Visibility::Public;
    if (name == visibility::kMember)
        return Visibility::Member;
    // Any other name ends here. Refuse must not return, as there is no visibility to give back.
    Fields::Refuse("visibility", "public or member");
}

Data ReadData(const Fields& request, std::string_view key)
{
    Data data;
    // Each entry is an object of its own: {"map": {"value": "x", "visibility": "public"}} gives
    // one public entry, "map".
    for (const auto& member : request.Entries(key)) {
        const Fields entry(member.value());
        data[member.key()] = {entry.Text("value", kMaxValueBytes), ReadVisibility(entry)};
    }
    return data;
}

} // namespace

json::object ToJson(const Lobby& lobby)
{
    json::array players;
    for (const LobbyPlayer& player : lobby.players)
        players.push_back(json::object{{"id", player.id}, {"data", DataToJson(player.data)}});

    return {
        {"id", lobby.id},
        {"code", lobby.code},
        {"name", lobby.name},
        {"hostId", lobby.hostId},
        {"maxPlayers", lobby.maxPlayers},
        {"isPrivate", lobby.isPrivate},
        {"data", DataToJson(lobby.data)},
        {"players", std::move(players)},
    };
}

Data ReadPlayerData(const Fields& request)
{
    return ReadData(request, "playerData");
}

LobbyOptions ReadLobbyOptions(const Fields& request)
{
    return {.name = request.Name("name"),
            .maxPlayers = request.Integer("maxPlayers", kMinLobbyPlayers, kMaxLobbyPlayers),
            .isPrivate = request.Flag("isPrivate"),
            .data = ReadData(request, "data")};
}

LobbyUpdate ReadLobbyUpdate(const Fields& request)
{
    LobbyUpdate update{.data = ReadData(request, "data")};
    // When the field is absent the optional stays empty, which LobbyService::Update takes as
    // keeping the present setting.
    if (request.Has("isPrivate"))
        update.isPrivate = request.Flag("isPrivate");
    return update;
}

LobbyQuery ReadLobbyQuery(const Fields& request)
{
    LobbyQuery query{.count = request.Integer("count", 1, kMaxQueryResults), .dataEquals = request.Texts("dataEquals")};
    // When absent, the default of LobbyQuery applies. An explicit 0 lets full lobbies match too.
    if (request.Has("minAvailableSlots"))
        query.minAvailableSlots = request.Integer("minAvailableSlots", 0, kMaxLobbyPlayers);
    return query;
}

} // namespace brimlet::server
