// Reads what the server has stored in its database, as its operator would.

#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace brimlet::online::test {

/// The first column of every row, as text or as the bytes of a blob; an empty string for NULL.
inline std::vector<std::string> StoredColumn(const std::filesystem::path& database, const std::string& query)
{
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(connection);
        throw std::runtime_error("cannot open " + database.string());
    }
    sqlite3_busy_timeout(connection, 5000);

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(connection);
        sqlite3_close(connection);
        throw std::runtime_error(error + " in " + query);
    }

    std::vector<std::string> column;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        column.emplace_back(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return column;
}

} // namespace brimlet::online::test
