// The game as `cmake --install` lays it out: both programs, and the entry and icon by which a desktop offers the game;
// and a game that starts from a copy of its prefix, away from the source and build folders, and draws its menu
// without a complaint.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using testing::IsEmpty;

// Only a test that is failing anyway waits this long.
constexpr int kPatienceMs = 60'000;

/// The value of a key in the desktop entry's main group.
QString EntryValue(const QString& entry, const QString& key)
{
    for (const QString& line : entry.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return {};
}

TEST(Install, TheInstalledGameStartsFromACopyOfItsPrefix)
{
    const QTemporaryDir folder;
    const QString installed = folder.filePath("installed");
    const QString moved = folder.filePath("elsewhere");
    QProcess install;
    install.start(BRIMLET_CMAKE, {"--install", BRIMLET_BUILD, "--prefix", installed});
    ASSERT_TRUE(install.waitForFinished(kPatienceMs) && install.exitCode() == 0) << install.readAll().toStdString();
    ASSERT_TRUE(QDir().rename(installed, moved));

    QFile entry(moved + "/share/applications/brimlet.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_EQ(EntryValue(text, "Type"), "Application");
    const QStringList command = EntryValue(text, "Exec").split(' ');
    const QString program = moved + "/bin/" + command.front();
    EXPECT_TRUE(QFile::exists(moved + "/bin/brimlet-server"));
    EXPECT_TRUE(QFile::exists(moved + "/share/icons/hicolor/scalable/apps/" + EntryValue(text, "Icon") + ".svg"));

    // Qt tells which scene files the game reads, and when it has drawn a picture.
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QUICK_BACKEND", "software");
    environment.insert("ALSOFT_DRIVERS", "null");
    environment.insert("QML_IMPORT_TRACE", "1");
    environment.insert("QT_LOGGING_RULES", "qt.scenegraph.time.renderloop.debug=true");
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(home.path());
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(program, command.mid(1));
    ASSERT_TRUE(game.waitForStarted(kPatienceMs)) << program.toStdString();

    // A few pictures of the menu are drawn once its scene has been read.
    constexpr int kMenuPictures = 10;
    QString log;
    const auto menuPictures = [&] {
        const qsizetype menu = log.indexOf("qrc:/content/scenes/MainMenu.qml");
        return menu < 0 ? 0 : log.mid(menu).count("Frame rendered");
    };
    const QDeadlineTimer patience(kPatienceMs);
    while (menuPictures() < kMenuPictures && game.state() == QProcess::Running && !patience.hasExpired()) {
        game.waitForReadyRead(100);
        log += QString::fromUtf8(game.readAll());
    }
    game.kill();
    game.waitForFinished(kPatienceMs);
    ASSERT_GE(menuPictures(), kMenuPictures) << log.right(4000).toStdString();

    std::vector<std::string> complaints;
    for (const QString& line : log.split('\n')) {
        if (line.startsWith("error:") || line.startsWith("warning: qrc"))
            complaints.push_back(line.toStdString());
    }
    EXPECT_THAT(complaints, IsEmpty());
}

} // namespace
