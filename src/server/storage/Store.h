// Keeps usage events and bug reports in SQLite. The oldest make room for new ones, so the file cannot fill the disk.
#pragma once

#include "server/storage/BugReport.h"
#include "server/storage/Database.h"
#include "server/storage/UsageEvent.h"

namespace brimlet::server {

struct StoreCapacity {
    std::int64_t events = 1'000'000;
    std::int64_t reports = 1'000;
};

class Store {
public:
    explicit Store(const std::filesystem::path& file, StoreCapacity capacity = {});

    void Add(std::string_view playerId, const UsageEvent& event);
    void Add(std::string_view playerId, const BugReport& report);

private:
    Database _database;
    StoreCapacity _capacity;
};

} // namespace brimlet::server
