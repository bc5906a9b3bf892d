// The sound service: one music track with a memory of the one before, short effects, and the two stored volumes.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Time.h"

namespace brimlet {

class AudioManager : public brimlet::Component, public Singleton<AudioManager> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString defaultMusicClip MEMBER _defaultMusicClip)
    Q_PROPERTY(QString buttonClickClip MEMBER _buttonClickClip)
    Q_PROPERTY(QStringList positiveClips MEMBER _positiveClips)
    Q_PROPERTY(QStringList negativeClips MEMBER _negativeClips)
    Q_PROPERTY(QStringList neutralClips MEMBER _neutralClips)

public:
    static constexpr auto MixerMusicParam = "MusicVolume";
    static constexpr auto MixerSFXParam = "SFXVolume";
    static constexpr float defaultVolumeMusic = 0.1F;
    static constexpr float defaultVolumeSFX = 0.7F;
    static constexpr Seconds CardSfxCooldown = 0.05s;

    AudioManager();

    /// Plays a clip once on the effects source; nothing when there is no clip or no service.
    static void PlayOneShot(const AudioClip& clip);

    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    void RefreshVolume();

    void PlayMusic();
    void ChangeMusic(const AudioClip& clip);
    void BackToPreviousMusic() { ChangeMusic(AudioClip(_previousMusicClip)); }
    void StopMusic() { _musicSource.Stop(); }
    void PauseMusic() { _musicSource.Pause(); }
    void ContinueMusic() { _musicSource.UnPause(); }

    void PlaySoundEffect() { _sfxSource.PlayOneShot(_buttonClickClip); }
    void PlayCardEffect(CardSoundType type, float pitchJitter = 0);

    const AudioMixer& Mixer() const { return _audioMixer; }
    const AudioSource& MusicSource() const { return _musicSource; }
    const AudioSource& EffectsSource() const { return _sfxSource; }

protected:
    void OnCreate() override;
    /// Applies the stored volumes once more before the first frame, over whatever the scene set meanwhile.
    void OnStart() override
    {
        if (Instance() == this)
            RefreshVolume();
    }

private:
    void SetVolume(const char* parameter, const char* key, float volume);
    QStringList ClipsOf(CardSoundType type) const;

    AudioMixer _audioMixer;
    AudioSource _musicSource;
    AudioSource _sfxSource;
    AudioClip _defaultMusicClip;
    AudioClip _buttonClickClip;
    QStringList _positiveClips;
    QStringList _negativeClips;
    QStringList _neutralClips;
    AudioClip _previousMusicClip;
    Seconds _lastCardSfxTime{};
    Random _variety;
};

} // namespace brimlet
