// Keeps the latest lines of the log and shows them, filtered, over the game. Backquote or F3 opens it.

#pragma once

#include "foundation/reporting/ConsoleLines.h"
#include "platform/engine/KeyBinding.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"

#include <deque>

namespace brimlet {

class DebugConsole : public brimlet::Component, public Singleton<DebugConsole> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showConsole MEMBER _showConsole NOTIFY Changed)
    Q_PROPERTY(bool showInfo MEMBER _showInfo NOTIFY FiltersChanged)
    Q_PROPERTY(bool showWarnings MEMBER _showWarnings NOTIFY FiltersChanged)
    Q_PROPERTY(bool showErrors MEMBER _showErrors NOTIFY FiltersChanged)
    Q_PROPERTY(QString searchFilter MEMBER _searchFilter NOTIFY FiltersChanged)
    Q_PROPERTY(QAbstractItemModel* lines READ Lines CONSTANT)

public:
    DebugConsole();

    /// What passes the filters, each line with its "line" and "lineColor".
    ConsoleLines* Lines() { return &_lines; }

    Q_INVOKABLE void Clear();

signals:
    void Changed();
    void FiltersChanged();

protected:
    void OnCreate() override;

private:
    using LogEntry = ConsoleLines::Entry;

    void Capture(const QString& message, const QString& stackTrace, LogType type);
    bool Passes(const LogEntry& entry) const;
    void Toggle() { setProperty("showConsole", !_showConsole); }

    std::deque<LogEntry> _logs;
    bool _showConsole = false;
    bool _showInfo = true;
    bool _showWarnings = true;
    bool _showErrors = true;
    QString _searchFilter;
    ConsoleLines _lines;
    KeyBinding _backquote{Qt::Key_QuoteLeft, [this] { Toggle(); }};
    KeyBinding _f3{Qt::Key_F3, [this] { Toggle(); }};
};

} // namespace brimlet
