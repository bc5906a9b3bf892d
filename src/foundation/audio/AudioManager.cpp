/*
 * Volumes take one path: a value from 0 to 1 is clamped, set on the mixer in decibels and saved at
 * once, so store and mixer agree. Music changes go through ChangeMusic, which remembers one
 * earlier clip. Card sounds are thinned by a cooldown and picked at random from the clips of their
 * type.
 */
#include "foundation/audio/AudioManager.h"

#include "foundation/config/PlayerPrefsKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"

#include <algorithm>

namespace brimlet {

AudioManager::AudioManager()
    : _musicSource(Engine::Instance().Sound(), _audioMixer, MixerMusicParam, ResourceFolder::Content() / "audio/music"),
      _sfxSource(Engine::Instance().Sound(), _audioMixer, MixerSFXParam, ResourceFolder::Content() / "audio/effects")
{}

void AudioManager::PlayOneShot(const AudioClip& clip)
{
    if (Instance())
        Instance()->_sfxSource.PlayOneShot(clip);
}

void AudioManager::SetMusicVolume(float volume)
{
    SetVolume(MixerMusicParam, PlayerPrefsKeys::MusicVolume, volume);
}

void AudioManager::SetSFXVolume(float volume)
{
    SetVolume(MixerSFXParam, PlayerPrefsKeys::SFXVolume, volume);
}

void AudioManager::RefreshVolume()
{
    SetMusicVolume(Preferences::Instance().GetFloat(PlayerPrefsKeys::MusicVolume, defaultVolumeMusic));
    SetSFXVolume(Preferences::Instance().GetFloat(PlayerPrefsKeys::SFXVolume, defaultVolumeSFX));
}

void AudioManager::PlayMusic()
{
    if (!_defaultMusicClip.isEmpty())
        _musicSource.Play(_defaultMusicClip);
}

void AudioManager::ChangeMusic(const AudioClip& clip)
{
    // An empty clip leaves both the running track and the remembered one as they are.
    if (clip.isEmpty())
        return;
    // Taken before Play replaces it. As going back also comes through here, doing so twice swaps
    // the two tracks.
    _previousMusicClip = _musicSource.Clip();
    _musicSource.Play(clip);
}

void AudioManager::PlayCardEffect(CardSoundType type, float pitchJitter)
{
    const Seconds now = Clock::Instance().Now(TimeBase::Real);
    if (now - _lastCardSfxTime < CardSfxCooldown)
        return;
    // Noted before the clips are looked up, so a type without clips starts the cooldown too.
    _lastCardSfxTime = now;

    if (const QStringList clips = ClipsOf(type); !clips.isEmpty())
        _sfxSource.PlayOneShot(_variety.Pick(clips),
                               pitchJitter > 0 ? _variety.Real(1 - pitchJitter, 1 + pitchJitter) : 1);
}

void AudioManager::OnCreate()
{
    // A surplus instance stops here, before it can touch the stored volumes or start a second
    // track.
    if (!BecomeInstanceOrDestroy())
        return;
    SceneManager::Instance().KeepAcrossScenes(this);
    RefreshVolume();
    PlayMusic();
}

void AudioManager::SetVolume(const char* parameter, const char* key, float volume)
{
    volume = std::clamp(volume, 0.F, 1.F);
    // The floor keeps the logarithm finite: 1 gives 0 dB, 0.5 about -6 dB, and 0 becomes 0.0001,
    // which is -80 dB. The store still receives the plain 0.
    _audioMixer.SetDecibels(parameter, 20 * std::log10(std::max(volume, 0.0001F)));
    Preferences::Instance().SetFloat(key, volume);
    Preferences::Instance().Save();
}

QStringList AudioManager::ClipsOf(CardSoundType type) const
{
    switch (type) {
    case CardSoundType::Positive: return _positiveClips;
    case CardSoundType::Negative: return _negativeClips;
    case CardSoundType::Neutral: return _neutralClips;
    }
    return {};
}

} // namespace brimlet
