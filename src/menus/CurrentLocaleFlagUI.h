// Shows the flag of the current language in the image that it is attached to.

#pragma once

#include "platform/engine/Component.h"

namespace brimlet {

class CurrentLocaleFlagUI : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowFlag() const;

    QMetaObject::Connection _localeChanged;
};

} // namespace brimlet
