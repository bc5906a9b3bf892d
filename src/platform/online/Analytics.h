// Anonymous usage events, sent only while the player consents. An event recorded before consent is given, or after
// it is refused, is dropped and never sent later; refusing also drops those still waiting. Events go one at a time in
// the order recorded, and a failure costs the event and a log line, nothing more.

#pragma once

#include "platform/engine/RoutineScope.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <map>
#include <variant>

namespace brimlet::online {

class Authentication;
class HttpClient;

using UsageValue = std::variant<bool, qint64, QString>;

/// At most 8, with names of 1 to 64 bytes and texts of up to 256.
using UsageParameters = std::map<QString, UsageValue>;

class Analytics {
public:
    Analytics(HttpClient& http, Authentication& auth);
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;
    ~Analytics();

    void SetConsent(bool analyticsGranted);
    bool IsGranted() const { return _isGranted; }

    /// A name of 1 to 64 bytes, such as "game_finished".
    void RecordEvent(QString name, UsageParameters parameters = {});

    /// Events are waiting or on their way.
    bool IsSending() const { return _isSending; }

private:
    Routine SendWaiting();

    HttpClient& _http;
    Authentication& _auth;
    bool _isGranted = false;
    bool _isSending = false;
    std::deque<QByteArray> _waiting;
    RoutineScope _routines;
};

} // namespace brimlet::online
