// Usage events and bug reports, from the running game to a real server, which stores what it gets.

#include "app/Game.h"
#include "foundation/config/SceneNames.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/Services.h"
#include "foundation/reporting/Percentage.h"
#include "foundation/reporting/UsageEvent.h"
#include "foundation/reporting/UserReportManager.h"
#include "platform/engine/GameWindow.h"
#include "platform/engine/Log.h"
#include "server/storage/Database.h"
#include "server/support/ServerProcess.h"
#include "support/Awaiting.h"
#include "support/ComplaintsFail.h"

#include <QTcpServer>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <gtest/gtest.h>

namespace brimlet {
namespace {

using server::Database;
using server::test::ServerProcess;
using ReportingState = UserReportManager::UserReportingState;

// 0.125 is 12.5 percent, which Czech writes with a comma and a no-break space before the sign. An
// ordinary space in the expected text would look the same and still fail.
TEST(Percentage, HasTwoDecimalsWrittenAsTheDeviceWritesThem)
{
    for (auto [locale, fraction, text] : {std::tuple{QLocale(QLocale::English, QLocale::UnitedStates), 0.4, "40.00%"},
                                          {QLocale(QLocale::Czech, QLocale::Czechia), 0.125, "12,50\u00a0%"},
                                          {QLocale(QLocale::German, QLocale::Germany), 1.0, "100,00\u00a0%"},
                                          {QLocale::c(), 0.0, "0.00%"}}) {
        EXPECT_EQ(FormatPercentage(fraction, locale), QString::fromUtf8(text)) << locale.name().toStdString();
    }
}

// Runs the game against a server process of its own and checks the outcome in that server's
// database file, not just in what the game believes it has sent. SetUp brings the game to the main
// menu, points the shared online services at the server's port and then initializes them; the
// address has to be set before that.
class Reporting : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::Instance().Advance(2s);
        ASSERT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
        Services::Online().SetServerAddress(QUrl(QString("http://127.0.0.1:%1").arg(server.Port())));
        Await(Services::Online().Initialize({}));
    }

    // The services outlive the game, and so would a report left open.
    void TearDown() override
    {
        Services::Online().Reports().Clear();
        Services::Online().Usage().SetConsent(false);
    }

    std::string Stored(const char* query) { return _database.Run(query); }

    static UserReportManager& Manager() { return *GameWindow::Instance().Stage()->findChild<UserReportManager*>(); }

    // Searches depth first along the visual parents, which can differ from the QObject parents
    // that `findChild` follows. The first match wins, so a duplicate name is decided by the order
    // of the children.
    static QQuickItem* Find(const QString& name, QQuickItem* below = GameWindow::Instance().Stage())
    {
        if (below->objectName() == name)
            return below;
        for (QQuickItem* child : below->childItems()) {
            if (QQuickItem* found = Find(name, child))
                return found;
        }
        return nullptr;
    }

    // A missing item fails the test but gives the point (0, 0), so the test goes on without a null
    // access.
    static QPoint CentreOf(const QString& name)
    {
        const QQuickItem* item = Find(name);
        EXPECT_TRUE(item && item->isVisible() && item->isEnabled()) << name.toStdString() << " cannot be clicked";
        return item ? item->mapToScene({item->width() / 2, item->height() / 2}).toPoint() : QPoint();
    }

    // The centre is read after PlaceAll, or the click could land where the item was before. The
    // pointer is moved there first, as a real mouse would be.
    static void Click(const QString& name)
    {
        GameWindow::Instance().PlaceAll();
        const QPoint centre = CentreOf(name);
        QTest::mouseMove(&GameWindow::Instance(), centre);
        QTest::mouseClick(&GameWindow::Instance(), Qt::LeftButton, {}, centre);
    }

    // Sends the character as text without a key code, so that "í" and "č" work like plain letters.
    // It goes to whatever has the focus, hence the click on a field beforehand.
    static void Type(const QString& text)
    {
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, &GameWindow::Instance(), Qt::Key_unknown, character, Qt::NoModifier);
    }

    static bool IsShown(const char* name) { return Find(name) && Find(name)->isVisible(); }

    /// Opens the form and fills it in, with the category shown at `entry`.
    static void FillInReport(int entry, const QString& summary, const QString& description)
    {
        Click("userReportButton");
        // The list has to be opened before one of its entries can be clicked.
        Click("categoryDropdown");
        Click(QString("categoryDropdown_%1").arg(entry));
        Click("summaryInput");
        Type(summary);
        Click("descriptionInput");
        Type(description);
    }

    // Declared first because `_database` is built from its file. Members are destroyed in reverse
    // order, so the database and the game go before the server does.
    ServerProcess server;

