// Decodes a sound file, a piece at a time, into 16-bit samples.

#pragma once

#include <QFile>

#include <cstdint>
#include <memory>
#include <vector>

struct sf_private_tag;

namespace brimlet {

class SoundFile {
public:
    explicit SoundFile(const QString& path);

    /// False for a file that is missing, unreadable, or neither mono nor stereo.
    bool IsValid() const { return _decoder && _frames > 0 && _channels <= 2; }

    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::int64_t Frames() const { return _frames; }

    /// The next `frames` frames with their channels interleaved; fewer at the end of the file.
    std::vector<std::int16_t> Read(std::int64_t frames);
    void Rewind();

private:
    QFile _file;
    std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> _decoder;
    int _channels = 0;
    int _sampleRate = 0;
    std::int64_t _frames = 0;
};

} // namespace brimlet
