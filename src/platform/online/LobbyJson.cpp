/*
 * Turns the protocol's lobby types into JSON for requests, and the JSON of answers and events back
 * into lobbies. Both ToJson overloads build objects for sending; LobbyFromJson reads what comes
 * back, with DataFromJson for the lobby's own data and for that of each player. Reading does not
 * fail on odd input: a member that is missing or of the wrong type becomes a default.
 */
#include "platform/online/LobbyJson.h"

#include "platform/protocol/Names.h"

#include <QJsonArray>

namespace brimlet::online {
namespace {

std::string Text(const QJsonObject& json, const char* key)
{
    return json.value(key).toString().toStdString();
}

// Anything not marked public, even a missing or unknown visibility, is read as Member, so a
// doubtful entry is not taken for a public one.
protocol::Data DataFromJson(const QJsonObject& json)
{
    protocol::Data data;
    for (auto entry = json.begin(); entry != json.end(); ++entry) {
        const QJsonObject value = entry.value().toObject();
        data.emplace(
            entry.key().toStdString(),
            protocol::DataEntry{.value = Text(value, "value"),
                                .visibility = value.value("visibility").toString() == protocol::visibility::kPublic
                                                  ? protocol::Visibility::Public
                                                  : protocol::Visibility::Member});
    }
    return data;
}

} // namespace

QJsonObject ToJson(const protocol::Data& data)
{
    QJsonObject json;
    for (const auto& [key, entry] : data) {
        const char* visibility = entry.visibility == protocol::Visibility::Public ? protocol::visibility::kPublic
                                                                                  : protocol::visibility::kMember;
        json.insert(QString::fromStdString(key),
                    QJsonObject{{"value", QString::fromStdString(entry.value)}, {"visibility", visibility}});
    }
    return json;
}

QJsonObject ToJson(const protocol::LobbyQuery& query)
{
    QJsonObject json{{"count", query.count}, {"minAvailableSlots", query.minAvailableSlots}};
    // Without conditions the member is left out, not sent as an empty object.
    if (!query.dataEquals.empty()) {
        QJsonObject equals;
        for (const auto& [key, value] : query.dataEquals)
            equals.insert(QString::fromStdString(key), QString::fromStdString(value));
        json.insert("dataEquals", equals);
    }
    return json;
}

// An empty object gives a lobby with empty texts, maxPlayers 0, no data and no players. A missing
// isPrivate counts as true, so a lobby is open only when the JSON says so.
protocol::Lobby LobbyFromJson(const QJsonObject& json)
{
    protocol::Lobby lobby{
        .id = Text(json, "id"),
        .code = Text(json, "code"),
        .name = Text(json, "name"),
        .hostId = Text(json, "hostId"),
        .maxPlayers = json.value("maxPlayers").toInt(),
        .isPrivate = json.value("isPrivate").toBool(true),
        .data = DataFromJson(json.value("data").toObject()),
    };
    for (const QJsonValue player : json.value("players").toArray()) {
        lobby.players.push_back(
            {.id = Text(player.toObject(), "id"), .data = DataFromJson(player.toObject().value("data").toObject())});
    }
    return lobby;
}

} // namespace brimlet::online
