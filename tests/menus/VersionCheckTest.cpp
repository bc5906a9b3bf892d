// The check for a newer version: reading the server's reply, ordering versions, and the panel against the real server
// and against servers that answer badly or not at all.

#include "menus/VersionCheck.h"
#include "foundation/localization/LocalizationManager.h"
#include "menus/DottedVersion.h"
#include "menus/NewVersionPanel.h"
#include "platform/online/FakeServer.h"
#include "platform/online/WebRequest.h"
#include "platform/protocol/Limits.h"
#include "server/support/ServerProcess.h"
#include "support/Awaiting.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace brimlet {
namespace {

using online::test::FakeServer;

// Checks the way from a server's reply to a visible notice: the text of the reply, the parsing and
// order of versions, the rounding of the timeout, and the panel as a whole. The panel tests set
// the application's own version first, then build a Notice and await a check against a server
// process, a FakeServer or an unused port. Only the last test lets panels wake, because what the
// first of them does counts for the whole run.
constexpr auto kOwnVersion = "1.4.2";
constexpr auto kVersionPath = "/api/game/version";

// The length is worked out from the body, so the client knows where the reply ends. The head is
// the status alone, such as 200 OK.
QByteArray Http(const QByteArray& head, const QByteArray& body)
{
    return "HTTP/1.1 " + head + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Host and port are kept and only the path is replaced, so one helper serves both kinds of server.
QUrl VersionUrlAt(QUrl address)
{
    address.setPath(kVersionPath);
    return address;
}

Seconds RealNow()
{
    return Clock::Instance().Now(TimeBase::Real);
}

/// To the millisecond, since frames need not add up to exactly a second.
std::chrono::milliseconds Since(Seconds start)
{
    return std::chrono::round<std::chrono::milliseconds>(RealNow() - start);
}

std::optional<DottedVersion> Parse(const char* text)
{
    return DottedVersion::Parse(QString::fromUtf8(text));
}

TEST(VersionReply, GivesTheTrimmedQuotedTextAfterTheFirstVersionKey)
{
    // A null version means that nothing may be found. The key may be in any case and the text need
    // not be valid JSON, as the HTML row shows, but the key must be quoted, complete and followed
    // by a colon, and its value must be a closed, non-blank string.
    for (auto [reply, version] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"({"version":"1.4.2"})", "1.4.2"},
             {R"({"VERSION" : " 2.0 "})", "2.0"},
             {R"({"name": "Brimlet", "Version":"1.5", "version": "9.9"})", "1.5"},
             {"<html>\"version\"\n:\n\"1.6\"", "1.6"},
             {R"({"version" "1.4.2"})", nullptr},
             {R"({"version": 1.4})", nullptr},
             {R"({"version": "1.4)", nullptr},
             {R"({"version": "  "})", nullptr},
             {R"({version: "1.4.2"})", nullptr},
             {R"({"versions": "1.4.2"})", nullptr},
             {"", nullptr},
         }) {
        const auto expected = version ? std::optional(QString(version)) : std::nullopt;
        EXPECT_EQ(ParseVersionReply(QString::fromUtf8(reply)), expected) << reply;
    }
}

TEST(DottedVersion, ComparesFromTheLeftWithAMissingComponentLowest)
{
    // Components compare as numbers, so 1.10 is above 1.9, and a missing one is below zero, so 1.2
    // is below 1.2.0. The last pair lies beyond a signed 32-bit range and would go wrong in an
    // int.
    for (auto [lower, higher] : {std::pair{"1.2", "1.2.0"},
                                 {"1.9", "1.10"},
                                 {"1.0.0", "1.0.0.1"},
                                 {"1.4.2", "2.0"},
                                 {"0.9.9.9", "1.0"},
                                 {"4294967294.0", "4294967295.0"}}) {
        const auto low = Parse(lower);
        const auto high = Parse(higher);
        ASSERT_TRUE(low && high) << lower << " " << higher;
        EXPECT_LT(*low, *high) << lower << " " << higher;
        EXPECT_GT(*high, *low) << lower << " " << higher;
    }
    // Leading zeros carry no meaning, since the components are numbers.
    EXPECT_EQ(Parse("01.2.003"), Parse("1.2.3"));
}

TEST(DottedVersion, ParsesOnlyTwoToFourPlainNumbers)
{
    // Signs, spaces, empty components and suffixes are all refused, as is a component one above
    // the unsigned 32-bit limit. The escaped character is a digit to Unicode but not a plain ASCII
    // one.
    for (const char* text : {"1", "1.2.3.4.5", "1.-2", "+1.2", "a.b", "", "1..2", "1.2.", ".1.2", "1. 2", " 1.2",
                             "4294967296.0", "1.\u0662", "1.2-beta"})
        EXPECT_FALSE(Parse(text)) << text;
    for (const char* text : {"0.0", "1.2.3.4", "4294967295.4294967295"})
        EXPECT_TRUE(Parse(text)) << text;
}

