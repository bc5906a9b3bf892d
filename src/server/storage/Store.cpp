#include "server/storage/Store.h"

namespace brimlet::server {
namespace {

// With a write-ahead log, someone who reads the file does not hold up the server, and few writes wait for the disk.
constexpr char kSchema[] = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA foreign_keys = ON;

    CREATE TABLE IF NOT EXISTS usage_events (
        id INTEGER PRIMARY KEY,
        received_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
        player_id TEXT NOT NULL,
        name TEXT NOT NULL,
        parameters TEXT NOT NULL);

    CREATE TABLE IF NOT EXISTS bug_reports (
        id INTEGER PRIMARY KEY,
        received_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
        player_id TEXT NOT NULL,
        summary TEXT NOT NULL,
        description TEXT NOT NULL,
        dimensions TEXT NOT NULL,
        screenshot BLOB);

    CREATE TABLE IF NOT EXISTS attachments (
        report_id INTEGER NOT NULL REFERENCES bug_reports ON DELETE CASCADE,
        title TEXT NOT NULL,
        file_name TEXT NOT NULL,
        type TEXT NOT NULL,
        content BLOB NOT NULL);

    CREATE INDEX IF NOT EXISTS attachments_by_report ON attachments (report_id);
)";

} // namespace

Store::Store(const std::filesystem::path& file, StoreCapacity capacity) : _database(file), _capacity(capacity)
{
    _database.RunScript(kSchema);
}

void Store::Add(std::string_view playerId, const UsageEvent& event)
{
    _database.Transact([&] {
        _database.Run("INSERT INTO usage_events (player_id, name, parameters) VALUES (?, ?, ?)",
                      {playerId, event.name, event.parametersJson});
        _database.Run("DELETE FROM usage_events WHERE id <= ?", {_database.LastRowId() - _capacity.events});
    });
}

void Store::Add(std::string_view playerId, const BugReport& report)
{
    using Blob = Database::Blob;
    _database.Transact([&] {
        _database.Run("INSERT INTO bug_reports (player_id, summary, description, dimensions, screenshot) "
                      "VALUES (?, ?, ?, ?, nullif(?, x''))",
                      {playerId, report.summary, report.description, report.dimensionsJson, Blob{report.screenshot}});
        const std::int64_t id = _database.LastRowId();
        for (const BugReport::Attachment& file : report.attachments)
            _database.Run("INSERT INTO attachments VALUES (?, ?, ?, ?, ?)",
                          {id, file.title, file.fileName, file.type, Blob{file.content}});
        _database.Run("DELETE FROM bug_reports WHERE id <= ?", {id - _capacity.reports});
    });
}

} // namespace brimlet::server
