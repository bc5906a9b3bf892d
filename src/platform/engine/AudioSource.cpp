/*
 * Plays sounds through voices fed from sound files. The track is streamed: a timer calls Refill,
 * which keeps a few short pieces queued and rewinds the file at its end. One-shots are read whole,
 * each into a voice of its own. All voices take their gain from the mixer group, again at each
 * change of the mixer. Without an open device or a readable file the state still changes, but
 * there is no voice.
 */
#include "platform/engine/AudioSource.h"

#include "platform/engine/Log.h"

#include <chrono>

namespace brimlet {
namespace {

constexpr int kPiecesPerSecond = 4;
// Five pieces of a quarter second keep about 1.25 seconds queued, so a timer tick can come late
// without a gap in the track.
constexpr int kPiecesAhead = 5;
constexpr std::size_t kMostOneShots = 16;

} // namespace

AudioSource::AudioSource(const SoundDevice& device, const AudioMixer& mixer, QString group, ResourceFolder clips)
    : _device(device), _mixer(mixer), _group(std::move(group)), _clips(std::move(clips))
{
    _refillTimer.setInterval(std::chrono::milliseconds(1000 / kPiecesPerSecond));
    connect(&_refillTimer, &QTimer::timeout, this, &AudioSource::Refill);
    connect(&_mixer, &AudioMixer::Changed, this, &AudioSource::ApplyGain);
}

void AudioSource::Play(const AudioClip& clip)
{
    Stop();
    // Set before the file is opened, so Clip and CurrentState report the request even when nothing
    // can be heard.
    _clip = clip;
    _state = State::Playing;
    _track = Open(clip);
    if (!_track)
        return;
    _trackVoice.emplace();
    // Comes before Refill, which starts the voice, so that the first piece already has the group's
    // volume.
    ApplyGain();
    Refill();
    _refillTimer.start();
}

void AudioSource::Pause()
{
    if (_state != State::Playing)
        return;
    _state = State::Paused;
    _refillTimer.stop();
    if (_trackVoice)
        _trackVoice->Pause();
}

void AudioSource::UnPause()
{
    if (_state != State::Paused)
        return;
    _state = State::Playing;
    if (_trackVoice) {
        Refill();
        _refillTimer.start();
    }
}

void AudioSource::Stop()
{
    _state = State::Stopped;
    _refillTimer.stop();
    _trackVoice.reset();
    _track.reset();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float pitch)
{
    if (clip.isEmpty())
        return;
    emit OneShotPlayed(clip, pitch);

    const auto file = Open(clip);
    if (!file)
        return;
    // Finished voices go first, so the oldest sound is cut off only when sixteen are still
    // playing.
    _oneShots.remove_if([](const Voice& voice) { return !voice.IsPlaying(); });
    if (_oneShots.size() == kMostOneShots)
        _oneShots.pop_front();

    Voice& voice = _oneShots.emplace_back();
    voice.Enqueue(file->Read(file->Frames()), *file);
    voice.SetGain(_mixer.Gain(_group));
    voice.SetPitch(pitch);
    voice.Play();
}

std::unique_ptr<SoundFile> AudioSource::Open(const AudioClip& clip) const
{
    if (!_device.IsOpen())
        return nullptr;
    auto file = std::make_unique<SoundFile>(_clips.PathOf(clip + ".ogg"));
    if (file->IsValid())
        return file;
    Log::Error(QString("[Sound] The clip '%1' could not be read.").arg(clip));
    return nullptr;
}

void AudioSource::Refill()
{
    const int piece = _track->SampleRate() / kPiecesPerSecond;
    for (int queued = _trackVoice->DropPlayed(); queued < kPiecesAhead; ++queued) {
        const auto samples = _track->Read(piece);
        if (!samples.empty())
            _trackVoice->Enqueue(samples, *_track);
        // Samples count each channel: at 44100 Hz a piece is 11025 frames, or 22050 samples in
        // stereo. Fewer mean the end of the file, so the next piece starts over.
        if (std::ssize(samples) < std::int64_t{piece} * _track->Channels())
            _track->Rewind();
    }
    _trackVoice->Play();
}

void AudioSource::ApplyGain()
{
    const float gain = _mixer.Gain(_group);
    if (_trackVoice)
        _trackVoice->SetGain(gain);
    for (Voice& voice : _oneShots)
        voice.SetGain(gain);
}

} // namespace brimlet
