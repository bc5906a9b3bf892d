// The log console's lines that pass its filters, oldest first, for its list. Rows arrive, leave and come back in place,
// never by a new list, so that a reader keeps their place however the lines and the filters change.

#pragma once

#include "platform/engine/Log.h"

#include <QAbstractListModel>

#include <deque>
#include <functional>

namespace brimlet {

class ConsoleLines : public QAbstractListModel {
    Q_OBJECT

public:
    struct Entry {
        QString message;
        QString stackTrace;
        LogType type;
        QString time;
    };
    using Filter = std::function<bool(const Entry&)>;

    enum Role { TextRole = Qt::UserRole, ColorRole };

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The entry has just been added to the end of the log, which outlives its rows.
    void Appended(const Entry& entry, bool passes);
    /// The oldest entry of the log is about to go.
    void Dropping(const Entry& entry);
    /// Shows what passes the filter now, of the whole log in its order.
    void Refilter(const std::deque<Entry>& log, const Filter& passes);
    void Clear();

private:
    /// An entry's own line, or the stack trace that follows an error's.
    struct Row {
        const Entry* entry;
        bool isTrace;
    };

    void Insert(int at, const Entry& entry);
    void Remove(int at, int count);

    std::deque<Row> _rows;
};

} // namespace brimlet