TEST(VersionCheckTimeout, IsInWholeSecondsHalvesToEven)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A negative time becomes
    // zero.
    for (auto [seconds, whole] : {std::pair{5.0F, 5.0}, {2.5F, 2.0}, {3.5F, 4.0}, {0.4F, 0.0}, {-3.0F, 0.0}})
        EXPECT_EQ(VersionCheckTimeout(seconds).count(), whole) << seconds;
}

// The items of a notice as a scene makes them. A panel wakes only when asked to, since the first one of a run to wake
// asks the configured server.
class Notice {
    // The text starts out as rich text so that a test can tell that the panel itself turns it to
    // plain text. The button needs no more than a clicked signal.
    static constexpr char kItems[] = R"(
        import QtQuick
        Item {
            Item { objectName: "newVersionPanel" }
            Text { objectName: "newVersionText"; textFormat: Text.RichText }
            Item { objectName: "Hide"; signal clicked }
        })";

public:
    enum class Waking { Now, Never };

    explicit Notice(Waking waking = Waking::Never)
    {
        QQmlComponent scene(&_qml);
        scene.setData(kItems, QUrl());
        _root.reset(qobject_cast<QQuickItem*>(scene.create()));
        // GoogleTest's fatal assertions cannot be used in a constructor, so a broken scene is
        // reported by throwing.
        if (!_root)
            throw std::runtime_error(scene.errorString().toStdString());

        // Components made under one batch start only after all of them have woken, so the panel
        // has its properties before it starts.
        const Component::Batch batch;
        if (waking == Waking::Now) {
            panel = Component::Create<NewVersionPanel>(_root.get());
        } else {
            // Made without Component::Create, the panel does not wake and asks nobody, yet CheckAt
            // can still be called on it. The root item owns it, and the card is hidden by hand
            // because no waking does so.
            panel = new NewVersionPanel();
            panel->setParent(_root.get());
            Find("newVersionPanel")->setVisible(false);
        }
        panel->setProperty("panelImage", QVariant::fromValue(Find("newVersionPanel")));
        panel->setProperty("versionText", QVariant::fromValue(Find("newVersionText")));
        panel->setProperty("closeButton", QVariant::fromValue(Find("Hide")));
        panel->setProperty("uiAnimator", QVariant::fromValue(Component::Create<UITransitionAnimator>(_root.get())));
    }

    QQuickItem* Find(const char* name) const { return _root->findChild<QQuickItem*>(name); }
    bool IsShown() const { return Find("newVersionPanel")->isVisible(); }
    QString Text() const { return Find("newVersionText")->property("text").toString(); }

    NewVersionPanel* panel = nullptr;

private:
    // The engine is declared before the items so that it is destroyed after them.
    QQmlEngine _qml;
    std::unique_ptr<QQuickItem> _root;
};

TEST(NewVersionPanel, ShowsOnlyAVersionOfTheServerNewerThanItsOwn)
{
    QCoreApplication::setApplicationVersion(kOwnVersion);
    // 1.10 is newer than 1.4.2 because 10 is above 4, while 1.4 is older because its third
    // component is missing.
    for (auto [latest, isNewer] : {std::pair{"1.4.3", true}, {"1.10", true}, {"1.4.2", false}, {"1.4", false}}) {
        const server::test::ServerProcess server({"--latest-version", latest});
        const Notice notice;
        Await(notice.panel->CheckAt(VersionUrlAt(QUrl(QString("http://127.0.0.1:%1").arg(server.Port())))));
        EXPECT_EQ(notice.IsShown(), isNewer) << latest;
        if (!isNewer)
            continue;
        EXPECT_EQ(
            notice.Text(),
            QString("A new version of Brimlet is out! You have 1.4.2, and the latest is %1.").arg(QString(latest)));
        // The version comes from the server, so it must be shown as written and not be read as
        // markup.
        EXPECT_EQ(notice.Find("newVersionText")->property("textFormat").toInt(), Qt::PlainText);
        LocalizationManager::SetLocale("de");
        EXPECT_EQ(notice.Text(),
                  QString("Es gibt eine neue Version von Brimlet! Du hast 1.4.2, aktuell ist %1.").arg(QString(latest)))
            << "it follows the language";
        // The next round expects the English text first.
        LocalizationManager::SetLocale("en");
    }
}

