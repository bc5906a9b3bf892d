/*
 * Shows log entries as a flat list of rows, one for an entry and a second for the trace of an
 * error or exception. Rows hold pointers into the caller's log and recognise entries by address,
 * so an entry must stay where it is until its rows are gone. Additions, drops and filter changes
 * all end in the same insert and remove steps, which tell the views exactly what moved.
 */
#include "foundation/reporting/ConsoleLines.h"

#include <QColor>

namespace brimlet {
namespace {

bool HasTrace(const ConsoleLines::Entry& entry)
{
    // An assert is coloured like an error but gets no trace row.
    return entry.type == LogType::Error || entry.type == LogType::Exception;
}

int RowsOf(const ConsoleLines::Entry& entry)
{
    // Depends on the type alone, so as many rows are removed as were inserted, provided a shown
    // entry keeps its type.
    return HasTrace(entry) ? 2 : 1;
}

QColor ColorOf(LogType type)
{
    switch (type) {
    case LogType::Log: return QColor::fromRgbF(0.65F, 0.82F, 1);
    case LogType::Warning: return QColor::fromRgbF(1, 0.9216F, 0.0157F);
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: return Qt::red;
    }
    return Qt::white;
}

} // namespace

int ConsoleLines::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant ConsoleLines::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& [entry, isTrace] = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    // An entry's own line reads like "[14:03:22] Saved".
    case TextRole: return isTrace ? entry->stackTrace : '[' + entry->time + "] " + entry->message;
    case ColorRole: return isTrace ? QColor::fromRgbF(0.85F, 0.5F, 0.5F) : ColorOf(entry->type);
    default: return {};
    }
}

QHash<int, QByteArray> ConsoleLines::roleNames() const
{
    return {{TextRole, "line"}, {ColorRole, "lineColor"}};
}

void ConsoleLines::Appended(const Entry& entry, bool passes)
{
    if (passes)
        Insert(rowCount(), entry);
}

void ConsoleLines::Dropping(const Entry& entry)
{
    // Rows follow the log's order, so the oldest entry can only be at the front. If the filter hid
    // it, another entry is there and nothing is removed.
    if (!_rows.empty() && _rows.front().entry == &entry)
        Remove(0, RowsOf(entry));
}

void ConsoleLines::Refilter(const std::deque<Entry>& log, const Filter& passes)
{
    // What is shown is always a part of the log in its order, so one walk through both finds every change.
    int row = 0;
    // Say A and C are shown and an error B between them, with C, is now wanted. A's row goes and
    // the position stays 0; B is inserted at 0 and moves it to 2; C is found there and moves it to
    // 3.
    for (const Entry& entry : log) {
        const bool isShown = row < rowCount() && _rows[static_cast<std::size_t>(row)].entry == &entry;
        const bool isWanted = passes(entry);
        if (isShown && !isWanted) {
            Remove(row, RowsOf(entry));
        } else {
            if (!isShown && isWanted)
                Insert(row, entry);
            if (isWanted)
                row += RowsOf(entry);
        }
    }
}

void ConsoleLines::Clear()
{
    beginResetModel();
    _rows.clear();
    endResetModel();
}

void ConsoleLines::Insert(int at, const Entry& entry)
{
    // Both bounds are inclusive: an error inserted at 4 announces rows 4 to 5. The announcement
    // must come before the rows change, and the end call after.
    beginInsertRows({}, at, at + RowsOf(entry) - 1);
    const auto position = _rows.begin() + at;
    if (HasTrace(entry))
        _rows.insert(position, {Row{&entry, false}, Row{&entry, true}});
    else
        _rows.insert(position, Row{&entry, false});
    endInsertRows();
}

void ConsoleLines::Remove(int at, int count)
{
    beginRemoveRows({}, at, at + count - 1);
    _rows.erase(_rows.begin() + at, _rows.begin() + at + count);
    endRemoveRows();
}

} // namespace brimlet
