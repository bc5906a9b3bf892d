/*
 * Scales and fades panels in and out, and swaps one for another with both animations running
 * together. _isCurrentHiding tells a current panel that stays from one that is still visible but
 * on its way out.
 */
#include "foundation/ui/UITransitionAnimator.h"

#include "platform/engine/Tween.h"

namespace brimlet {

namespace {

constexpr Seconds kShowDuration = 0.2s;
constexpr Seconds kHideDuration = 0.15s;

} // namespace

void UITransitionAnimator::ShowPanel(QQuickItem* panel, bool instant)
{
    if (!panel)
        return;
    if (panel == _currentPanel)
        _isCurrentHiding = false;
    panel->setVisible(true);
    // A hide still under way would otherwise finish by making the panel invisible again.
    Tween::Kill(panel);
    panel->setScale(instant ? 1 : 0);
    panel->setOpacity(instant ? 1 : 0);
    if (!instant)
        Tween::To(panel, "scale", 1, kShowDuration)
            .Ease(QEasingCurve::OutBack)
            .With(Tween::To(panel, "opacity", 1, kShowDuration))
            .Play();
}

void UITransitionAnimator::HidePanel(QQuickItem* panel)
{
    // SwitchPanel passes null here when there is no current panel yet.
    if (!panel)
        return;
    if (panel == _currentPanel)
        _isCurrentHiding = true;
    Tween::Kill(panel);
    Tween::To(panel, "scale", 0, kHideDuration)
        .Ease(QEasingCurve::InBack)
        .With(Tween::To(panel, "opacity", 0, kHideDuration))
        .OnComplete([panel] { panel->setVisible(false); })
        .Play();
}

void UITransitionAnimator::SwitchPanel(QQuickItem* newPanel)
{
    if (newPanel && newPanel == _currentPanel && newPanel->isVisible() && !_isCurrentHiding)
        return;
    HidePanel(_currentPanel);
    // Assigned before ShowPanel, which lowers the hiding flag, just raised for the old panel, for
    // the current panel only.
    _currentPanel = newPanel;
    ShowPanel(newPanel);
}

} // namespace brimlet
