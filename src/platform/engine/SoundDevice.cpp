/*
 * Opens the default sound device with an OpenAL context that stays current until the destructor.
 */
#include "platform/engine/SoundDevice.h"

#include "platform/engine/Log.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <array>

namespace brimlet {

// Members die in reverse order, so the context goes before the device it was made on.
struct SoundDevice::Output {
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> device{alcOpenDevice(nullptr), alcCloseDevice};
    std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> context{nullptr, alcDestroyContext};
};

SoundDevice::SoundDevice() : _output(std::make_unique<Output>())
{
    // Nothing here is placed in space, so the filters for headphones would only colour the music.
    constexpr std::array<ALCint, 3> kAttributes{ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (_output->device)
        _output->context.reset(alcCreateContext(_output->device.get(), kAttributes.data()));

    if (!_output->context || !alcMakeContextCurrent(_output->context.get())) {
        _output.reset();
        Log::Info("[Sound] No sound device; the game is silent.");
    }
}

SoundDevice::~SoundDevice()
{
    // A context must not be current when it is destroyed, which happens right after this body.
    if (IsOpen())
        alcMakeContextCurrent(nullptr);
}

} // namespace brimlet
