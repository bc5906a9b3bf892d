/*
 * Reads which avatars the lobby's members hold, moves the local player off one that an earlier
 * member has, and sends a changed avatar to the lobby. _avatarCache maps a player's id to an index
 * and is preferred to the lobby's own data where both exist. ResolveLocalAvatarConflictAsync
 * chooses a free index and leaves the sending to UpdateAvatarInLobbyAsync. Each of the two has a
 * flag that stays set while it waits, because other calls can come in meanwhile.
 */
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/network/Services.h"
#include "foundation/ui/AvatarDatabase.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "sessions/AvatarConflict.h"
#include "sessions/AvatarPickerLobbyUI.h"
#include "sessions/LobbyScript.h"
#include "sessions/LobbyText.h"

namespace brimlet {

int LobbyScript::AvatarOf(const protocol::LobbyPlayer& player) const
{
    if (const auto cached = _avatarCache.find(QString::fromStdString(player.id)); cached != _avatarCache.end())
        return cached->second;
    // A player without a readable index counts as avatar 0 here, whereas GetTakenAvatarIndices
    // leaves such a player out.
    return ReadIndex(DataValue(player.data, AvatarIndexKey)).value_or(0);
}

std::set<int> LobbyScript::GetTakenAvatarIndices() const
{
    std::set<int> taken;
    if (!_hostLobby)
        return taken;
    const QString own = OwnId();
    for (const protocol::LobbyPlayer& player : _hostLobby->players) {
        const QString id = QString::fromStdString(player.id);
        if (id == own)
            continue;
        if (const auto cached = _avatarCache.find(id); cached != _avatarCache.end())
            taken.insert(cached->second);
        else if (const std::optional<int> index = ReadIndex(DataValue(player.data, AvatarIndexKey)))
            taken.insert(*index);
    }
    return taken;
}

void LobbyScript::SyncCacheFromLobby(const protocol::Lobby& lobby)
{
    for (const protocol::LobbyPlayer& player : lobby.players) {
        // A missing or unreadable index leaves the cached one as it was.
        if (const std::optional<int> index = ReadIndex(DataValue(player.data, AvatarIndexKey)))
            _avatarCache[QString::fromStdString(player.id)] = *index;
    }
}

Routine LobbyScript::ResolveLocalAvatarConflictAsync()
{
    if (_resolvingAvatarConflict || !_hostLobby)
        co_return;
    const int chosen = Preferences::Instance().GetInt(PlayerPrefsKeys::SelectedCharacter, 0);
    std::set<int> earlier;
    const std::string own = OwnId().toStdString();
    // The order of the list decides who gives way. If the first and second member both have avatar
    // 2, the second moves and the first finds nobody before it. If the own id is not in the list,
    // everyone in it counts as earlier.
    for (const protocol::LobbyPlayer& player : _hostLobby->players) {
        if (player.id == own)
            break;
        if (const std::optional<int> index = ReadIndex(DataValue(player.data, AvatarIndexKey)))
            earlier.insert(*index);
    }
    if (!earlier.contains(chosen))
        co_return;

    // There is no wait between the check of this flag and this line, so a second call cannot get
    // in between.
    _resolvingAvatarConflict = true;
    // The search avoids the avatars of all other members, not just the earlier ones, or the move
    // could cause the next conflict. With 2 chosen and 2 and 3 taken out of 5, it gives 4.
    const int resolved = FreeAvatarAfter(chosen, AvatarDatabase::Count(), GetTakenAvatarIndices());
    if (resolved != chosen) {
        Preferences& preferences = Preferences::Instance();
        preferences.SetString(PlayerPrefsKeys::SelectedCharacterName, AvatarDatabase::GetAvatarName(resolved));
        preferences.SetInt(PlayerPrefsKeys::SelectedCharacter, resolved);
        preferences.Save();
        co_await UpdateAvatarInLobbyAsync(resolved);
        if (_avatarPickerLobbyUI)
            _avatarPickerLobbyUI->SyncToIndex(resolved);
    }
    _resolvingAvatarConflict = false;
}

Routine LobbyScript::UpdateAvatarInLobbyAsync(int avatarIndex)
{
    if (!_hostLobby)
        co_return;
    if (_updatingAvatar) {
        // The running loop picks this up after its request, and a later call overwrites it: while
        // 3 is being sent, 5 and then 7 lead to 7 alone. This call returns before its index has
        // been sent.
        _pendingAvatarIndex = avatarIndex;
        co_return;
    }
    _updatingAvatar = true;
    for (;;) {
        // Emptied before the request, so that a value found afterwards must have come in during
        // it.
        _pendingAvatarIndex.reset();
        if (!_hostLobby)
            break;
        std::optional<QString> failure;
        try {
            protocol::Data data{{AvatarIndexKey, {std::to_string(avatarIndex), protocol::Visibility::Member}}};
            co_await Services::Online().Lobbies().UpdatePlayer(_hostLobby->id, std::move(data));
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (failure) {
            Log::Error(QStringLiteral("[Lobby] Failed to update avatar: %1").arg(*failure));
        } else {
            // Written once the lobby has accepted the index, so a failed request leaves the cache
            // alone. A failure is not retried, but a pending index is still sent.
            _avatarCache[OwnId()] = avatarIndex;
            NotifyAvatarChanged(avatarIndex);
        }
        if (!_pendingAvatarIndex || !_hostLobby)
            break;
        avatarIndex = *_pendingAvatarIndex;
    }
    _updatingAvatar = false;
    _pendingAvatarIndex.reset();
}

} // namespace brimlet
