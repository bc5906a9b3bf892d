// The application log. Every line goes to standard error and, on the main thread, to whoever listens.

#pragma once

#include <QObject>
#include <QString>

#include <exception>

namespace brimlet {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// Where a message was written; filled in by the compiler.
struct LogOrigin {
    LogOrigin(const char* function = __builtin_FUNCTION(), const char* file = __builtin_FILE(),
              int line = __builtin_LINE())
        : function(function), file(file), line(line)
    {}

    const char* function;
    const char* file;
    int line;
};

class Log : public QObject {
    Q_OBJECT

public:
    static Log& Instance();

    static void Info(const QString& message, LogOrigin origin = {});
    static void Warning(const QString& message, LogOrigin origin = {});
    static void Error(const QString& message, LogOrigin origin = {});
    static void Exception(const std::exception& failure, LogOrigin origin = {});

    /// Sends what Qt and QML have to say through this log too.
    static void CaptureQtMessages();

signals:
    void MessageLogged(const QString& message, const QString& stackTrace, brimlet::LogType type);

private:
    Log() = default;

    void Write(LogType type, const QString& message, LogOrigin origin);

    bool _isAnnouncing = false;
};

} // namespace brimlet
