/*
 * Finds a client's player object among the session's spawned ones and fills in the name and avatar
 * it carries. At spawn the owning peer reads both from its stored preferences and sends them in
 * one server call, whose handler on the host writes them to the network variables.
 */
#include "competitive/rounds/CompetitiveNetworkPlayer.h"

#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/AvatarDatabase.h"
#include "platform/engine/Preferences.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"

namespace brimlet {

CompetitiveNetworkPlayer* CompetitiveNetworkPlayer::Of(const net::NetworkManager* session, net::ClientId client)
{
    if (!session)
        return nullptr;
    for (const net::NetworkObject* object : session->SpawnedObjects()) {
        if (!object->IsPlayerObject() || object->OwnerClientId() != client)
            continue;
        QObject* root = object->parent();
        // This component and the network object hang under one root as siblings, hence the step up
        // to the parent and a search of its direct children only.
        if (auto* player =
                root ? root->findChild<CompetitiveNetworkPlayer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
            return player;
    }
    return nullptr;
}

void CompetitiveNetworkPlayer::OnNetworkSpawn()
{
    // Without this check a peer would send its own stored name for another client's player.
    if (!IsOwner())
        return;
    const Preferences& preferences = Preferences::Instance();
    const QString name = preferences.GetString(PlayerPrefsKeys::PlayerName,
                                               LocalizationManager::GetString(GameStrings::DefaultPlayerName));
    int avatar = preferences.GetInt(PlayerPrefsKeys::SelectedCharacter, 0);
    // A stored character name wins over the stored index, which then goes unused.
    if (const QString byName = preferences.GetString(PlayerPrefsKeys::SelectedCharacterName); !byName.isEmpty())
        avatar = AvatarDatabase::GetIndexByName(byName, 0);
    SetPlayerIdentityServerRpc(name, avatar);
}

void CompetitiveNetworkPlayer::OnSetPlayerIdentity(const QString& name, std::int32_t avatarIndex)
{
    // A blank name still names the player.
    PlayerName.SetValue(net::FixedString64(name.trimmed().isEmpty() ? QStringLiteral("Player") : name));
    AvatarIndex.SetValue(avatarIndex);
}

} // namespace brimlet
