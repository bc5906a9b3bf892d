// Stands in the first scene, stacks the persistent interface and the main menu, and leaves.

#pragma once

#include "foundation/config/SceneNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"

namespace brimlet {

class Bootstrap : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT

protected:
    void OnStart() override { StartRoutine(StackScenes()); }

private:
    Routine StackScenes()
    {
        SceneManager& scenes = SceneManager::Instance();
        co_await scenes.LoadSceneAsync(SceneNames::PersistentUI, LoadMode::Additive);
        co_await scenes.LoadSceneAsync(SceneNames::MainMenu, LoadMode::Additive);
        scenes.SetActiveScene(SceneNames::MainMenu);
        scenes.UnloadScene(scenes.SceneOf(this));
    }
};

} // namespace brimlet
