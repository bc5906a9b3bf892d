// The notice that the game was started without its launcher. It gates nothing.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace brimlet {

class LauncherCheck : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ Message CONSTANT)

public:
    static constexpr auto LauncherArg = "-launcher";
    static constexpr Seconds DisplaySeconds = 8s;

    static void CheckLaunchedViaLauncher();

    /// In the language of the device rather than the one chosen in the game.
    QString Message() const;

protected:
    void OnStart() override { StartRoutine(ShowWarning()); }

private:
    Routine ShowWarning();
};

} // namespace brimlet
