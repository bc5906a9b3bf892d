// One sound on an open device: a queue of decoded pieces that play one after the other.

#pragma once

#include <cstdint>
#include <span>

namespace brimlet {

class SoundFile;

class Voice {
public:
    Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    /// Appends samples that were read from `file`.
    void Enqueue(std::span<const std::int16_t> samples, const SoundFile& file);

    /// Frees the pieces that have been heard, and gives the number still queued.
    int DropPlayed();

    void Play();
    void Pause();
    bool IsPlaying() const;

    void SetGain(float gain);
    void SetPitch(float pitch);

private:
    int Get(int parameter) const;

    unsigned _source = 0;
};

} // namespace brimlet
