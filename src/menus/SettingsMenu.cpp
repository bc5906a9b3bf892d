/*
 * Moves values between the controls of two settings panels, the preferences and the sound and
 * display services. Each OnCreate fills the controls from the store and then applies what was
 * read; after that the setters carry changes the other way. Helpers local to the file hold what
 * both panels share. The full-screen switch is followed only between OnEnable and OnDisable,
 * through a connection that each panel keeps.
 */
#include "menus/SettingsMenu.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/input/DisplayManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/ToastManager.h"
#include "menus/MainMenuManager.h"
#include "menus/OptionRules.h"
#include "platform/engine/GameWindow.h"
#include "platform/engine/Preferences.h"

namespace brimlet {

namespace {

// The slider must not be null; PassVolume checks it first.
float ValueOf(const QQuickItem* slider)
{
    return slider->property("value").toFloat();
}

/// Sets a control's state without the handlers that only a player's own touch raises.
void Show(QQuickItem* control, const char* property, const QVariant& value)
{
    if (control)
        control->setProperty(property, value);
}

// A store without the key counts as full screen, and any value other than 1 as windowed.
bool IsFullscreenStored()
{
    return Preferences::Instance().GetInt(PlayerPrefsKeys::Fullscreen, 1) == 1;
}

void SetScreenModeAndStore(bool enabled)
{
    GameWindow::Instance().SetFullscreen(enabled);
    Preferences::Instance().SetInt(PlayerPrefsKeys::Fullscreen, enabled ? 1 : 0);
    Preferences::Instance().Save();
}

void ShowStoredVolumes(QQuickItem* music, QQuickItem* effects)
{
    const Preferences& preferences = Preferences::Instance();
    Show(music, "value", preferences.GetFloat(PlayerPrefsKeys::MusicVolume, AudioManager::defaultVolumeMusic));
    Show(effects, "value", preferences.GetFloat(PlayerPrefsKeys::SFXVolume, AudioManager::defaultVolumeSFX));
}

// The setter comes as a member pointer so that music and effects share the null checks. Without a
// sound service or a slider nothing happens.
void PassVolume(const QQuickItem* slider, void (AudioManager::*set)(float))
{
    if (AudioManager* audio = AudioManager::Instance(); audio && slider)
        (audio->*set)(ValueOf(slider));
}

/// Shows the stored choice on the switch, also when F11 changed it while the panel was closed, and every change made
/// elsewhere while it stays open.
QMetaObject::Connection FollowFullscreen(QQuickItem* toggle, QObject* panel)
{
    Show(toggle, "checked", IsFullscreenStored());
    DisplayManager* display = DisplayManager::Instance();
    if (!display)
        return {};
    // The panel is the context object, so the connection ends with it. The QPointer covers a
    // switch that is destroyed before the panel.
    return QObject::connect(display, &DisplayManager::OnFullscreenToggled, panel,
                            [toggle = QPointer(toggle)](bool enabled) { Show(toggle, "checked", enabled); });
}

} // namespace

void SettingsMenu::OnCreate()
{
    const Preferences& preferences = Preferences::Instance();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->RefreshVolume();
        ShowStoredVolumes(_musicVolumeSlider, _sfxVolumeSlider);
        // The setters read the sliders back, so the stored values must be shown first. In the
        // other order they would pass on whatever the sliders started with.
        SetMusicVolume();
        SetSFXVolume();
    }
    const bool isFullscreen = IsFullscreenStored();
    Show(_fullscreenToggle, "checked", isFullscreen);
    SetFullscreen(isFullscreen);
    Show(_showBubblesToggle, "checked", preferences.GetInt(PlayerPrefsKeys::ShowInitialBubble, 1) == 1);
}

void SettingsMenu::OnEnable()
{
    // The name may have been given since the panel was made, hidden, with its scene.
    Show(_playerNameInput, "text",
         Preferences::Instance().GetString(PlayerPrefsKeys::PlayerName,
                                           LocalizationManager::GetString(GameStrings::DefaultPlayerName)));

    // The handle is overwritten here, so each OnEnable needs its OnDisable. Without it the older
    // connection could no longer be cut and would go on changing the switch.
    _fullscreenToggled = FollowFullscreen(_fullscreenToggle, this);
}

void SettingsMenu::SetMusicVolume()
{
    PassVolume(_musicVolumeSlider, &AudioManager::SetMusicVolume);
}

void SettingsMenu::SetSFXVolume()
{
    PassVolume(_sfxVolumeSlider, &AudioManager::SetSFXVolume);
}

void SettingsMenu::SetFullscreen(bool enabled)
{
    if (DisplayManager* display = DisplayManager::Instance())
        display->SetFullscreen(enabled);
    else
        SetScreenModeAndStore(enabled);
}

// Writes the key that StudyModeOptions also reads and stores, so whichever panel saved last
// decides.
void SettingsMenu::SetShowBubbles(bool enabled)
{
    Preferences::Instance().SetInt(PlayerPrefsKeys::ShowInitialBubble, enabled ? 1 : 0);
    Preferences::Instance().Save();
}

void SettingsMenu::SavePlayerName()
{
    if (!_playerNameInput)
        return;
    const PlayerName name =
        TidyPlayerName(_playerNameInput->property("text").toString(), PlayerPrefsKeys::MaxPlayerNameLength);
    // The warning does not stop the save: the shortened name is stored below.
    if (name.wasCut)
        ToastManager::ShowWarning(LocalizationManager::GetString(GameStrings::PlayerNameTooLong));
    // When tidying leaves nothing, the name stored before stays and no signal goes out.
    if (name.text.isEmpty())
        return;
    Preferences::Instance().SetString(PlayerPrefsKeys::PlayerName, name.text);
    Preferences::Instance().Save();
    // Comes after the save, so a listener that reads the preferences finds the new name.
    if (MainMenuManager* menu = MainMenuManager::Instance())
        emit menu->PlayerNameChanged();
}

void AudioSettingsUI::OnCreate()
{
    if (AudioManager::Instance()) {
        ShowStoredVolumes(_musicVolumeSlider, _sfxVolumeSlider);
        SetMusicVolume();
        SetSFXVolume();
    }
    const bool isFullscreen = IsFullscreenStored();
    Show(_fullscreenToggle, "checked", isFullscreen);
    // Only the window is set. The value has just come from the store, so unlike SetFullscreen this
    // writes nothing back.
    GameWindow::Instance().SetFullscreen(isFullscreen);
}

void AudioSettingsUI::OnEnable()
{
    _fullscreenToggled = FollowFullscreen(_fullscreenToggle, this);
}

void AudioSettingsUI::SetMusicVolume()
{
    PassVolume(_musicVolumeSlider, &AudioManager::SetMusicVolume);
}

void AudioSettingsUI::SetSFXVolume()
{
    PassVolume(_sfxVolumeSlider, &AudioManager::SetSFXVolume);
}

void AudioSettingsUI::SetFullscreen(bool enabled)
{
    SetScreenModeAndStore(enabled);
}

} // namespace brimlet
