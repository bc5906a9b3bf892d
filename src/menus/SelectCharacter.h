// Shows the player's avatar in an image, and follows a new choice while it is shown.

#pragma once

#include "platform/engine/Component.h"

#include <QQuickItem>

namespace brimlet {

class SelectCharacter : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* targetImage MEMBER _targetImage)

protected:
    void OnCreate() override;

private:
    void ShowStoredAvatar();

    QPointer<QQuickItem> _targetImage;
};

} // namespace brimlet
