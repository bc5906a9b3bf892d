/*
 * Reads texts, players and data entries for the lobby code, turning an absent player or entry, or
 * a malformed number, into null or an empty optional instead of an error.
 */
#include "sessions/LobbyText.h"

#include "foundation/localization/LocalizationManager.h"
#include "sessions/LobbyScript.h"

namespace brimlet {

QString Ui(const char* key, const QVariantList& arguments)
{
    return LocalizationManager::GetString(key, arguments);
}

const protocol::LobbyPlayer* FindPlayer(const protocol::Lobby& lobby, const QString& playerId)
{
    const std::string id = playerId.toStdString();
    for (const protocol::LobbyPlayer& player : lobby.players) {
        // The result points into lobby.players, so it must not be kept once that lobby is
        // replaced.
        if (player.id == id)
            return &player;
    }
    return nullptr;
}

std::optional<QString> DataValue(const protocol::Data& data, const char* key)
{
    const auto found = data.find(key);
    return found == data.end() ? std::nullopt : std::optional(QString::fromStdString(found->second.value));
}

bool IsReady(const protocol::LobbyPlayer& player)
{
    // A missing entry compares unequal, so a player without the flag counts as not ready.
    return DataValue(player.data, LobbyScript::IsReadyKey) == QStringLiteral("true");
}

std::optional<int> ReadIndex(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool isNumber = false;
    // toInt also gives 0 for bad text; the flag tells index 0 from "abc".
    const int value = text->toInt(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

} // namespace brimlet
