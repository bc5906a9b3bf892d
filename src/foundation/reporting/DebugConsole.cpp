/*
 * Collects log messages in a bounded queue and passes each to the list model with the verdict of
 * the current filters. The model points into this queue, so entries are added before their rows
 * and removed after them. Any filter change runs the whole queue through the filters again.
 */
#include "foundation/reporting/DebugConsole.h"

#include "platform/engine/GameWindow.h"

#include <QTime>

namespace brimlet {

namespace {

constexpr std::size_t kMostEntries = 300;

bool IsThreeFingerTap(const QEvent* event)
{
    if (event->type() != QEvent::TouchBegin && event->type() != QEvent::TouchUpdate)
        return false;
    const auto* touch = static_cast<const QTouchEvent*>(event);
    // Fingers seldom land together, so the third often arrives as an update. Asking for a new
    // press keeps mere movement of three fingers from toggling the console.
    return touch->pointCount() >= 3 && touch->isBeginEvent();
}

} // namespace

DebugConsole::DebugConsole()
{
    connect(this, &DebugConsole::FiltersChanged, this,
            [this] { _lines.Refilter(_logs, [this](const LogEntry& entry) { return Passes(entry); }); });
}

void DebugConsole::Clear()
{
    // The rows go first because they point at the entries.
    _lines.Clear();
    _logs.clear();
}

void DebugConsole::OnCreate()
{
    if (!BecomeInstanceOrDestroy())
        return;
    connect(&Log::Instance(), &Log::MessageLogged, this, &DebugConsole::Capture);
    connect(&GameWindow::Instance(), &GameWindow::PointerEvent, this, [this](const QEvent* event) {
        if (IsThreeFingerTap(event))
            Toggle();
    });
}

void DebugConsole::Capture(const QString& message, const QString& stackTrace, LogType type)
{
    _logs.push_back({message, stackTrace, type, QTime::currentTime().toString("HH:mm:ss")});
    // Passes the stored entry, not a temporary, because its row keeps the address.
    _lines.Appended(_logs.back(), Passes(_logs.back()));
    // The 301st entry pushes out the oldest, whose rows are removed while it can still be read.
    if (_logs.size() > kMostEntries) {
        _lines.Dropping(_logs.front());
        _logs.pop_front();
    }
}

bool DebugConsole::Passes(const LogEntry& entry) const
{
    // Asserts and exceptions fall under the errors switch. The search below looks at the message
    // only, not at the stack trace.
    const bool isWanted = entry.type == LogType::Log       ? _showInfo
                          : entry.type == LogType::Warning ? _showWarnings
                                                           : _showErrors;
    return isWanted && entry.message.contains(_searchFilter, Qt::CaseInsensitive);
}

} // namespace brimlet
