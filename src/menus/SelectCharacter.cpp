/*
 * Copies the picture of the stored avatar index into the target image, once on creation and again
 * at each Changed signal from AvatarChoice.
 */
#include "menus/SelectCharacter.h"

#include "foundation/ui/AvatarChoice.h"
#include "foundation/ui/AvatarDatabase.h"

namespace brimlet {

void SelectCharacter::OnCreate()
{
    ShowStoredAvatar();
    connect(&AvatarChoice::Instance(), &AvatarChoice::Changed, this, &SelectCharacter::ShowStoredAvatar);
}

void SelectCharacter::ShowStoredAvatar()
{
    if (_targetImage && !IsDestroyed())
        _targetImage->setProperty("source", AvatarDatabase::GetAvatar(AvatarChoice::StoredIndex()));
}

} // namespace brimlet
