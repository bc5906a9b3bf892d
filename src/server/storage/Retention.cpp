/*
 * Keeps a count of the table's rows for each sender in memory and, once the total passes the
 * capacity, deletes the oldest row of the largest sender until the table fits. Added and Reload
 * both change the counts through Count, which keeps the map, the ordered set and the total in
 * step.
 */
#include "server/storage/Retention.h"

namespace brimlet::server {

Retention::Retention(Database& database, std::string table, std::int64_t capacity)
    : _database(database), _table(std::move(table)),
      _deleteOldest("DELETE FROM " + _table + " WHERE id = (SELECT min(id) FROM " + _table + " WHERE sender = ?)"),
      _capacity(capacity)
{
    Reload();
}

void Retention::Added(const std::string& sender)
{
    Count(sender, 1);
    // With a capacity of 3 and three rows of A, the first row of B makes 4, so A loses its oldest.
    while (_rows > _capacity) {
        // A copy, because Count erases the set's element that holds this name.
        const std::string largest = _senders.rbegin()->second;
        _database.Run(_deleteOldest.c_str(), {largest});
        Count(largest, -1);
    }
}

void Retention::Reload()
{
    _rows = 0;
    _rowsBySender.clear();
    _senders.clear();
    const std::string sql = "SELECT sender, count(*) FROM " + _table + " GROUP BY sender";
    _database.ForEachRow(sql.c_str(),
                         [this](std::string_view sender, std::int64_t rows) { Count(std::string(sender), rows); });
}

void Retention::Count(const std::string& sender, std::int64_t change)
{
    std::int64_t& rows = _rowsBySender[sender];
    // The count is part of the set's key, so the old pair must go before the count changes.
    _senders.erase({rows, sender});
    rows += change;
    _rows += change;
    if (rows > 0)
        _senders.emplace(rows, sender);
    else
        _rowsBySender.erase(sender);
}

} // namespace brimlet::server
