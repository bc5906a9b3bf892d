// The one tooltip, which follows the pointer and stays within the window.

#pragma once

#include "platform/engine/Singleton.h"

#include <QQuickItem>

namespace brimlet {

class Tooltip : public brimlet::Component, public Singleton<Tooltip> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* tooltipText MEMBER _tooltipText)

public:
    static void ShowTooltip_Static(const QString& text);
    static void HideTooltip_Static();

protected:
    void OnCreate() override;

private:
    void Place();

    QPointer<QQuickItem> _tooltipText;
    QPointF _pointer;
};

/// Shows the tooltip while `hovered` holds.
class TooltipTrigger : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tooltipMessage MEMBER _tooltipMessage)
    Q_PROPERTY(QString tooltipKey MEMBER _tooltipKey)
    Q_PROPERTY(bool hovered MEMBER _isHovered WRITE SetHovered)

public:
    void SetHovered(bool isHovered);

protected:
    void OnDisable() override { SetHovered(false); }

private:
    QString _tooltipMessage;
    QString _tooltipKey;
    bool _isHovered = false;
};

} // namespace brimlet
