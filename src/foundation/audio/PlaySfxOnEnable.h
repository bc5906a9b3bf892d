// Plays a sound whenever its item is shown.

#pragma once

#include "foundation/audio/AudioManager.h"

namespace brimlet {

class PlaySfxOnEnable : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString clip MEMBER _clip)

protected:
    void OnEnable() override { AudioManager::PlayOneShot(_clip); }

private:
    AudioClip _clip;
};

} // namespace brimlet
