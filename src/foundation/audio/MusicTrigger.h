// Lets a scene bring its own music.

#pragma once

#include "foundation/audio/AudioManager.h"

namespace brimlet {

class MusicTrigger : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString musicClip MEMBER _musicClip)

protected:
    void OnCreate() override
    {
        if (AudioManager* audio = AudioManager::Instance())
            audio->ChangeMusic(_musicClip);
    }

private:
    AudioClip _musicClip;
};

} // namespace brimlet
