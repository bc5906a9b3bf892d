/*
 * Adds a button for each avatar and keeps the selection in step with the stored choice. A click
 * selects and then stores, while a change reported by AvatarChoice only selects.
 */
#include "menus/AvatarPickerUI.h"

#include "foundation/ui/AvatarChoice.h"
#include "foundation/ui/AvatarDatabase.h"

namespace brimlet {

void AvatarPickerUI::SelectSilently(int index)
{
    // The preview changes only if the base class reports that the selection went through.
    if (PickerUI::SelectSilently(index) && _previewImage)
        _previewImage->setProperty("source", AvatarDatabase::GetAvatar(index));
}

void AvatarPickerUI::OnCreate()
{
    for (int index = 0; index < AvatarDatabase::Count(); ++index) {
        const QString name = AvatarDatabase::GetAvatarName(index);
        AddButton({{"objectName", "avatar_" + name}, {"source", AvatarDatabase::GetAvatarByName(name)}});
    }
    // Comes after the loop, since the index refers to the buttons added there.
    SelectSilently(AvatarChoice::StoredIndex());
    // Another picker of the same scene may choose too.
    connect(&AvatarChoice::Instance(), &AvatarChoice::Changed, this,
            [this] { SelectSilently(AvatarChoice::StoredIndex()); });
}

void AvatarPickerUI::OnButtonClicked(int index)
{
    SelectSilently(index);
    AvatarChoice::Store(index);
}

} // namespace brimlet
