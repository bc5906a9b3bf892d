// Fixes the screen orientation of its scene.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameWindow.h"

namespace brimlet {

// Applies the orientation once, when the component starts. A later change of the property has no
// effect by itself, and nothing is put back when the scene goes, so the next scene needs a setter
// of its own to differ.
class OrientationSetter : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Orientation desiredOrientation MEMBER _desiredOrientation)

public:
    enum class Orientation { Portrait, Landscape };
    Q_ENUM(Orientation)

protected:
    void OnStart() override
    {
        const bool isPortrait = _desiredOrientation == Orientation::Portrait;
        GameWindow::Instance().SetOrientation(isPortrait ? Qt::PortraitOrientation : Qt::LandscapeOrientation);
    }

private:
    Orientation _desiredOrientation = Orientation::Portrait;
};

} // namespace brimlet