TEST(NewVersionPanel, WithoutAnAnimatorItFadesIn)
{
    QCoreApplication::setApplicationVersion(kOwnVersion);
    FakeServer server;
    server.Answer(kVersionPath, Http("200 OK", R"({"version": "1.5"})"));
    const Notice notice;
    // The null pointer carries its type so that the property accepts the value.
    notice.panel->setProperty("uiAnimator", QVariant::fromValue<UITransitionAnimator*>(nullptr));
    QQuickItem* card = notice.Find("newVersionPanel");

    Await(notice.panel->CheckAt(VersionUrlAt(server.Address())));
    EXPECT_TRUE(notice.IsShown());
    // The card is visible but not yet opaque, which tells a fade from a sudden appearance.
    EXPECT_LT(card->opacity(), 1);
    const Seconds start = Clock::Instance().Now();
    EXPECT_TRUE(StepUntil([&] { return card->opacity() == 1; }));
    // Half the duration is enough to rule out a jump and leaves room for the steps of the frames.
    EXPECT_GT(Clock::Instance().Now() - start, NewVersionPanel::kFadeInDuration / 2) << "not at once";
}

TEST(NewVersionPanel, StaysHiddenWhenTheServerAnswersBadlyOrNotAtAll)
{
    QCoreApplication::setApplicationVersion(kOwnVersion);
    FakeServer server;
    // Wherever a row holds a readable version it is 9.0, far above 1.4.2, so accepting that reply
    // would show the card. Status, size or form has to be what stops it.
    const std::pair<const char*, QByteArray> answers[] = {
        {"/number", Http("200 OK", R"({"version": 9})")},
        {"/words", Http("200 OK", R"({"version": "nine point oh"})")},
        {"/refused", Http("503 Service Unavailable", R"({"version": "9.0"})")},
        {"/megabytes", Http("200 OK", R"({"version": "9.0"})" + QByteArray(4 * protocol::kMiB, ' '))},
        {"/nonsense", "\x16\x03\x01\xff\xfe garbage\r\n\r\n"},
        {"/hung-up", ""},
    };
    for (const auto& [path, answer] : answers)
        server.Answer(path, answer);

    const Notice notice;
    for (const auto& [path, answer] : answers) {
        Await(notice.panel->CheckAt(server.Address().resolved(QUrl(path))));
        EXPECT_FALSE(notice.IsShown()) << path;
    }
    Await(notice.panel->CheckAt(QUrl(QString("http://127.0.0.1:%1").arg(online::test::UnusedPort()))));
    EXPECT_FALSE(notice.IsShown());

    // Rounded to even, 2.5 seconds become 2, so the check has to give up after at least 2 seconds
    // and before 2.5. No answer is set for the silent path.
    notice.panel->setProperty("timeoutSeconds", 2.5F);
    const Seconds start = RealNow();
    Await(notice.panel->CheckAt(server.Address().resolved(QUrl("/silent"))));
    EXPECT_GE(Since(start), 2s);
    EXPECT_LT(Since(start), 2.5s);
    EXPECT_FALSE(notice.IsShown());
}

// AppConfig reads the server's address once a run, so this is the one test that lets panels wake.
TEST(NewVersionPanel, OnlyTheFirstOfARunAsksAndItsButtonClosesIt)
{
    QCoreApplication::setApplicationVersion(kOwnVersion);
    FakeServer server;
    server.Answer(kVersionPath, Http("200 OK", R"({"version": "1.5"})"));
    // Must be set before the first panel wakes, as the address is read once. The trailing slash
    // checks that joining it to the path still gives exactly the version path.
    qputenv("BRIMLET_SERVER", server.Address().toString().toUtf8() + "/");

    const Notice first(Notice::Waking::Now);
    EXPECT_FALSE(first.IsShown());
    ASSERT_TRUE(StepUntil([&] { return first.IsShown(); }));
    EXPECT_EQ(first.Text(), "A new version of Brimlet is out! You have 1.4.2, and the latest is 1.5.");
    // The button's type exists only in QML, so its signal is raised by name.
    QMetaObject::invokeMethod(first.Find("Hide"), "clicked");
    EXPECT_TRUE(StepUntil([&] { return !first.IsShown(); }));

    const Notice later(Notice::Waking::Now);
    // This request of the test's own gives a stray one from the second panel time to arrive. The
    // count of 2 is the first panel's request and this one; a third would mean that the later
    // panel had asked too.
    Await(online::WebRequest::Get(VersionUrlAt(server.Address()), 5s));
    EXPECT_EQ(server.RequestsOf(kVersionPath), 2);
    EXPECT_FALSE(later.IsShown());
}

} // namespace
} // namespace brimlet
