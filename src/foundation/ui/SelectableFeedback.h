// The click sound of a control that is no push button.

#pragma once

#include "foundation/audio/AudioManager.h"

namespace brimlet {

class SelectableFeedback : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool playClickSound MEMBER _playClickSound)

public:
    Q_INVOKABLE void OnClick() const
    {
        if (_playClickSound && AudioManager::Instance())
            AudioManager::Instance()->PlaySoundEffect();
    }

private:
    bool _playClickSound = true;
};

} // namespace brimlet
