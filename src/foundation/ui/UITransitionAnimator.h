// Shows, hides and switches panels with a scale and a fade.

#pragma once

#include "platform/engine/Component.h"

#include <QQuickItem>

namespace brimlet {

class UITransitionAnimator : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    Q_INVOKABLE void ShowPanel(QQuickItem* panel, bool instant = false);
    Q_INVOKABLE void HidePanel(QQuickItem* panel);
    Q_INVOKABLE void SwitchPanel(QQuickItem* newPanel);

private:
    QPointer<QQuickItem> _currentPanel;
    bool _isCurrentHiding = false;
};

} // namespace brimlet