private:
    Database _database{server.DatabaseFile()};
    Game _game;
    ComplaintsFail _complaints;
};

TEST_F(Reporting, UsageEventsReachTheServerWithTheirNamesAndParametersOnlyUnderConsent)
{
    online::Analytics& usage = Services::Online().Usage();
    // An event recorded without consent is dropped, not kept for later: consent follows, yet the
    // count below is 3 and not 4.
    usage.SetConsent(false);
    TutorialStartedEvent().Record();

    usage.SetConsent(true);
    UsageEvent(UsageEvent::GameStartedCustom).Record();
    GameFinishedEvent finished;
    // The fraction is cut off, not rounded: 412.9 seconds arrive as 412.
    finished.SetPlayTimeSeconds(412.9s);
    finished.SetWon(true);
    finished.SetCompleted(false);
    finished.Record();
    TutorialStartedEvent().Record();

    ASSERT_TRUE(StepUntil([&] { return Stored("SELECT count(*) FROM usage_events") == "3"; }));
    EXPECT_EQ(Stored("SELECT group_concat(name || parameters, ' ') FROM (SELECT * FROM usage_events ORDER BY id)"),
              R"(game_started_custom{} game_finished{"completed":false,"play_time_seconds":412,"won":true} )"
              R"(tutorial_started{})");
}

TEST_F(Reporting, WhatIsLeftToSendAtQuitGoesOutWithoutTheGameLoopAndASilentServerHoldsItOnlyForItsBound)
{
    online::Analytics& usage = Services::Online().Usage();
    usage.SetConsent(true);
    GameFinishedEvent::Record(false, false);
    // There is no StepUntil here: the event has to be stored by the time this returns, with no
    // step of the game in between.
    Services::FinishSending(10s);
    EXPECT_FALSE(usage.IsSending());
    // SQLite gives a JSON false as 0, hence the digit at the end of the name.
    EXPECT_EQ(Stored("SELECT name || (parameters ->> 'completed') FROM usage_events"), "game_finished0");

    // It takes the connection and never reads it; the clock, moved only by hand, ends no wait of the game's own.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Services::Online().SetServerAddress(QUrl(QString("http://127.0.0.1:%1").arg(silent.serverPort())));
    Await(Services::Online().Initialize({}));
    usage.SetConsent(true);
    GameFinishedEvent::Record(false, false);
    // This has to return once its 50 ms are over, although no answer has come and the event is
    // still under way.
    Services::FinishSending(50ms);
    EXPECT_TRUE(usage.IsSending()) << "it was given up while still on its way";
}

TEST_F(Reporting, AReportSendsItsCategoryInEnglishWhateverTheLanguageWithThePictureOfTheGameBeforeTheForm)
{
    // The café front loads in the background; the two pictures compared below must both have it.
    ASSERT_TRUE(StepUntil([] { return Find("cafeFront") && Find("cafeFront")->property("status").toInt() == 1; }));
    // The three rounds share one server and their reports pile up, so the queries sort the newest
    // first and the count at the end is 3.
    for (auto [locale, entry, category] :
         {std::tuple{"cs", 0, "Bug"}, {"de", 1, "Performance Issue"}, {"cs", 2, "Suggestion"}}) {
        SCOPED_TRACE(locale);
        LocalizationManager::SetLocale(locale);
        // The pointer rests on the report button here and again when the form is opened, so the
        // button's hovered look is the same in both pictures.
        QTest::mouseMove(&GameWindow::Instance(), CentreOf("userReportButton"));
        const QImage game = GameWindow::Instance().grabWindow();

        FillInReport(entry, "Karta zmizela", "Po kliknutí na balíček");
        EXPECT_NE(Find(QString("categoryDropdown_%1").arg(entry))->property("text"), category) << "it is translated";
        // Read while the form is open. Just this area is compared: the summary field would show in
        // it if the picture were taken too late.
        const QRect form = Find("summaryInput")->mapRectToScene(Find("summaryInput")->boundingRect()).toRect();
        Click("SubmitUserReport");
        EXPECT_TRUE(IsShown("submittingPopup"));
        ASSERT_TRUE(StepUntil([] { return Manager().State() == ReportingState::Idle; }));

        EXPECT_EQ(Stored("SELECT (dimensions ->> 'Category') || '|' || summary || '|' || description "
                         "FROM bug_reports ORDER BY id DESC"),
                  std::string(category) + "|Karta zmizela|Po kliknutí na balíček");
        EXPECT_EQ(
            Stored("SELECT group_concat(title || '|' || file_name || '|' || type || '|' || content) FROM attachments "
                   "WHERE report_id = (SELECT max(id) FROM bug_reports)"),
            "Attachment|attachment.json|application/json|{}");

        // The PNG comes back as raw bytes in a string; the conversion goes by length, so zero
        // bytes do not cut it short.
        const std::string png = Stored("SELECT screenshot FROM bug_reports ORDER BY id DESC");
        const QImage screenshot = QImage::fromData(QByteArray::fromStdString(png), "PNG");
        ASSERT_EQ(screenshot.size(), GameWindow::Instance().size());
        // Images of different pixel formats compare as unequal, so both are brought to one format
        // first.
        EXPECT_TRUE(screenshot.copy(form).convertToFormat(QImage::Format_RGB32) ==
                    game.copy(form).convertToFormat(QImage::Format_RGB32))
            << "the form is not in the picture";
        EXPECT_EQ(Find("summaryInput")->property("text"), "") << "the next report starts empty";
    }
    EXPECT_EQ(Stored("SELECT count(*) FROM bug_reports"), "3");
}

