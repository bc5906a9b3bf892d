// The sounds of a right and a wrong answer.

#pragma once

#include "foundation/audio/AudioManager.h"

namespace brimlet {

class CompetitiveAudio : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString correctClip MEMBER _correctClip)
    Q_PROPERTY(QString wrongClip MEMBER _wrongClip)

public:
    void PlayCorrect() const { AudioManager::PlayOneShot(_correctClip); }
    void PlayWrong() const { AudioManager::PlayOneShot(_wrongClip); }

private:
    AudioClip _correctClip;
    AudioClip _wrongClip;
};

} // namespace brimlet
