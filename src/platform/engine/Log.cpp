/*
 * Funnels the application's messages and, once CaptureQtMessages() has run, Qt's own into Write().
 * Write() prints to standard error first, then emits MessageLogged if it is on the log's thread
 * and no announcement is under way. The log belongs to the thread that first calls Instance().
 */
#include "platform/engine/Log.h"

#include <QScopedValueRollback>
#include <QThread>

#include <cstdio>

namespace brimlet {
namespace {

const char* PrefixOf(LogType type)
{
    switch (type) {
    case LogType::Log: return "info";
    case LogType::Warning: return "warning";
    default: return "error";
    }
}

LogType TypeOf(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg: return LogType::Warning;
    case QtCriticalMsg: return LogType::Error;
    case QtFatalMsg: return LogType::Assert;
    default: return LogType::Log;
    }
}

} // namespace

Log& Log::Instance()
{
    static Log log;
    return log;
}

void Log::Info(const QString& message, LogOrigin origin)
{
    Instance().Write(LogType::Log, message, origin);
}

void Log::Warning(const QString& message, LogOrigin origin)
{
    Instance().Write(LogType::Warning, message, origin);
}

void Log::Error(const QString& message, LogOrigin origin)
{
    Instance().Write(LogType::Error, message, origin);
}

void Log::Exception(const std::exception& failure, LogOrigin origin)
{
    Instance().Write(LogType::Exception, QString::fromUtf8(failure.what()), origin);
}

void Log::CaptureQtMessages()
{
    Instance(); // Made here, so that it belongs to the main thread.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        Instance().Write(TypeOf(type), message, {context.function, context.file, context.line});
    });
    // Exit handlers run in reverse order, and the log was made above, so Qt lets go of it before
    // it is destroyed.
    std::atexit([] { qInstallMessageHandler(nullptr); });
}

void Log::Write(LogType type, const QString& message, LogOrigin origin)
{
    std::fprintf(stderr, "%s: %s\n", PrefixOf(type), qUtf8Printable(message));

    // A listener that logs must not hear itself.
    if (QThread::currentThread() != thread() || _isAnnouncing)
        return;
    // Touched on the log's thread only, so it needs no lock; it falls back to false even if a
    // listener throws.
    const QScopedValueRollback announcing(_isAnnouncing, true);
    // Qt may give no file, and then the trace is empty; otherwise it reads like: at Load
    // (Store.cpp:12).
    const QString trace =
        origin.file ? QString("at %1 (%2:%3)").arg(origin.function, origin.file).arg(origin.line) : QString();
    emit MessageLogged(message, trace, type);
}

} // namespace brimlet
