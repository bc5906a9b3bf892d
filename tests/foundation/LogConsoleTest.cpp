// The log console of the running game: what it keeps, what its filters let through, and how it opens and closes.

#include "app/Game.h"
#include "foundation/config/SceneNames.h"
#include "foundation/reporting/DebugConsole.h"
#include "platform/engine/KeyBinding.h"
#include "platform/engine/Log.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>

namespace brimlet {
namespace {

// Each test gets a game of its own, built before SetUp runs, and a console emptied of whatever was
// logged until then, so the tests can count lines exactly.
class LogConsole : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::Instance().Advance(2s);
        ASSERT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
        ASSERT_TRUE(DebugConsole::Instance());
        Console().Clear();
    }

    static DebugConsole& Console() { return *DebugConsole::Instance(); }

    /// The lines listed, each without the time at which it arrived.
    static QStringList Listed()
    {
        // "[12:34:56] Menu opened" becomes "Menu opened"; otherwise the expected texts would
        // depend on the time of day.
        static const QRegularExpression time(R"(^\[\d\d:\d\d:\d\d\] )");
        QStringList texts;
        const ConsoleLines& lines = *Console().Lines();
        for (int row = 0; row < lines.rowCount(); ++row)
            texts.append(lines.index(row).data(ConsoleLines::TextRole).toString().remove(time));
        return texts;
    }

    static QQuickItem* Find(const char* name) { return GameWindow::Instance().Stage()->findChild<QQuickItem*>(name); }

private:
    Game _game;
};

TEST_F(LogConsole, KeepsTheLatest300Messages)
{
    // One message more than there is room for: "message 1" has to go. They are logged before the
    // console is opened, so the keeping must not depend on that.
    for (int message = 1; message <= 301; ++message)
        Log::Info(QString("message %1").arg(message));
    Console().setProperty("showConsole", true);

    const QStringList listed = Listed();
    ASSERT_EQ(listed.size(), 300);
    EXPECT_EQ(listed.first(), "message 2");
    EXPECT_EQ(listed.last(), "message 301");
}

TEST_F(LogConsole, FiltersByTypeAndTextAndTracesOnlyErrorsAndExceptions)
{
    Log::Warning("Lobby is slow");
    Log::Info("Joined the LOBBY");
    Log::Info("Menu opened");
    Log::Error("lobby gone");
    Log::Exception(std::runtime_error("lobby broken"));
    Console().setProperty("showConsole", true);

    const QStringList everything = Listed();
    // Five messages and two traces: the error and the exception each bring one line that starts
    // with "at ", at positions 4 and 6.
    ASSERT_EQ(everything.size(), 7);
    EXPECT_EQ(everything.mid(0, 4), (QStringList{"Lobby is slow", "Joined the LOBBY", "Menu opened", "lobby gone"}));
    EXPECT_TRUE(everything[4].startsWith("at ")) << everything[4].toStdString();
    EXPECT_EQ(everything[5], "lobby broken");
    EXPECT_TRUE(everything[6].startsWith("at ")) << everything[6].toStdString();

    Console().setProperty("showWarnings", false);
    Console().setProperty("searchFilter", "lobby");
    // The search ignores case, so "LOBBY" matches too. The two traces stay along with the messages
    // they belong to.
    EXPECT_EQ(Listed(), (QStringList{"Joined the LOBBY", "lobby gone", everything[4], "lobby broken", everything[6]}));

    // The exception and its trace have to disappear with the errors, although they are of another
    // type.
    Console().setProperty("showErrors", false);
    Console().setProperty("showInfo", false);
    EXPECT_TRUE(Listed().isEmpty());
}

TEST_F(LogConsole, AReaderScrolledToTheNewestLinesStaysThereAsLinesArriveAndFiltersChange)
{
    for (int message = 1; message <= 200; ++message)
        Log::Info(QString("message %1").arg(message));
    Log::Warning("the last warning");
    Console().setProperty("showConsole", true);
    // Watches the model through the changes below; an inconsistent change of rows ends the program
    // at once.
    const QAbstractItemModelTester checked(Console().Lines(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCoreApplication::processEvents();
    QQuickItem* list = Find("consoleLines");
    ASSERT_TRUE(list);
    ASSERT_TRUE(QMetaObject::invokeMethod(list, "positionViewAtEnd"));

    // The text at the bottom of the view, without its time.
    const auto lastInView = [list] {
        GameWindow::Instance().PlaceAll();
        // `itemAt` wants content coordinates: with the view scrolled to 1000 and 400 high, the
        // last point inside is 1399. Where no line lies at that point, the result is an empty
        // string.
        const qreal bottom = list->property("contentY").toReal() + list->height() - 1;
        QQuickItem* line = nullptr;
        QMetaObject::invokeMethod(list, "itemAt", Q_RETURN_ARG(QQuickItem*, line), Q_ARG(qreal, 1),
                                  Q_ARG(qreal, bottom));
        return line ? line->property("text").toString().section("] ", 1).toStdString() : std::string();
    };
    ASSERT_EQ(lastInView(), "the last warning");

    Log::Info("message 201");
    EXPECT_EQ(lastInView(), "the last warning");

    // The line at the bottom is itself a warning and disappears, so the view has to settle on the
    // next one, "message 201".
    Console().setProperty("showWarnings", false);
    EXPECT_EQ(lastInView(), "message 201");
    // Matches 1, 10 to 19 and 100 to 199, so 199 is the newest line left.
    Console().setProperty("searchFilter", "message 1");
    EXPECT_EQ(lastInView(), "message 199");
    Console().setProperty("searchFilter", "");
    Console().setProperty("showWarnings", true);
    EXPECT_EQ(lastInView(), "message 199") << "the lines that come back below it do not move it";

    // With these, 401 messages have arrived: 400 numbered ones and the warning. The limit of 300
    // drops the oldest 101, so the list begins at 102 and still holds 199, the line in view.
    for (int message = 202; message <= 400; ++message)
        Log::Info(QString("message %1").arg(message));
    EXPECT_EQ(lastInView(), "message 199") << "nor those that come after the oldest have gone";
    EXPECT_EQ(Listed().first(), "message 102");
}

TEST_F(LogConsole, F3AndTheBackquoteToggleItAndHideClosesIt)
{
    // From closed, the three presses open, close and open it again, which leaves a panel whose
    // Hide can be used below.
    for (const Qt::Key key : {Qt::Key_F3, Qt::Key_F3, Qt::Key_QuoteLeft}) {
        const bool wasShown = Console().property("showConsole").toBool();
        KeyBinding::Dispatch(key);
        EXPECT_NE(Console().property("showConsole").toBool(), wasShown);
    }
    // The search goes by name and could otherwise return the closed panel, which exists until its
    // deferred deletion is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // The panel closed above.
    QQuickItem* panel = Find("DebugConsole");
    ASSERT_TRUE(panel);
    QQuickItem* hide = panel->findChild<QQuickItem*>("Hide");
    ASSERT_TRUE(hide);
    ASSERT_TRUE(QMetaObject::invokeMethod(hide, "clicked"));
    EXPECT_FALSE(Console().property("showConsole").toBool());
}

} // namespace
} // namespace brimlet
