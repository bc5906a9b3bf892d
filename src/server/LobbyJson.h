// The lobby records, to and from JSON.
#pragma once

#include "platform/protocol/Lobby.h"
#include "server/Fields.h"

namespace brimlet::server {

json::object ToJson(const protocol::Lobby& lobby);

protocol::Data ReadPlayerData(const Fields& request);
protocol::LobbyOptions ReadLobbyOptions(const Fields& request);
protocol::LobbyUpdate ReadLobbyUpdate(const Fields& request);
protocol::LobbyQuery ReadLobbyQuery(const Fields& request);

} // namespace brimlet::server
