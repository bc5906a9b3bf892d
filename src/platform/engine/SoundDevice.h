// The sound card. Without one it says so once, and everything that plays on it stays silent.

#pragma once

#include <memory>

namespace brimlet {

class SoundDevice {
public:
    SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

    bool IsOpen() const { return _output != nullptr; }

private:
    struct Output;

    std::unique_ptr<Output> _output;
};

} // namespace brimlet
