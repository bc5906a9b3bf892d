// Usage events reach the server only while the player consents, and then all of them, in order.

#include "platform/online/OnlineTesting.h"
#include "platform/online/StoredData.h"
#include "server/support/ServerProcess.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

namespace brimlet::online::test {
namespace {

using server::test::ServerProcess;
using testing::ElementsAre;

class UsageEvents : public testing::Test {
protected:
    std::vector<std::string> StoredNames() const
    {
        // Sorting by id gives the rows in the order they were stored, which the order checks below
        // depend on.
        return StoredColumn(server.DatabaseFile(), "SELECT name FROM usage_events ORDER BY id");
    }

    // Built in this order and torn down in reverse: the client needs the running server's port,
    // and the server outlives the client.
    ServerProcess server;
    std::unique_ptr<OnlineServices> services = ServicesAt(LoopbackAddress(server.Port()));
    Analytics& usage = services->Usage();
};

TEST_F(UsageEvents, AreNeitherSentNorKeptWithoutConsent)
{
    // No choice has been made yet, so this event must not be held back and sent once consent
    // comes.
    usage.RecordEvent("before_consent");
    usage.SetConsent(false);
    usage.RecordEvent("refused");

    // Granted and refused again before they could go: one waits for the sign-in, the other behind it.
    usage.SetConsent(true);
    usage.RecordEvent("granted_briefly");
    usage.RecordEvent("granted_briefly_too");
    usage.SetConsent(false);
    EXPECT_FALSE(usage.IsGranted());

    usage.SetConsent(true);
    usage.RecordEvent("marker");
    // The marker is recorded last, so an earlier event that had wrongly been kept would be
    // expected in the table beside it.
    ASSERT_TRUE(StepUntil([&] { return !StoredNames().empty(); }));
    Await(services->Lobbies().GetJoinedLobbies()); // time enough for anything else to have come
    EXPECT_THAT(StoredNames(), ElementsAre("marker"));
}

TEST_F(UsageEvents, ArriveInOrderWithTheirParametersWhileGranted)
{
    usage.SetConsent(true);
    usage.RecordEvent("game_started_custom");
    usage.RecordEvent("game_finished", {{"play_time_seconds", qint64{412}}, {"won", true}, {"completed", false}});
    // Two of these five events are expected to be dropped whole, not shortened: this one for its
    // 65-character name, the next for its 257-character text. The valid event after them must
    // still arrive.
    usage.RecordEvent(QString(65, 'n'));
    usage.RecordEvent("too_long", {{"text", QString(257, 't')}});
    usage.RecordEvent("tutorial_started", {{"mode", QStringLiteral("Study")}});
    ASSERT_TRUE(StepUntil([&] { return StoredNames().size() == 3; }));
    EXPECT_THAT(StoredNames(), ElementsAre("game_started_custom", "game_finished", "tutorial_started"));

    const auto parameters = StoredColumn(server.DatabaseFile(), "SELECT parameters FROM usage_events ORDER BY id");
    // Row 1 is game_finished and row 2 tutorial_started. Comparing parsed objects keeps key order
    // and spacing in the stored text from mattering.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(parameters.at(1))).object(),
              (QJsonObject{{"play_time_seconds", 412}, {"won", true}, {"completed", false}}));
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(parameters.at(2))).object(),
              (QJsonObject{{"mode", "Study"}}));
    // With DISTINCT, a single row shows that all three events carry the same player, the one
    // signed in here.
    EXPECT_EQ(StoredColumn(server.DatabaseFile(), "SELECT DISTINCT player_id FROM usage_events"),
              std::vector{services->Auth().PlayerId()});
}

} // namespace
} // namespace brimlet::online::test
