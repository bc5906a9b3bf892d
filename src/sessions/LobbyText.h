// Small readings of lobby records shared by the lobby's flows: texts of the interface, and players' data.

#pragma once

#include "platform/protocol/Lobby.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace brimlet {

QString Ui(const char* key, const QVariantList& arguments = {});

/// The player with this sign-in id, or null.
const protocol::LobbyPlayer* FindPlayer(const protocol::Lobby& lobby, const QString& playerId);

/// A text entry of lobby or player data, when there is one.
std::optional<QString> DataValue(const protocol::Data& data, const char* key);

/// "IsReady" is exactly "true".
bool IsReady(const protocol::LobbyPlayer& player);

/// A whole decimal number, as the avatar index is kept.
std::optional<int> ReadIndex(const std::optional<QString>& text);

} // namespace brimlet
