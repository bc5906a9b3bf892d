/*
 * Lets libsndfile read through a QFile, by way of callbacks that get the file as their user data,
 * so compiled-in assets decode like files on disk.
 */
#include "platform/engine/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

namespace brimlet {
namespace {

QFile& FileOf(void* file)
{
    return *static_cast<QFile*>(file);
}

sf_count_t Seek(sf_count_t offset, int whence, void* data)
{
    QFile& file = FileOf(data);
    // From the end, an offset of -10 in a file of 100 bytes leads to position 90.
    file.seek(offset + (whence == SEEK_CUR ? file.pos() : whence == SEEK_END ? file.size() : 0));
    return file.pos();
}

SF_VIRTUAL_IO throughQFile{
    .get_filelen = [](void* file) -> sf_count_t { return FileOf(file).size(); },
    .seek = Seek,
    .read = [](void* into, sf_count_t size, void* file) -> sf_count_t {
        return FileOf(file).read(static_cast<char*>(into), size);
    },
    .write = nullptr,
    .tell = [](void* file) -> sf_count_t { return FileOf(file).pos(); },
};

} // namespace

SoundFile::SoundFile(const QString& path) : _file(path), _decoder(nullptr, sf_close)
{
    if (!_file.open(QIODevice::ReadOnly))
        return;
    SF_INFO info{};
    // The decoder keeps the address of _file; it is declared after it and so closes first.
    _decoder.reset(sf_open_virtual(&throughQFile, SFM_READ, &info, &_file));
    _channels = info.channels;
    _sampleRate = info.samplerate;
    _frames = info.frames;
}

std::vector<std::int16_t> SoundFile::Read(std::int64_t frames)
{
    std::vector<std::int16_t> samples(frames * _channels);
    // libsndfile counts frames: with 300 stereo frames left, asking for 1000 gives 600 samples. A
    // negative count is taken as none.
    samples.resize(std::max<sf_count_t>(sf_readf_short(_decoder.get(), samples.data(), frames), 0) * _channels);
    return samples;
}

void SoundFile::Rewind()
{
    sf_seek(_decoder.get(), 0, SEEK_SET);
}

} // namespace brimlet
