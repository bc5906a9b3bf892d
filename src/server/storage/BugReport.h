// What a player sent from the bug-report form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brimlet::server {

struct BugReport {
    struct Attachment {
        std::string title;
        std::string fileName;
        std::string type;
        std::string content;
    };

    std::string summary;
    std::string description;
    std::string dimensionsJson;
    std::string screenshot; // empty when there is none
    std::vector<Attachment> attachments;
};

// Throws a Refusal.
BugReport ParseBugReport(std::string_view body);

} // namespace brimlet::server
