/*
 * Opens the database, brings its tables up to date, and adds events and reports to them. Both Add
 * methods turn the address into a sender and hand their insert to Transact, which runs it together
 * with the deletions that make room, as one transaction. Each table has its own Retention, and the
 * two share the one connection.
 */
#include "server/storage/Store.h"

#include "server/Secrets.h"

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/string_generator.hpp>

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
        parameters TEXT NOT NULL,
        sender TEXT NOT NULL);

    CREATE TABLE IF NOT EXISTS bug_reports (
        id INTEGER PRIMARY KEY,
        received_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
        player_id TEXT NOT NULL,
        summary TEXT NOT NULL,
        description TEXT NOT NULL,
        dimensions TEXT NOT NULL,
        screenshot BLOB,
        sender TEXT NOT NULL);

    CREATE TABLE IF NOT EXISTS attachments (
        report_id INTEGER NOT NULL REFERENCES bug_reports ON DELETE CASCADE,
        title TEXT NOT NULL,
        file_name TEXT NOT NULL,
        type TEXT NOT NULL,
        content BLOB NOT NULL);

    CREATE INDEX IF NOT EXISTS attachments_by_report ON attachments (report_id);
)";

// Files from before senders were kept: each row counts as sent by its player.
void AddSenders(Database& database, const char* table)
{
    const std::string hasSender =
        std::string("SELECT count(*) FROM pragma_table_info('") + table + "') WHERE name = 'sender'";
    if (database.Run(hasSender.c_str()) != "0")
        return;
    // SQLite adds a NOT NULL column only with a default that is not null, so the rows take the
    // default first and the update then replaces it. Player ab1 becomes "player ab1", which cannot
    // equal a hashed sender, since those consist of hex digits.
    const std::string script = std::string("ALTER TABLE ") + table + " ADD COLUMN sender TEXT NOT NULL DEFAULT '';" +
                               "UPDATE " + table + " SET sender = 'player ' || player_id;";
    database.RunScript(script.c_str());
}

// With the sender first and the id second, SQLite finds a sender's smallest id without reading the
// whole table, which Retention needs for each deletion.
constexpr char kSenderIndexes[] = R"(
    CREATE INDEX IF NOT EXISTS usage_events_by_sender ON usage_events (sender, id);
    CREATE INDEX IF NOT EXISTS bug_reports_by_sender ON bug_reports (sender, id);
)";

boost::uuids::uuid RandomKey()
{
    // The generator reads a UUID with or without dashes and throws on other text.
    const std::string hex = RandomId();
    return boost::uuids::string_generator()(hex.begin(), hex.end());
}

Database Prepared(const std::filesystem::path& file)
{
    Database database(file);
    // Outside a transaction, since SQLite does not switch the journal mode or foreign_keys within
    // one.
    database.RunScript(kSchema);
    // A column that was added but not filled would pass the check in AddSenders at the next start,
    // so both steps are kept or undone together.
    database.Transact([&] {
        AddSenders(database, "usage_events");
        AddSenders(database, "bug_reports");
    });
    // After AddSenders, because the indexes name a column that an older table lacks until then.
    database.RunScript(kSenderIndexes);
    return database;
}

} // namespace

// Members are built in the order of their declaration, so the tables exist before each Retention
// counts their rows in its constructor.
Store::Store(const std::filesystem::path& file, StoreCapacity capacity)
    : _database(Prepared(file)), _senderKey(RandomKey()), _events(_database, "usage_events", capacity.events),
      _reports(_database, "bug_reports", capacity.reports)
{}

void Store::Add(std::string_view playerId, std::string_view address, const UsageEvent& event)
{
    const std::string sender = SenderOf(address);
    Transact(_events, sender, [&] {
        _database.Run("INSERT INTO usage_events (player_id, name, parameters, sender) VALUES (?, ?, ?, ?)",
                      {playerId, event.name, event.parametersJson, sender});
    });
}

// When Retention deletes a report, its attachments go too by ON DELETE CASCADE, which SQLite
// follows because the schema script turns foreign_keys on for this connection.
void Store::Add(std::string_view playerId, std::string_view address, const BugReport& report)
{
    using Blob = Database::Blob;
    const std::string sender = SenderOf(address);
    Transact(_reports, sender, [&] {
        _database.Run(
            "INSERT INTO bug_reports (player_id, summary, description, dimensions, screenshot, sender) "
            "VALUES (?, ?, ?, ?, nullif(?, x''), ?)",
            {playerId, report.summary, report.description, report.dimensionsJson, Blob{report.screenshot}, sender});
        // Read before the attachments are inserted, since each of those inserts changes the last
        // row id.
        const std::int64_t id = _database.LastRowId();
        for (const BugReport::Attachment& file : report.attachments)
            _database.Run("INSERT INTO attachments VALUES (?, ?, ?, ?, ?)",
                          {id, file.title, file.fileName, file.type, Blob{file.content}});
    });
}

// An address gives the same sender as long as the key stays. After a restart its earlier rows
// count as another sender's.
std::string Store::SenderOf(std::string_view address) const
{
    const boost::uuids::uuid hash = boost::uuids::name_generator_sha1(_senderKey)(address.data(), address.size());
    // Bytes 6 and 8 hold the version and variant of the UUID rather than the hash.
    constexpr char kDigits[] = "0123456789abcdef";
    std::string sender;
    for (const std::size_t index : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15}) {
        // The high half of the byte comes first, so 0x3f gives "3f", and the twelve bytes give 24
        // digits.
        sender += kDigits[hash.data[index] >> 4];
        sender += kDigits[hash.data[index] & 0xf];
    }
    return sender;
}

void Store::Transact(Retention& retention, const std::string& sender, const std::function<void()>& insert)
{
    try {
        _database.Transact([&] {
            insert();
            retention.Added(sender);
        });
    } catch (...) {
        // Added may have changed the counts before the failure, and a rollback restores the table
        // but not the memory.
        retention.Reload();
        throw;
    }
}

} // namespace brimlet::server
