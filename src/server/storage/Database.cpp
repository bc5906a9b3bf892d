/*
 * Wraps one SQLite connection, which closes with the object. Statements are prepared, bound,
 * stepped and finalized within one call, so none outlives it, and Check turns a failing status
 * into a DatabaseError.
 */
#include "server/storage/Database.h"

#include <sqlite3.h>

namespace brimlet::server {
namespace {

int Bind(sqlite3_stmt* statement, int index, std::int64_t number)
{
    return sqlite3_bind_int64(statement, index, number);
}

int Bind(sqlite3_stmt* statement, int index, std::string_view text)
{
    // SQLite keeps the pointer and does not copy, so the bytes must last until the statement is
    // finalized, as Run's parameters do.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Bind(sqlite3_stmt* statement, int index, Database::Blob blob)
{
    return sqlite3_bind_blob64(statement, index, blob.bytes.data(), blob.bytes.size(), SQLITE_STATIC);
}

} // namespace

Database::Database(const std::filesystem::path& file) : _connection(nullptr, sqlite3_close)
{
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.c_str(), &connection);
    // SQLite usually gives a connection even when opening fails, and it must be closed, so it is
    // owned before the status is looked at.
    _connection.reset(connection);
    if (status != SQLITE_OK)
        throw DatabaseError("cannot open " + file.string() + ": " + sqlite3_errstr(status));
}

void Database::RunScript(const char* sql)
{
    Check(sqlite3_exec(_connection.get(), sql, nullptr, nullptr, nullptr));
}

std::string Database::Run(const char* sql, std::initializer_list<Parameter> parameters)
{
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);

    int index = 0;
    for (const Parameter& parameter : parameters)
        Check(std::visit([&](auto value) { return Bind(statement, ++index, value); }, parameter));
    // A statement without rows runs to its end in this one step, and a query yields its first row
    // only.
    Check(sqlite3_step(statement));

    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    // NULL and a zero-length value both come as a null pointer, so either gives an empty string.
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement, 0)) : std::string();
}

void Database::ForEachRow(const char* sql, const std::function<void(std::string_view, std::int64_t)>& row)
{
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);

    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The view points into SQLite's memory and is good only until the next step, so row must
        // copy what it keeps.
        row({text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))},
            sqlite3_column_int64(statement, 1));
    }
    Check(status);
}

void Database::Transact(const std::function<void()>& work)
{
    RunScript("BEGIN");
    try {
        work();
        // This stands inside the try so that a failed commit is rolled back too.
        RunScript("COMMIT");
    } catch (...) {
        // After some errors SQLite has rolled back already, so this may fail too.
        sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::int64_t Database::LastRowId() const
{
    return sqlite3_last_insert_rowid(_connection.get());
}

void Database::Check(int status) const
{
    // The message belongs to the connection's latest call, so Check must come right after the call
    // that failed.
    if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE)
        throw DatabaseError(sqlite3_errmsg(_connection.get()));
}

} // namespace brimlet::server
