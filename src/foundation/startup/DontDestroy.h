// Keeps the first tree that holds it across scene loads, and destroys any later one.

#pragma once

#include "platform/engine/SceneManager.h"
#include "platform/engine/Singleton.h"

namespace brimlet {

class DontDestroy : public brimlet::Component, public Singleton<DontDestroy> {
    Q_OBJECT
    QML_ELEMENT

protected:
    void OnCreate() override
    {
        if (BecomeInstanceOrDestroy())
            SceneManager::Instance().KeepAcrossScenes(this);
    }
};

} // namespace brimlet
