/*
 * Posts usage events and bug reports to a simulated server and reads back what its database file
 * then holds. The server and the test open the same file through separate connections, so the
 * queries see what was really written. The tests cover which rows make room at a limit, how an
 * older file is taken over, what is turned down and what a failed write leaves behind. Base64
 * decoding, which attachments and screenshots depend on, is tested by itself.
 */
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

// emplace leaves a member that is already there, so the caller's summary wins and only what is
// missing is filled in. A test can then spoil one member and know that the rest is in order.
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

    // The order matters: members are destroyed from the last to the first, so both users of the
    // file are gone before its folder.
    TemporaryFolder folder;
    Simulation network{folder.Path() / "test.db", {.events = 2, .reports = 2}};
    Database database{folder.Path() / "test.db"};
};

TEST(Base64, DecodesEveryPaddingAndNothingElse)
{
    // The s suffix keeps the zero byte, at which a plain literal would end. "abc" is a separate
    // literal because its letters are hex digits and would be read as part of the \xbf escape.
    for (const auto& [text, bytes] :
         {std::pair{"", ""s}, {"AA==", "\0"s}, {"e30=", "{}"s}, {"+/+/YWJj", "\xfb\xff\xbf"s + "abc"}})
        EXPECT_EQ(DecodeBase64(text), bytes) << text;
    // In turn: missing padding, too much of it, nothing but padding, padding in the middle, a line
    // break, the URL alphabet, and bytes above 127, which are negative where char is signed.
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
    // Three of each were posted with room for two, so the first is gone. Its attachment has to go
    // as well, which leaves those of reports 2 and 3.
    EXPECT_EQ(database.Run("SELECT group_concat(name) FROM usage_events"), "b,c");
    EXPECT_EQ(database.Run("SELECT group_concat(summary) FROM bug_reports WHERE screenshot IS NULL"), "b,c");
    EXPECT_EQ(database.Run("SELECT group_concat(report_id) FROM attachments"), "2,3");
}

TEST(Retention, AFewAddressesThatSendMuchDoNotPushOutEveryoneElses)
{
    TemporaryFolder folder;
    Simulation network{folder.Path() / "test.db", {.events = 20, .reports = 10}};
    Database database{folder.Path() / "test.db"};
    // Signs in anew on each call, so the posts from one address come from different players and
    // have just the address in common.
    const auto post = [&](const char* address, const char* what) {
        Client sender(network, address);
        EXPECT_EQ(sender.Post(kUsageEvents, json::serialize(json::object{{"name", what}})).status, 200U);
        EXPECT_EQ(sender.Post(kBugReports, Report({{"summary", what}, {"attachments", json::array(1, Attachment(""))}}))
                      .status,
                  200U);
    };

    for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        post(address, "genuine");
    // A hundred posts from two addresses, far more than either table holds. Dropping simply the
    // oldest rows would leave none of the first three.
    for (int i = 0; i < 50; ++i)
        for (const char* address : {"127.0.1.1", "127.0.1.2"})
            post(address, "junk");
    post("127.0.0.2", "genuine");

    // The four genuine rows stay, and junk fills the rest: 16 of 20 events and 6 of 10 reports.
    EXPECT_EQ(database.Run("SELECT count(*) FROM usage_events WHERE name = 'genuine'"), "4");
    EXPECT_EQ(database.Run("SELECT count(*) FROM usage_events"), "20");
    EXPECT_EQ(database.Run("SELECT count(*) FROM bug_reports WHERE summary = 'genuine'"), "4");
    EXPECT_EQ(database.Run("SELECT count(*) FROM bug_reports"), "10");
    EXPECT_EQ(database.Run("SELECT count(*) FROM attachments"), "10");
    EXPECT_EQ(database.Run("SELECT count(*) FROM attachments JOIN bug_reports ON id = report_id "
                           "WHERE summary = 'genuine'"),
              "4");
    EXPECT_EQ(database.Run("SELECT count(DISTINCT sender) FROM bug_reports"), "5");
    // The sender column must tell addresses apart without containing them.
    EXPECT_EQ(database.Run("SELECT count(*) FROM bug_reports WHERE sender LIKE '%127.%'"), "0");
}

TEST(Retention, AFileFromBeforeKeepsItsRowsEachAsItsPlayers)
{
    TemporaryFolder folder;
    {
        // The block closes this connection before the server opens the file. The tables have a
        // player_id but no sender, and there is no table for attachments, so the server has to
        // bring the file up to date first.
        Database old{folder.Path() / "test.db"};
        old.RunScript(R"(
            CREATE TABLE usage_events (id INTEGER PRIMARY KEY, received_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
                player_id TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL);
            CREATE TABLE bug_reports (id INTEGER PRIMARY KEY, received_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
                player_id TEXT NOT NULL, summary TEXT NOT NULL, description TEXT NOT NULL, dimensions TEXT NOT NULL,
                screenshot BLOB);
            INSERT INTO usage_events (player_id, name, parameters) VALUES ('a', 'old', '{}'), ('a', 'old', '{}'),
                ('b', 'old', '{}');
            INSERT INTO bug_reports (player_id, summary, description, dimensions) VALUES ('a', 'old', '', '{}');
        )");
    }
    Simulation network{folder.Path() / "test.db", {.events = 3, .reports = 2}};
    Database database{folder.Path() / "test.db"};
    EXPECT_EQ(Client(network).Post(kUsageEvents, R"({"name": "new"})").status, 200U);
    EXPECT_EQ(Client(network).Post(kBugReports, Report({{"summary", "new"}})).status, 200U);
    // A fourth event arrives where three fit. One of the two rows of player a goes, and the single
    // row of b stays. The two reports are within their limit, so the old one is kept.
    EXPECT_EQ(database.Run("SELECT group_concat(name) FROM usage_events"), "old,old,new");
    EXPECT_EQ(database.Run("SELECT group_concat(player_id) FROM usage_events WHERE name = 'old'"), "a,b");
    EXPECT_EQ(database.Run("SELECT group_concat(summary) FROM bug_reports"), "old,new");
}

TEST_F(Storage, WhatIsMalformedOrOverALimitIsNotStored)
{
    // Apart from the first few, these start from a valid Report, so the member named is the one at
    // fault. "e30=" is valid base64 but no image. Both long contents have lengths divisible by
    // four, so their size is what is wrong: 175,000 characters decode to 131,250 bytes.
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
    // FAIL stops the statement but, unlike ABORT or ROLLBACK, undoes nothing. The report's own row
    // would therefore remain if the server did not roll back. The trigger stays in place, and the
    // second report passes because it has no attachments.
    database.RunScript("CREATE TRIGGER jam BEFORE INSERT ON attachments BEGIN SELECT raise(FAIL, 'jammed'); END");
    EXPECT_EQ(Post(kBugReports, Report({{"summary", "a"}, {"attachments", json::array(1, Attachment(""))}})), 500U);
    EXPECT_EQ(Post(kBugReports, Report({{"summary", "b"}})), 200U);
    EXPECT_EQ(database.Run("SELECT group_concat(summary) FROM bug_reports"), "b");
}

} // namespace
} // namespace brimlet::server::test
