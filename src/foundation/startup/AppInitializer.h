// Starts the services that need no scene, once in a run.

#pragma once

#include "foundation/input/DisplayManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Singleton.h"

#include <QQuickItem>

namespace brimlet {

class AppInitializer : public Component, public Singleton<AppInitializer> {
    Q_OBJECT
    QML_ELEMENT

protected:
    void OnCreate() override
    {
        if (!BecomeInstanceOrDestroy())
            return;
        SceneManager::Instance().KeepAcrossScenes(this);
        LocalizationManager::Initialize();
        if (!DisplayManager::Instance())
            Create<DisplayManager>(SceneManager::Instance().CreatePersistent("DisplayManager"));
    }
};

} // namespace brimlet
