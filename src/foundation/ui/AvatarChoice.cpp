/*
 * Writes and reads the chosen avatar under two preference keys, with the name taking precedence
 * over the index.
 */
#include "foundation/ui/AvatarChoice.h"

#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/ui/AvatarDatabase.h"
#include "platform/engine/Preferences.h"

#include <algorithm>

namespace brimlet {

AvatarChoice& AvatarChoice::Instance()
{
    static AvatarChoice choice;
    return choice;
}

int AvatarChoice::StoredIndex()
{
    const Preferences& preferences = Preferences::Instance();
    // With 12 avatars a stored 40 becomes 11; the inner max keeps the upper bound at 0 for an
    // empty catalogue.
    const int byIndex = std::clamp(preferences.GetInt(PlayerPrefsKeys::SelectedCharacter, 0), 0,
                                   std::max(0, AvatarDatabase::Count() - 1));
    return AvatarDatabase::GetIndexByName(preferences.GetString(PlayerPrefsKeys::SelectedCharacterName), byIndex);
}

void AvatarChoice::Store(int index)
{
    Preferences& preferences = Preferences::Instance();
    preferences.SetString(PlayerPrefsKeys::SelectedCharacterName, AvatarDatabase::GetAvatarName(index));
    preferences.SetInt(PlayerPrefsKeys::SelectedCharacter, index);
    preferences.Save();
    // Comes after the writes, so listeners that call StoredIndex get the new choice.
    emit Instance().Changed();
}

} // namespace brimlet
