// The player's bug report in progress, and its sending. The game hands in its latest screenshot as PNG bytes; a new
// report starts with it. What is over the server's limits is cut short (texts) or left out (the rest), with a log
// line, so that a report is never refused for its size. Callbacks run on the main thread.

#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/online/BugReport.h"

#include <functional>
#include <optional>

namespace brimlet::online {

class Authentication;
class HttpClient;

class BugReports {
public:
    /// The share of the report sent so far, from 0 to 1.
    using Progress = std::function<void(double fraction)>;
    using Result = std::function<void(bool wasSent)>;

    BugReports(HttpClient& http, Authentication& auth);
    BugReports(const BugReports&) = delete;
    BugReports& operator=(const BugReports&) = delete;
    ~BugReports();

    void SetLatestScreenshot(QByteArray png) { _latestScreenshot = std::move(png); }
    const QByteArray& LatestScreenshot() const { return _latestScreenshot; }

    /// Replaces any report in progress with a new one that holds the latest screenshot.
    BugReport& CreateReport();
    bool HasReportInProgress() const { return _report.has_value(); }

    /// Null when there is no report in progress.
    BugReport* ReportInProgress() { return _report ? &*_report : nullptr; }

    /// Sends the report in progress as it is now; it stays in progress until cleared. The result comes once, and may
    /// come before Send returns: at once, false, when there is no report or another is being sent.
    void Send(Progress progress, Result result);
    bool IsSending() const { return _isSending; }

    /// Drops the report in progress; one already being sent goes on.
    void Clear() { _report.reset(); }

private:
    Routine Refuse(Result result);
    Routine Post(QByteArray body, Progress progress, Result result);

    HttpClient& _http;
    Authentication& _auth;
    QByteArray _latestScreenshot;
    std::optional<BugReport> _report;
    bool _isSending = false;
    RoutineScope _routines;
};

} // namespace brimlet::online
