/*
 * Plays sound through one OpenAL source with a queue of buffers. Enqueue adds a buffer at the end,
 * DropPlayed takes the heard ones from the front, and the caller has to do both in turn to keep a
 * long sound going.
 */
#include "platform/engine/Voice.h"

#include "platform/engine/SoundFile.h"

#include <AL/al.h>
#include <AL/alext.h>

namespace brimlet {

Voice::Voice()
{
    alGenSources(1, &_source);
    // Sends the channels straight to their speakers, without placing them in space.
    alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

Voice::~Voice()
{
    // Only a source that has been stopped, rather than never started, gives its buffers back.
    alSourcePlay(_source);
    alSourceStop(_source);
    // After the stop every queued buffer counts as processed, so this frees them all.
    DropPlayed();
    alDeleteSources(1, &_source);
}

void Voice::Enqueue(std::span<const std::int16_t> samples, const SoundFile& file)
{
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so the span may end with this call.
    alBufferData(buffer, file.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), file.SampleRate());
    alSourceQueueBuffers(_source, 1, &buffer);
}

int Voice::DropPlayed()
{
    for (int played = Get(AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        alDeleteBuffers(1, &buffer);
    }
    return Get(AL_BUFFERS_QUEUED);
}

void Voice::Play()
{
    // Playing a source that already plays would start it again from its first buffer.
    if (!IsPlaying())
        alSourcePlay(_source);
}

void Voice::Pause()
{
    alSourcePause(_source);
}

bool Voice::IsPlaying() const
{
    return Get(AL_SOURCE_STATE) == AL_PLAYING;
}

void Voice::SetGain(float gain)
{
    alSourcef(_source, AL_GAIN, gain);
}

void Voice::SetPitch(float pitch)
{
    alSourcef(_source, AL_PITCH, pitch);
}

int Voice::Get(int parameter) const
{
    ALint value = 0;
    alGetSourcei(_source, parameter, &value);
    return value;
}

} // namespace brimlet
