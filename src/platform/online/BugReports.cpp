/*
 * Builds the player's bug report, encodes it as one JSON body and posts it with the player's
 * token. CreateReport fills _report, which the game then edits in place. Send encodes it at once
 * and hands the bytes to the Post routine, so later edits or a Clear do not touch what is being
 * sent. _isSending lets one report through at a time, and a Send that cannot go ahead is answered
 * by Refuse.
 */
#include "platform/online/BugReports.h"

#include "platform/engine/Log.h"
#include "platform/engine/Waits.h"
#include "platform/online/HttpClient.h"
#include "platform/online/ServiceError.h"
#include "platform/protocol/Limits.h"
#include "platform/protocol/Names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace brimlet::online {
namespace {

using protocol::kMaxNameBytes;

// The eight bytes that open a PNG file. There is no zero byte among them, so the text can be
// passed as a plain C string.
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

std::size_t SizeOf(const QByteArray& bytes)
{
    return static_cast<std::size_t>(bytes.size());
}

/// At most `limit` bytes of UTF-8, never ending inside a character.
QString CutShort(const QString& text, std::size_t limit)
{
    QByteArray bytes = text.toUtf8();
    if (SizeOf(bytes) <= limit)
        return text;
    // bytes[end] is the first byte to be cut off. While it is a continuation byte (binary
    // 10xxxxxx) the cut lies inside a character and moves back. For "aé", bytes 61 C3 A9, and a
    // limit of 2, end goes from 2 (A9) to 1 (C3), which leaves "a".
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.truncate(static_cast<qsizetype>(end));
    return QString::fromUtf8(bytes);
}

QJsonObject Dimensions(const std::map<QString, QString>& dimensions)
{
    QJsonObject json;
    for (const auto& [key, value] : dimensions) {
        // A key needs at least one byte, but a value may be empty.
        if (SizeOf(key.toUtf8()) == 0 || SizeOf(key.toUtf8()) > kMaxNameBytes ||
            SizeOf(value.toUtf8()) > protocol::kMaxValueBytes) {
            Log::Warning(
                QStringLiteral("[Online] The bug report dimension %1 is over the limits and left out").arg(key));
        } else if (static_cast<std::size_t>(json.size()) < protocol::kMaxEntries) {
            json.insert(key, value);
        }
    }
    return json;
}

QJsonArray Attachments(const std::vector<BugReportAttachment>& attachments)
{
    const auto isName = [](const QString& text) { return !text.isEmpty() && SizeOf(text.toUtf8()) <= kMaxNameBytes; };
    QJsonArray json;
    for (const BugReportAttachment& attachment : attachments) {
        // json holds the accepted attachments alone, so one that is left out does not use up a
        // place. Past kMaxAttachments, the order in the vector decides which ones go.
        if (!isName(attachment.title) || !isName(attachment.fileName) || !isName(attachment.type) ||
            SizeOf(attachment.content) > protocol::kMaxAttachmentBytes ||
            static_cast<std::size_t>(json.size()) == protocol::kMaxAttachments) {
            Log::Warning(
                QStringLiteral("[Online] The attachment %1 is over the limits and left out").arg(attachment.title));
            continue;
        }
        // JSON cannot hold raw bytes. Base64 turns every 3 bytes into 4 characters, while the size
        // limit above applies to the raw content.
        json.append(QJsonObject{{"title", attachment.title},
                                {"fileName", attachment.fileName},
                                {"type", attachment.type},
                                {"content", QString::fromLatin1(attachment.content.toBase64())}});
    }
    return json;
}

QByteArray Encode(const BugReport& report)
{
    QJsonObject json{{"summary", CutShort(report.summary, protocol::kMaxSummaryBytes)},
                     {"description", CutShort(report.description, protocol::kMaxDescriptionBytes)}};
    // Dimensions, screenshot and attachments are left out of the JSON altogether when there is
    // nothing to send for them.
    if (const QJsonObject dimensions = Dimensions(report.dimensions); !dimensions.isEmpty())
        json.insert("dimensions", dimensions);
    if (!report.screenshotPng.isEmpty()) {
        if (report.screenshotPng.startsWith(kPngSignature) &&
            SizeOf(report.screenshotPng) <= protocol::kMaxScreenshotBytes)
            json.insert("screenshot", QString::fromLatin1(report.screenshotPng.toBase64()));
        else
            Log::Warning(QStringLiteral("[Online] The screenshot is not a PNG file within the limits and left out"));
    }
    if (const QJsonArray attachments = Attachments(report.attachments); !attachments.isEmpty())
        json.insert("attachments", attachments);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

} // namespace

BugReports::BugReports(HttpClient& http, Authentication& auth) : _http(http), _auth(auth) {}

BugReports::~BugReports() = default;

BugReport& BugReports::CreateReport()
{
    // Ends the previous report, so a reference or pointer to it must not be used for the old
    // contents any more.
    _report.emplace();
    _report->screenshotPng = _latestScreenshot;
    return *_report;
}

void BugReports::Send(Progress progress, Result result)
{
    if (!_report || _isSending) {
        _routines.Start(Refuse(std::move(result)));
        return;
    }
    // Set before the routine starts, so that a second Send is refused from here on.
    _isSending = true;
    _routines.Start(Post(Encode(*_report), std::move(progress), std::move(result)));
}

Routine BugReports::Refuse(Result result)
{
    // Puts off the answer, so that the caller does not hear false from inside its own call to
    // Send.
    co_await NextFrame();
    if (result)
        result(false);
}

Routine BugReports::Post(QByteArray body, Progress progress, Result result)
{
    // The callbacks come after Send has returned, whatever happens.
    co_await NextFrame();
    bool wasSent = false;
    try {
        // progress is copied, not moved, because it is called once more below.
        co_await _http.PostSignedIn(_auth, protocol::path::kBugReports, std::move(body), progress);
        wasSent = true;
    } catch (const ServiceError& failure) {
        Log::Warning(QStringLiteral("[Online] The bug report was not sent: %1").arg(failure.what()));
    }

    // Cleared before the callbacks, so that the result callback may call Send again. A successful
    // report ends with a progress of 1, even if the upload itself reported none.
    _isSending = false;
    if (wasSent && progress)
        progress(1);
    if (result)
        result(wasSent);
}

} // namespace brimlet::online
