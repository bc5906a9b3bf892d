// A bug report reaches the server with its screenshot, attachment and category, and is never refused for its size.

#include "platform/online/OnlineTesting.h"
#include "platform/online/StoredData.h"
#include "platform/protocol/Limits.h"
#include "server/support/ServerProcess.h"

#include <QBuffer>
#include <QImage>

#include <gmock/gmock.h>

namespace brimlet::online::test {
namespace {

using server::test::ServerProcess;
using testing::ElementsAre;

// Gives a real PNG, since content that is no picture is not stored. The image is fixed, so
// repeated calls can be compared byte for byte with what the service or the database holds.
QByteArray Screenshot()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into png, and must be open before the image is saved to it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

BugReportAttachment Attachment(QByteArray content = "{}")
{
    return {.title = "Attachment", .fileName = "attachment.json", .type = "application/json", .content = content};
}

class Reports : public testing::Test {
protected:
    /// Sends the report in progress and gives the result and the progress reported.
    std::pair<bool, std::vector<double>> Send()
    {
        // Stays empty until the answer comes, which tells "no answer yet" from "not sent".
        // EXPECT_TRUE does not leave the function, so a wait that runs out gives false through
        // value_or instead of reading an empty optional.
        std::optional<bool> result;
        std::vector<double> progress;
        reports.Send([&](double fraction) { progress.push_back(fraction); }, [&](bool wasSent) { result = wasSent; });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        return {result.value_or(false), progress};
    }

    std::vector<std::string> Stored(const std::string& query) const
    {
        return StoredColumn(server.DatabaseFile(), query);
    }

    ServerProcess server;
    // Needs the port of the server declared above it, and is destroyed before that server.
    std::unique_ptr<OnlineServices> services = ServicesAt(LoopbackAddress(server.Port()));
    BugReports& reports = services->Reports();
};

TEST_F(Reports, ArriveWithTheirScreenshotAttachmentAndCategory)
{
    EXPECT_FALSE(reports.HasReportInProgress());
    // Must come before CreateReport, which fills the new report with the latest screenshot.
    reports.SetLatestScreenshot(Screenshot());
    BugReport& report = reports.CreateReport();
    EXPECT_EQ(report.screenshotPng, Screenshot());
    report.attachments.push_back(Attachment());
    report.summary = "Cards overlap";
    report.description = "After the year end, the two cards lie on each other.";
    report.dimensions["Category"] = "Bug";
    EXPECT_TRUE(reports.HasReportInProgress());

    const auto [wasSent, progress] = Send();
    EXPECT_TRUE(wasSent);
    ASSERT_FALSE(progress.empty());
    // Progress may repeat a value but must not fall, and it has to end at exactly 1.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 1);
    EXPECT_TRUE(reports.HasReportInProgress()) << "until cleared";
    reports.Clear();
    EXPECT_FALSE(reports.HasReportInProgress());

    // Joined with ||, the three values become one string, and a NULL in any of them would make the
    // whole row NULL and fail the match.
    EXPECT_THAT(
        Stored("SELECT summary || ' / ' || description || ' / ' || (dimensions ->> 'Category') FROM bug_reports"),
        ElementsAre("Cards overlap / After the year end, the two cards lie on each other. / Bug"));
    EXPECT_THAT(Stored("SELECT screenshot FROM bug_reports"), ElementsAre(Screenshot().toStdString()));
    EXPECT_THAT(Stored("SELECT title || ' ' || file_name || ' ' || type || ' ' || content FROM attachments"),
                ElementsAre("Attachment attachment.json application/json {}"));
}

TEST_F(Reports, AreCutToTheLimitsRatherThanRefused)
{
    BugReport& report = reports.CreateReport();
    // Sent as 2000 characters or 4000 bytes, and expected back as 512 characters or 1024 bytes,
    // with no character split at the cut.
    report.summary = QString(2000, QChar(0xE9)); // two bytes each
    // Content that is no picture costs the report only its screenshot: the column is NULL and the
    // rest is stored.
    report.screenshotPng = "not a picture";
    report.dimensions[""] = "nameless";
    report.dimensions["Category"] = "Suggestion";
    // Six attachments go in and four come out. The 200 KiB one is left out whole and takes none of
    // the four places, so "1" to "4" are stored and "5" is one too many.
    report.attachments.push_back(Attachment(QByteArray(200 * protocol::kKiB, 'x')));
    for (char content : {'1', '2', '3', '4', '5'})
        report.attachments.push_back(Attachment(QByteArray(1, content)));

    EXPECT_TRUE(Send().first);
    EXPECT_EQ(Stored("SELECT summary FROM bug_reports").at(0), QString(512, QChar(0xE9)).toStdString());
    EXPECT_THAT(Stored("SELECT screenshot IS NULL FROM bug_reports"), ElementsAre("1"));
    EXPECT_THAT(Stored("SELECT dimensions FROM bug_reports"), ElementsAre(R"({"Category":"Suggestion"})"));
    EXPECT_THAT(Stored("SELECT content FROM attachments"), ElementsAre("1", "2", "3", "4"));
}

TEST_F(Reports, AreNotSentWithoutOneInProgressOrTwiceAtOnce)
{
    std::optional<bool> wasSent;
    reports.Send({}, [&](bool sent) { wasSent = sent; });
    // Tests whether the optional holds an answer, not what the answer is. The value itself is read
    // only after the wait below.
    EXPECT_FALSE(wasSent) << "the answer comes after Send has returned";
    ASSERT_TRUE(StepUntil([&] { return wasSent.has_value(); }));
    EXPECT_FALSE(*wasSent) << "no report in progress";

    reports.CreateReport().summary = "Once";
    std::optional<bool> first;
    // No events are processed between this call and the next Send, so the first report is still
    // under way when the second is tried.
    reports.Send({}, [&](bool sent) { first = sent; });
    EXPECT_TRUE(reports.IsSending());
    // Without this, the false left from the first part would pass for the second answer.
    wasSent.reset();
    reports.Send({}, [&](bool sent) { wasSent = sent; });
    ASSERT_TRUE(StepUntil([&] { return first.has_value() && wasSent.has_value(); }));
    EXPECT_FALSE(*wasSent) << "while another is being sent";
    EXPECT_TRUE(*first);
    // A single row shows that the refused call neither sent the report again nor disturbed the one
    // under way.
    EXPECT_THAT(Stored("SELECT summary FROM bug_reports"), ElementsAre("Once"));
}

} // namespace
} // namespace brimlet::online::test
