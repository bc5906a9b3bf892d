#include "platform/protocol/Names.h"
#include "server/Base64.h"
#include "server/support/Client.h"
#include "server/support/Simulation.h"
#include "server/support/TemporaryFolder.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace brimlet::server::test {
namespace {

using namespace std::literals;
using protocol::path::kBugReports;
using protocol::path::kUsageEvents;

json::object Attachment(const std::string& content)
{
    return {
        {"title", "Attachment"}, {"fileName", "attachment.json"}, {"type", "application/json"}, {"content", content}};
}

std::string Report(json::object members)
{
    members.emplace("summary", "");
    members.emplace("description", "");
    return json::serialize(members);
}

class Storage : public testing::Test {
protected:
    // Each time as a new player, to stay clear of the rate limits.
    unsigned Post(const std::string& path, const std::string& body) { return Client(network).Post(path, body).status; }

    TemporaryFolder folder;
    Simulation network{folder.Path() / "test.db", {.events = 2, .reports = 2}};
    Database database{folder.Path() / "test.db"};
};

TEST(Base64, DecodesEveryPaddingAndNothingElse)
{
    for (const auto& [text, bytes] :
         {std::pair{"", ""s}, {"AA==", "\0"s}, {"e30=", "{}"s}, {"+/+/YWJj", "\xfb\xff\xbf"s + "abc"}})
        EXPECT_EQ(DecodeBase64(text), bytes) << text;
    for (const char* text : {"e30", "A===", "====", "AA==AA==", "e3\n0", "e3-_", "\xff\xff\xff\xff"})
        EXPECT_EQ(DecodeBase64(text), std::nullopt) << text;
}

TEST_F(Storage, TheOldestMakeRoomAndTakeTheirAttachmentsWithThem)
{
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_EQ(Post(kUsageEvents, json::serialize(json::object{{"name", name}})), 200U);
        EXPECT_EQ(Post(kBugReports, Report({{"summary", name}, {"attachments", json::array(1, Attachment(""))}})),
                  200U);
    }
    EXPECT_EQ(database.Run("SELECT group_concat(name) FROM usage_events"), "b,c");
    EXPECT_EQ(database.Run("SELECT group_concat(summary) FROM bug_reports WHERE screenshot IS NULL"), "b,c");
    EXPECT_EQ(database.Run("SELECT group_concat(report_id) FROM attachments"), "2,3");
}

TEST_F(Storage, WhatIsMalformedOrOverALimitIsNotStored)
{
    const std::pair<const char*, std::string> faults[] = {
        {kUsageEvents, "{"},
        {kUsageEvents, R"({"name": ""})"},
        {kUsageEvents, R"({"name": "a", "parameters": {"nested": {}}})"},
        {kBugReports, R"({"summary": "no description"})"},
        {kBugReports, Report({{"summary", std::string(1025, 's')}})},
        {kBugReports, Report({{"dimensions", json::object{{"Category", 1}}}})},
        {kBugReports, Report({{"screenshot", "e30="}})},
        {kBugReports, Report({{"screenshot", "iVBORw0KGgoA" + std::string(2'800'000, 'A')}})},
        {kBugReports, Report({{"attachments", json::array(5, Attachment(""))}})},
        {kBugReports, Report({{"attachments", json::array(1, Attachment(std::string(175'000, 'A')))}})},
        {kBugReports, Report({{"ballast", json::array(100'000)}})},
    };
    for (const auto& [path, body] : faults)
        EXPECT_EQ(Post(path, body), 400U) << body.substr(0, 60);
    EXPECT_EQ(database.Run("SELECT (SELECT count(*) FROM usage_events) + (SELECT count(*) FROM bug_reports)"), "0");
}

TEST_F(Storage, AFailedWriteLeavesNoHalfReportAndTheNextOneWorks)
{
    database.RunScript("CREATE TRIGGER jam BEFORE INSERT ON attachments BEGIN SELECT raise(FAIL, 'jammed'); END");
    EXPECT_EQ(Post(kBugReports, Report({{"summary", "a"}, {"attachments", json::array(1, Attachment(""))}})), 500U);
    EXPECT_EQ(Post(kBugReports, Report({{"summary", "b"}})), 200U);
    EXPECT_EQ(database.Run("SELECT group_concat(summary) FROM bug_reports"), "b");
}

} // namespace
} // namespace brimlet::server::test
