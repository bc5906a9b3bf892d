// The preferences survive bad files and failed writes.

#include "platform/engine/Preferences.h"

#include "platform/engine/DataFolder.h"
#include "support/LogRecorder.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

namespace brimlet {
namespace {

using testing::SizeIs;

// Checks the preference store against a real file in a temporary folder. What one Preferences
// saves is read back through another one on the same path, so a value has to pass through the file
// to count. The path lies one folder below home, which lets a test leave that folder out or put a
// file in its place.
class PreferencesFile : public testing::Test {
protected:
    QTemporaryDir home;
    QString path = home.filePath("brimlet/preferences.json");
};

TEST_F(PreferencesFile, KeepsEveryKindOfValueBetweenRuns)
{
    Preferences first(path);
    first.SetInt("wins", INT_MIN);
    first.SetFloat("volume", 0.1F);
    first.SetString("name", "Žofie ☕");
    first.SetInt("forgotten", 1);
    first.DeleteKey("forgotten");
    first.Save();

    const Preferences second(path);
    EXPECT_EQ(second.GetInt("wins"), INT_MIN);
    EXPECT_EQ(second.GetFloat("volume"), 0.1F);
    EXPECT_EQ(second.GetString("name"), "Žofie ☕");
    EXPECT_FALSE(second.HasKey("forgotten"));
}

TEST_F(PreferencesFile, GivesTheDefaultsAndOneLogLineWhenBad)
{
    // A bare nullptr among the string literals would have a type of its own, and the loop could
    // not deduce one element type for the list.
    constexpr const char* kMissing = nullptr;
    for (const char* content :
         {kMissing, "", R"({"wins": 3, "name": "Ži)", "[1, 2]", "\xff\xfe\x01",
          R"({"wins": "3", "volume": "loud", "name": 7})", R"({"wins": [3], "volume": null, "name": {}})"}) {
        SCOPED_TRACE(content ? content : "no file");
        // The null case writes nothing, so it must come first, while home is still empty.
        ASSERT_FALSE(content && DataFolder::ReplaceFile(path, content));

        const LogRecorder log;
        const Preferences preferences(path);
        EXPECT_EQ(preferences.GetInt("wins", 5), 5);
        EXPECT_EQ(preferences.GetFloat("volume", 0.5F), 0.5F);
        EXPECT_EQ(preferences.GetString("name", "Guest"), "Guest");
        EXPECT_THAT(log.Lines(), SizeIs(1));
    }
}

TEST_F(PreferencesFile, LogsAnUnwritableFolderOnceAndCatchesUpLater)
{
    // A file in the folder's place stops the superuser too, which permissions would not.
    ASSERT_FALSE(DataFolder::ReplaceFile(home.filePath("brimlet"), "in the way"));
    Preferences preferences(path);

    // Started after the constructor, which logs a line of its own when it finds no readable file.
    const LogRecorder log;
    for (const int wins : {1, 2}) {
        preferences.SetInt("wins", wins);
        preferences.Save();
    }
    EXPECT_THAT(log.Lines(), SizeIs(1));

    QFile::remove(home.filePath("brimlet"));
    // Nothing is set again here, so the store must still know that 2 was never written.
    preferences.Save();
    EXPECT_EQ(Preferences(path).GetInt("wins"), 2);
}

TEST_F(PreferencesFile, StaysWholeWhenTheDiskFillsUp)
{
    Preferences preferences(path);
    preferences.SetString("name", "Ada");
    preferences.Save();

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Even {"name":"Grace"} takes 16 bytes, so a limit of 8 breaks the write. The hard limit stays
    // as it was, or the soft one could not be raised again.
    const rlimit full{8, usual.rlim_max};
    // By default this signal ends the process; ignored, it leaves the write to fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    preferences.SetString("name", "Grace");
    preferences.Save();
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(Preferences(path).GetString("name"), "Ada");
}

} // namespace
} // namespace brimlet
