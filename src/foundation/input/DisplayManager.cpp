/*
 * All switching runs through SetFullscreen, which changes the window, saves the choice and only
 * then tells listeners.
 */
#include "foundation/input/DisplayManager.h"

#include "foundation/config/PlayerPrefsKeys.h"
#include "platform/engine/GameWindow.h"
#include "platform/engine/Preferences.h"

namespace brimlet {

void DisplayManager::SetFullscreen(bool enabled)
{
    GameWindow::Instance().SetFullscreen(enabled);
    Preferences::Instance().SetInt(PlayerPrefsKeys::Fullscreen, enabled ? 1 : 0);
    Preferences::Instance().Save();
    emit OnFullscreenToggled(enabled);
}

void DisplayManager::ToggleFullscreen()
{
    // Asks the window itself, not the stored choice.
    SetFullscreen(!GameWindow::Instance().IsFullscreen());
}

void DisplayManager::OnCreate()
{
    // Only the accepted instance binds the key; a second binding would toggle straight back.
    if (BecomeInstanceOrDestroy())
        _toggleKey.emplace(Qt::Key_F11, [this] { ToggleFullscreen(); });
}

} // namespace brimlet
