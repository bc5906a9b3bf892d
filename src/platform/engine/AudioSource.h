// A player in one group of the mixer. It streams one track, and plays any number of short sounds beside it.

#pragma once

#include "platform/engine/AudioMixer.h"
#include "platform/engine/ResourceFolder.h"
#include "platform/engine/SoundDevice.h"
#include "platform/engine/SoundFile.h"
#include "platform/engine/Voice.h"

#include <QTimer>

#include <list>
#include <optional>

namespace brimlet {

/// The asset name of a sound; empty for none.
using AudioClip = QString;

class AudioSource : public QObject {
    Q_OBJECT

public:
    enum class State { Stopped, Playing, Paused };

    AudioSource(const SoundDevice& device, const AudioMixer& mixer, QString group, ResourceFolder clips);

    /// Plays a track from its start, over and over.
    void Play(const AudioClip& clip);
    void Pause();
    void UnPause();
    void Stop();

    AudioClip Clip() const { return _clip; }
    State CurrentState() const { return _state; }

    void PlayOneShot(const AudioClip& clip, float pitch = 1);

signals:
    /// Also without a sound device.
    void OneShotPlayed(const brimlet::AudioClip& clip, float pitch);

private:
    std::unique_ptr<SoundFile> Open(const AudioClip& clip) const;
    void Refill();
    void ApplyGain();

    const SoundDevice& _device;
    const AudioMixer& _mixer;
    QString _group;
    ResourceFolder _clips;

    AudioClip _clip;
    State _state = State::Stopped;
    std::unique_ptr<SoundFile> _track;
    std::optional<Voice> _trackVoice;
    QTimer _refillTimer; // Not the game's clock: the sound card keeps its own pace, whatever that one does.
    std::list<Voice> _oneShots;
};

} // namespace brimlet
