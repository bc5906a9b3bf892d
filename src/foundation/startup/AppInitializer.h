// Starts the services that need no scene, once in a run: the online services, the localization, the saved analytics
// consent and the display manager.

#pragma once

#include "platform/engine/Singleton.h"

#include <QtQml/qqmlregistration.h>

namespace brimlet {

class AppInitializer : public brimlet::Component, public Singleton<AppInitializer> {
    Q_OBJECT
    QML_ELEMENT

protected:
    void OnCreate() override;

private:
    Routine Initialize();
};

} // namespace brimlet