TEST_F(Reporting, ASecondSubmitWhileTheFirstIsSentIsIgnored)
{
    FillInReport(0, "Twice", "Pressed submit twice");
    Click("SubmitUserReport");
    // Called directly, not by a click, so it is the manager itself that has to ignore the second
    // call.
    Manager().SubmitUserReport();

    ASSERT_TRUE(StepUntil([&] { return Stored("SELECT count(*) FROM bug_reports") == "1"; }));
    ASSERT_TRUE(StepUntil([] { return Manager().State() == ReportingState::Idle; }));
    EXPECT_FALSE(IsShown("errorPopup"));
}

TEST_F(Reporting, AReportThatCannotBeSentIsDroppedAndTheErrorShowsForTenSecondsOfGameTime)
{
    // Stopped after SetUp has initialized the services, so it is the sending that fails and not
    // the start.
    server.Stop();
    FillInReport(1, "Offline", "No server");
    Click("SubmitUserReport");
    ASSERT_TRUE(StepUntil([] { return IsShown("errorPopup"); }));
    EXPECT_EQ(Manager().State(), ReportingState::Idle);
    EXPECT_FALSE(Services::Online().Reports().HasReportInProgress());

    // At half scale, 19.8 s of the clock make 9.9 s of game time, and 0.4 s more make 10.1 s: the
    // ten seconds end between the two checks.
    Clock::Instance().SetTimeScale(0.5);
    Clock::Instance().Advance(19.8s);
    EXPECT_TRUE(IsShown("errorPopup"));
    Clock::Instance().Advance(0.4s);
    EXPECT_FALSE(IsShown("errorPopup"));
    Clock::Instance().SetTimeScale(1);

    // The dropped report had entry 1 and a summary, so an empty field and index 0 show that
    // nothing of it is left.
    Click("userReportButton");
    EXPECT_TRUE(IsShown("userReportForm"));
    EXPECT_EQ(Find("summaryInput")->property("text"), "");
    EXPECT_EQ(Find("categoryDropdown")->property("currentIndex"), 0);
}

TEST_F(Reporting, EscapeAndCancelDropTheReportAndTheFormFollowsTheLanguage)
{
    Click("userReportButton");
    const QVariant english = Find("reportTitle")->property("text");
    // Escape is one way out of the form and ClearReport below the other. The form is opened anew
    // in between, after a change of language, to compare its title with the earlier one.
    QTest::keyClick(&GameWindow::Instance(), Qt::Key_Escape);
    EXPECT_EQ(Manager().State(), ReportingState::Idle);
    EXPECT_FALSE(IsShown("userReportForm"));

    LocalizationManager::SetLocale("de");
    Click("userReportButton");
    EXPECT_NE(Find("reportTitle")->property("text"), english);
    Click("ClearReport");
    EXPECT_EQ(Manager().State(), ReportingState::Idle);
    EXPECT_FALSE(Services::Online().Reports().HasReportInProgress());
}

} // namespace
} // namespace brimlet
