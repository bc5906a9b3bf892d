// Gives the button that it is attached to its click sound and its swell under the pointer, and keeps a second click out
// until the button is shown anew.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace brimlet {

class PlaySoundOnClickButton : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool allowDoubleClick MEMBER _allowDoubleClick NOTIFY Changed)
    Q_PROPERTY(bool blocked MEMBER _isBlocked NOTIFY Changed)
    Q_PROPERTY(double hoverScale MEMBER _hoverScale NOTIFY Changed)
    Q_PROPERTY(double hoverDuration MEMBER _hoverDuration NOTIFY Changed)

public:
    Q_INVOKABLE void OnClick();
    Q_INVOKABLE void OnHover(bool isOver);

signals:
    void Changed();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScaleTo(double scale, Seconds duration);

    bool _allowDoubleClick = false;
    bool _isBlocked = false;
    double _hoverScale = 1.05;
    double _hoverDuration = 0.15;
    double _originalScale = 1;
};

} // namespace brimlet
