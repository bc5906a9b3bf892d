// How many rows of one table each sender holds, so that when the table is full the largest sender's oldest row makes
// room. A few senders who send much then push out only their own.
#pragma once

#include "server/storage/Database.h"

#include <set>
#include <string>
#include <unordered_map>

namespace brimlet::server {

class Retention {
public:
    // The table has an `id` that grows with each row, and a `sender`.
    Retention(Database& database, std::string table, std::int64_t capacity);

    // Inside the transaction that has just inserted the sender's row: deletes rows until the table fits again.
    void Added(const std::string& sender);

    // After a transaction that did not commit, takes the counts from the table again.
    void Reload();

private:
    void Count(const std::string& sender, std::int64_t change);

    Database& _database;
    std::string _table;
    std::string _deleteOldest;
    std::int64_t _capacity;
    std::int64_t _rows = 0;
    std::unordered_map<std::string, std::int64_t> _rowsBySender;
    std::set<std::pair<std::int64_t, std::string>> _senders; // by their rows, so that the last is the largest
};

} // namespace brimlet::server
