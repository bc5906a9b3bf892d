#include "foundation/reporting/DebugConsole.h"

#include "platform/engine/GameWindow.h"

#include <QTime>

namespace brimlet {

namespace {

constexpr std::size_t kMostEntries = 300;

QVariantMap Line(const QString& text, const QColor& color)
{
    return {{"text", text}, {"color", color}};
}

bool IsThreeFingerTap(const QEvent* event)
{
    if (event->type() != QEvent::TouchBegin && event->type() != QEvent::TouchUpdate)
        return false;
    const auto* touch = static_cast<const QTouchEvent*>(event);
    return touch->pointCount() >= 3 && touch->isBeginEvent();
}

} // namespace

QVariantList DebugConsole::Lines() const
{
    QVariantList lines;
    if (!_showConsole)
        return lines;
    for (const LogEntry& entry : _logs) {
        const bool isInfo = entry.type == LogType::Log;
        const bool isWarning = entry.type == LogType::Warning;
        const bool isWanted = isInfo ? _showInfo : isWarning ? _showWarnings : _showErrors;
        if (!isWanted || !entry.message.contains(_searchFilter, Qt::CaseInsensitive))
            continue;

        const QColor color = isInfo      ? QColor::fromRgbF(0.65F, 0.82F, 1)
                             : isWarning ? QColor::fromRgbF(1, 0.9216F, 0.0157F)
                                         : QColor(Qt::red);
        lines.append(Line('[' + entry.time + "] " + entry.message, color));
        if (entry.type == LogType::Error || entry.type == LogType::Exception)
            lines.append(Line(entry.stackTrace, QColor::fromRgbF(0.85F, 0.5F, 0.5F)));
    }
    return lines;
}

void DebugConsole::Clear()
{
    _logs.clear();
    emit Changed();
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
    if (_logs.size() > kMostEntries)
        _logs.pop_front();
    if (_showConsole)
        emit Changed();
}

} // namespace brimlet
