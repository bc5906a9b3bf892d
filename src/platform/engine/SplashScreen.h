// Shows its item over everything for a moment, then fades it away.

#pragma once

#include "platform/engine/Component.h"

namespace brimlet {

class SplashScreen : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    Routine Play();
};

} // namespace brimlet
