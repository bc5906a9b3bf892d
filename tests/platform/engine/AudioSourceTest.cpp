// Listens to what the sound device renders, through the driver of OpenAL that writes it to a file.

#include "platform/engine/AudioSource.h"

#include "platform/engine/DataFolder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace brimlet {
namespace {

// OpenAL is told to render into a wave file, and the tests judge the sound by the loudest sample
// in a stretch of it. The suite writes the settings before the fixture opens its device, and after
// that HearPeak follows the file as it grows. Each measurement waits for new output, so it hears
// the state set just before it.
constexpr int kSampleRate = 44100;
// A fifth of a second is 8820 frames of two floats, or 70560 bytes.
constexpr qint64 kWindowBytes = kSampleRate / 5 * 2 * sizeof(float);

QString Recording()
{
    return DataFolder::PathOf("output.wav");
}

/// A square wave in the Sun audio format, much shorter than a test so that it has to loop.
QByteArray Tone()
{
    constexpr int kFrames = 4000;
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, as this format requires. The header is six 32-bit
    // fields, hence 24 bytes, and the samples take two bytes each.
    out << 0x2e736e64 << 24 << 2 * kFrames << 3 << kSampleRate << 1;
    for (int frame = 0; frame < kFrames; ++frame)
        out << static_cast<qint16>(frame % 100 < 50 ? 8000 : -8000);
    return file;
}

/// The loudest sample of a fifth of a second, after another fifth in which a change can settle.
float HearPeak()
{
    // The size is rounded down to whole stereo frames of eight bytes, so that reading does not
    // begin inside a sample.
    const qint64 from = QFileInfo(Recording()).size() / 8 * 8 + kWindowBytes;
    const QDeadlineTimer patience(std::chrono::minutes(1));
    // If the device stops writing, the wait ends after a minute and the short read below fails the
    // test.
    while (QFileInfo(Recording()).size() < from + kWindowBytes && !patience.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }

    QFile file(Recording());
    std::vector<float> samples(kWindowBytes / sizeof(float));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.seek(from));
    EXPECT_EQ(file.read(reinterpret_cast<char*>(samples.data()), kWindowBytes), kWindowBytes);
    return std::ranges::max(samples);
}

class RenderedSound : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString settings = QString("[general]\nchannels=stereo\nsample-type=float32\nfrequency=%1\n"
                                         "[wave]\nfile=%2\n")
                                     .arg(kSampleRate)
                                     .arg(Recording());
        // The result converts to true on failure, hence the negated check.
        ASSERT_FALSE(DataFolder::ReplaceFile(DataFolder::PathOf("openal.conf"), settings.toUtf8()));
        qputenv("ALSOFT_CONF", DataFolder::PathOf("openal.conf").toLocal8Bit());
        qputenv("ALSOFT_DRIVERS", "wave");
    }

    void SetUp() override { ASSERT_TRUE(device.IsOpen()); }

    SoundDevice device;
    AudioMixer mixer;
};

TEST_F(RenderedSound, FollowsTheVolumeOfItsOwnGroup)
{
    ASSERT_FALSE(DataFolder::ReplaceFile(DataFolder::PathOf("Tone.ogg"), Tone()));
    AudioSource source(device, mixer, "Music", ResourceFolder(DataFolder::PathOf(".")));
    source.Play("Tone");
    const float full = HearPeak();
    ASSERT_GT(full, 0.1F);

    // Silencing another group must leave this one alone, as the 0 dB row shows.
    mixer.SetDecibels("Effects", -80);
    // Decibels turn into amplitude as 10^(dB/20), so -20 gives 0.1, and -80 gives 0.0001, which
    // counts as silence here.
    for (const auto& [decibels, share] : {std::pair{-20.F, 0.1F}, {-80.F, 0.F}, {0.F, 1.F}}) {
        mixer.SetDecibels("Music", decibels);
        EXPECT_NEAR(HearPeak() / full, share, 0.01) << decibels << " dB";
    }
}

TEST_F(RenderedSound, CarriesTheGamesMusicExceptWhilePaused)
{
    const ResourceFolder music = ResourceFolder::Content() / "audio/music";
    AudioSource source(device, mixer, "Music", music);
    source.Play(music.AssetNames(".ogg").value(0));
    EXPECT_GT(HearPeak(), 0.001F);

    source.Pause();
    EXPECT_LT(HearPeak(), 0.0001F);

    source.UnPause();
    EXPECT_GT(HearPeak(), 0.001F);
}

} // namespace
} // namespace brimlet
