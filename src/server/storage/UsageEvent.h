// Something that happened in a game whose player agreed to be counted.
#pragma once

#include <string>
#include <string_view>

namespace brimlet::server {

struct UsageEvent {
    std::string name;
    std::string parametersJson;
};

// Throws a Refusal.
UsageEvent ParseUsageEvent(std::string_view body);

} // namespace brimlet::server
