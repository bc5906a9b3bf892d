// The build date that the version label shows: the day of the last commit, whoever builds it and however often, and a
// fixed word where the source has no history.

#include "app/Game.h"
#include "foundation/config/SceneNames.h"
#include "platform/engine/ResourceFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

/// A source tree in a folder of its own, and the build date that the build's script writes for it.
class BuildDateOf : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running.
        if (QStandardPaths::findExecutable("git").isEmpty())
            GTEST_SKIP() << "git is not installed";
        ASSERT_TRUE(_folder.isValid());
    }

    QString Tree(const QString& name = "source") const { return _folder.filePath(name); }
    QString Output() const { return _folder.filePath("BuildDate.txt"); }

    /// A commit of one more file, made at `time` in the committer's own zone.
    void Commit(const QString& time)
    {
        // Running init again on an existing repository leaves its commits alone, so a test may
        // call this more than once. The counter gives every commit a new file, since git refuses a
        // commit without changes.
        Git({"init", "--quiet"}, {});
        QFile file(Tree() + "/file" + QString::number(++_commits));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        Git({"add", "--all"}, {});
        // Name, address and signing are given on the command line, so the commit does not depend
        // on the git settings of the machine.
        Git({"-c", "user.name=Ada", "-c", "user.email=ada@example.org", "-c", "commit.gpgsign=false", "commit",
             "--quiet", "-m", "a change"},
            time);
    }

    // Runs the script in a CMake process of its own. The output file is the same at every call, so
    // a second run finds the first one's result. "(nothing)" stands for a file that cannot be
    // opened and shows up in the failed comparison.
    std::string Written(const QString& source)
    {
        QProcess script;
        script.start(CMAKE_COMMAND, {"-DSOURCE=" + source, "-DOUTPUT=" + Output(), "-P", BUILD_DATE_SCRIPT});
        EXPECT_TRUE(script.waitForFinished() && script.exitCode() == 0) << script.readAllStandardError().toStdString();
        QFile file(Output());
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toStdString() : "(nothing)";
    }

private:
    void Git(const QStringList& arguments, const QString& time)
    {
        // The folder has to exist before git is started in it; `mkpath` accepts one that is
        // already there.
        QDir().mkpath(Tree());
        QProcess git;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("GIT_COMMITTER_DATE", time);
        // The author date is fixed to another day, so a build date taken from it would come out in
        // 2020 and fail the test.
        environment.insert("GIT_AUTHOR_DATE", "2020-01-01T12:00:00+00:00");
        git.setProcessEnvironment(environment);
        git.setWorkingDirectory(Tree());
        git.start("git", arguments);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(git.waitForFinished() && git.exitCode() == 0) << git.readAllStandardError().toStdString();
    }

    QTemporaryDir _folder;
    int _commits = 0;
};

TEST_F(BuildDateOf, ACommitIsItsDayInUtcWithoutLeadingZerosAndTheSameAtEveryBuild)
{
    // Half past midnight at +01:00 is 23:30 UTC on the day before, hence the 3rd and not the 4th.
    Commit("2026-02-04T00:30:00+01:00");
    EXPECT_EQ(Written(Tree()), "3.2.2026");
    const QDateTime written = QFileInfo(Output()).lastModified();
    EXPECT_EQ(Written(Tree()), "3.2.2026");
    EXPECT_EQ(QFileInfo(Output()).lastModified(), written) << "rewritten, so the game would be rebuilt for nothing";

    Commit("2026-11-12T09:00:00+00:00");
    EXPECT_EQ(Written(Tree()), "12.11.2026");
}

TEST_F(BuildDateOf, ATreeWithoutHistoryIsUndatedEvenInsideAnotherRepository)
{
    EXPECT_EQ(Written(Tree("tarball")), "undated");

    Commit("2026-02-03T10:00:00+00:00");
    QDir().mkpath(Tree() + "/unpacked");
    // Git looks for a repository in the parent folders too and would find the commit of 3 February
    // there; that date must not be borrowed.
    EXPECT_EQ(Written(Tree() + "/unpacked"), "undated");
}

TEST(BuildDate, IsWhatTheVersionLabelShows)
{
    const Game game;
    // Two seconds take the game past its start to the main menu, which the next line checks.
    Clock::Instance().Advance(2s);
    ASSERT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
    const auto buildDate = ResourceFolder::Content().Read("BuildDate.txt");
    ASSERT_TRUE(buildDate) << "the build made no date";
    const QString date = QString::fromUtf8(*buildDate).trimmed();
    EXPECT_FALSE(date.isEmpty());

    const auto* label = GameWindow::Instance().Stage()->findChild<QQuickItem*>("versionText");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("text").toString(),
              "verze (beta) " + QCoreApplication::applicationVersion() + ' ' + date);
}

} // namespace
} // namespace brimlet
