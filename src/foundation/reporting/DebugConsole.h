// Keeps the latest lines of the log and shows them, filtered, over the game. Backquote or F3 opens it.

#pragma once

#include "platform/engine/KeyBinding.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"

#include <QVariantList>
#include <deque>

namespace brimlet {

class DebugConsole : public brimlet::Component, public Singleton<DebugConsole> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showConsole MEMBER _showConsole NOTIFY Changed)
    Q_PROPERTY(bool showInfo MEMBER _showInfo NOTIFY Changed)
    Q_PROPERTY(bool showWarnings MEMBER _showWarnings NOTIFY Changed)
    Q_PROPERTY(bool showErrors MEMBER _showErrors NOTIFY Changed)
    Q_PROPERTY(QString searchFilter MEMBER _searchFilter NOTIFY Changed)
    Q_PROPERTY(QVariantList lines READ Lines NOTIFY Changed)

public:
    /// What passes the filters, each line as its text and colour.
    QVariantList Lines() const;

    Q_INVOKABLE void Clear();

signals:
    void Changed();

protected:
    void OnCreate() override;

private:
    struct LogEntry {
        QString message;
        QString stackTrace;
        LogType type;
        QString time;
    };

    void Capture(const QString& message, const QString& stackTrace, LogType type);
    void Toggle() { setProperty("showConsole", !_showConsole); }

    std::deque<LogEntry> _logs;
    bool _showConsole = false;
    bool _showInfo = true;
    bool _showWarnings = true;
    bool _showErrors = true;
    QString _searchFilter;
    KeyBinding _backquote{Qt::Key_QuoteLeft, [this] { Toggle(); }};
    KeyBinding _f3{Qt::Key_F3, [this] { Toggle(); }};
};

} // namespace brimlet
