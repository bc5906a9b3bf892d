// Writes the version and the build date into a text.

#pragma once

#include "platform/engine/Component.h"

#include <QQuickItem>

namespace brimlet {

class VersionLabel : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* versionText MEMBER _versionText)

protected:
    void OnCreate() override;

private:
    QPointer<QQuickItem> _versionText;
};

} // namespace brimlet
