// An SQLite connection, with just enough around it to run statements safely.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <variant>

struct sqlite3;

namespace brimlet::server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Database {
public:
    struct Blob {
        std::string_view bytes;
    };
    using Parameter = std::variant<std::int64_t, std::string_view, Blob>;

    explicit Database(const std::filesystem::path& file);

    void RunScript(const char* sql);

    // Runs one statement. The result is the first column of its first row, or empty.
    std::string Run(const char* sql, std::initializer_list<Parameter> parameters = {});

    // Runs a query and calls back for each row with its first column as text and its second as an integer.
    void ForEachRow(const char* sql, const std::function<void(std::string_view, std::int64_t)>& row);

    // Keeps all of the work or, if it throws, none.
    void Transact(const std::function<void()>& work);

    std::int64_t LastRowId() const;

private:
    void Check(int status) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

} // namespace brimlet::server
