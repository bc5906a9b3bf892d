// Lobbies and their data in the JSON of the services socket.

#pragma once

#include "platform/protocol/Lobby.h"

#include <QJsonObject>

namespace brimlet::online {

QJsonObject ToJson(const protocol::Data& data);
QJsonObject ToJson(const protocol::LobbyQuery& query);
protocol::Lobby LobbyFromJson(const QJsonObject& json);

} // namespace brimlet::online
