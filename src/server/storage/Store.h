// Keeps usage events and bug reports in SQLite, a fixed number of each, so that the file cannot fill the disk. When one
// more comes, the oldest of whichever sender holds the most makes room. A sender stands for an address, by a keyed hash
// that is drawn anew at each start, so that the file holds no address.
#pragma once

#include "server/storage/BugReport.h"
#include "server/storage/Database.h"
#include "server/storage/Retention.h"
#include "server/storage/UsageEvent.h"

#include <boost/uuid/uuid.hpp>

namespace brimlet::server {

struct StoreCapacity {
    std::int64_t events = 1'000'000;
    std::int64_t reports = 1'000;
};

class Store {
public:
    explicit Store(const std::filesystem::path& file, StoreCapacity capacity = {});

    void Add(std::string_view playerId, std::string_view address, const UsageEvent& event);
    void Add(std::string_view playerId, std::string_view address, const BugReport& report);

private:
    std::string SenderOf(std::string_view address) const;
    void Transact(Retention& retention, const std::string& sender, const std::function<void()>& insert);

    Database _database;
    boost::uuids::uuid _senderKey;
    Retention _events;
    Retention _reports;
};

} // namespace brimlet::server
