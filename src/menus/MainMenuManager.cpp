#include "menus/MainMenuManager.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/SceneNames.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "foundation/ui/ConfirmDialog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"

namespace brimlet {

namespace {

void ChangeMusic(const AudioClip& clip)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->ChangeMusic(clip);
}

} // namespace

void MainMenuManager::ExitGame() const
{
    ConfirmDialog::Show({.header = LocalizationManager::GetString(GameStrings::ExitHeader),
                         .message = LocalizationManager::GetString(GameStrings::ExitMessage),
                         .onConfirm = Engine::Quit,
                         .confirmLabel = LocalizationManager::GetString(GameStrings::SavedGameYes),
                         .cancelLabel = LocalizationManager::GetString(GameStrings::SavedGameNo)});
}

void MainMenuManager::StartStudyAlone() const
{
    Preferences& preferences = Preferences::Instance();
    preferences.SetInt(PlayerPrefsKeys::GameMode, static_cast<int>(MultiplayerMode::Study));
    preferences.SetInt(PlayerPrefsKeys::SessionMode, 0);
    preferences.SetInt(PlayerPrefsKeys::LoadSavedGame, 0);
    preferences.Save();
    if (CoffeeBeanTransition* transition = CoffeeBeanTransition::Instance())
        transition->TransitionToScene(SceneNames::Study);
}

Routine MainMenuManager::Open()
{
    if (!std::exchange(splashPlayed, true)) {
        ChangeMusic(_splashSound);
        co_await _splash->Play();
    }
    ChangeMusic(_normalSong);
}

} // namespace brimlet
