/*
 * Reads a JSON body field by field into a BugReport, with limits on its texts, picture and
 * attachments; a bad field ends it with a Refusal, so no partial report comes out.
 */
#include "server/storage/BugReport.h"

#include "platform/protocol/Limits.h"
#include "server/Fields.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value_from.hpp>

namespace brimlet::server {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

std::string ReadScreenshot(const Fields& report)
{
    if (!report.Has("screenshot"))
        return {};
    std::string picture = report.Base64("screenshot", protocol::kMaxScreenshotBytes);
    // A field that is present must hold a picture: an empty one decodes to nothing and fails here.
    // Only the first bytes are compared, not the rest of the file.
    if (!picture.starts_with(kPngSignature))
        Fields::Refuse("screenshot", "a PNG file");
    return picture;
}

std::vector<BugReport::Attachment> ReadAttachments(const Fields& report)
{
    std::vector<BugReport::Attachment> attachments;
    for (const json::value& value : report.List("attachments", protocol::kMaxAttachments)) {
        const Fields attachment(value);
        attachments.push_back({.title = attachment.Name("title"),
                               .fileName = attachment.Name("fileName"),
                               .type = attachment.Name("type"),
                               .content = attachment.Base64("content", protocol::kMaxAttachmentBytes)});
    }
    return attachments;
}

} // namespace

BugReport ParseBugReport(std::string_view body)
{
    const json::value parsed = ParseJson(body);
    const Fields report(parsed);
    // Braced members are evaluated in this order, so of several bad fields the first listed
    // decides the refusal.
    return {.summary = report.Text("summary", protocol::kMaxSummaryBytes),
            .description = report.Text("description", protocol::kMaxDescriptionBytes),
            .dimensionsJson = json::serialize(json::value_from(report.Texts("dimensions"))),
            .screenshot = ReadScreenshot(report),
            .attachments = ReadAttachments(report)};
}

} // namespace brimlet::server
