/*
 * Puts the target's text on the clipboard and confirms it with a toast, unless the target is unset
 * or already destroyed.
 */
#include "sessions/CopyOnClick.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/ToastManager.h"
#include "platform/engine/Engine.h"

namespace brimlet {

void CopyOnClick::OnClick()
{
    if (!textToCopy)
        return;
    Engine::CopyToClipboard(textToCopy->property("text").toString());
    ToastManager::Show(LocalizationManager::GetString("ToastLobbyIdCopied"), ToastManager::ToastType::Info);
}

} // namespace brimlet
