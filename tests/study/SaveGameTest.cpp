// The saved game: its text, a full round trip, and the refusal of a damaged file as a whole.

#include "study/cards/NeutralCard.h"
#include "study/save/SaveFile.h"
#include "support/LogRecorder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using enum AccountCategory;
using enum AccountGroup;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Every member different from its default, and texts that need escaping.
SaveGameData FullSave()
{
    SaveGameData data;
    data.appVersion = "beta";
    data.maxNormalCardsPerPlayer = 12;
    data.maxDeckRounds = 3;
    data.showInitialBubble = false;
    data.currentRound = 17;
    data.currentPhase = TurnPhase::CardDrawn;
    data.gameEnded = true;
    data.activeStoryGraphId = "TheFamily";
    data.activeStoryNodeIndex = 4;
    data.completedStories = {"TheFamily", "TheRoof"};
    data.depreciationDrawn = true;
    // Covers quotes, a backslash, a newline, a tab, a control character and letters outside ASCII.
    // The \x01 ends where it does only because the next character is no hex digit; a digit or a
    // letter from a to f there would become part of the escape.
    data.playerName = "Zoë \"Bean\" Novák\\\n\t\x01☕";
    data.avatarIndex = 5;
    data.normalCardsDrawn = 9;
    data.deckRound = 2;
    data.isFinishedByCardLimit = true;
    data.isEliminated = true;
    data.initialFundingStep = 2;
    // The three entries have both lines, only a top line, and neither. The snapshots include the
    // smallest and the largest int, the smallest written as a subtraction because 2147483648 does
    // not fit an int literal. Other tests address these entries by index, and entry 0 must keep
    // both its lines for them.
    data.statementHistory = {
        {1, 1, 20000, StatementEntry{"Cash", 20000, Cash, Assets},
         StatementEntry{"Share Capital", 20000, ShareCapital, Equity}, "Mum invests."},
        {2, 1, -2147483647 - 1, StatementEntry{"Fees", -5, ProfessionalServices, Expenses}, std::nullopt,
         "Only one line."},
        {3, 2, 2147483647, std::nullopt, std::nullopt, ""},
    };
    data.lastDrawnCardId = "Raccoon";
    data.lastDrawnCardBooked = false;
    data.drawnUniqueCardIds = {"Raccoon", "Roof"};
    // A due count of 0 is the lowest that can be read back; the range test below refuses -1.
    data.pendingFollowUps = {{"Invoice", 7}, {"Reminder", 0}};
    data.financeRevenue = 1;
    data.financeAssets = 2;
    data.financeExpenses = 3;
    data.financeLiabilities = 4;
    data.financeEquity = 5;
    data.financeCash = -6;
    // An empty label is valid for an account entry and must survive the round trip, whereas a
    // statement line with an empty label is read as no line at all.
    data.financeAccountEntries = {{BadDebtsWrittenOff, "Bad Debts", -7, Expenses}, {AccumulatedProfit, "", 8, Equity}};
    data.financeAccumulatedProfit = 9;
    data.financeDeferredIncomeBalance = 10;
    data.financeProductRepaymentBalance = 11;
    return data;
}

QJsonObject FullSaveObject()
{
    return QJsonDocument::fromJson(FullSave().ToJson()).object();
}

TEST(SaveGameData, WritesThePrettyMembersInTheirOrderAndReadsThemBack)
{
    const QByteArray json = FullSave().ToJson();
    // The order is taken from the text because QJsonObject sorts its keys and would hide it.
    // Exactly four spaces before the quote pick out the top-level members, as nested ones are
    // indented further. The pattern contains )" itself, hence the re delimiter on the raw string.
    QStringList members;
    for (const auto& match :
         QRegularExpression(R"re(^    "(\w+)":)re", QRegularExpression::MultilineOption).globalMatch(json))
        members << match.captured(1);
    EXPECT_EQ(members.join(' ').toStdString(),
              "appVersion maxNormalCardsPerPlayer maxDeckRounds showInitialBubble currentRound currentPhase gameEnded "
              "activeStoryGraphId activeStoryNodeIndex completedStories depreciationDrawn playerName avatarIndex "
              "normalCardsDrawn deckRound isFinishedByCardLimit isEliminated initialFundingStep statementHistory "
              "lastDrawnCardId lastDrawnCardBooked drawnUniqueCardIds pendingFollowUps financeRevenue financeAssets "
              "financeExpenses financeLiabilities "
              "financeEquity financeCash financeAccountEntries financeAccumulatedProfit financeDeferredIncomeBalance "
              "financeProductRepaymentBalance");
    // Pins the indentation, the order within an entry and the numbers that stand for the enums:
    // Cash is written as 0 and Assets as 1. Renumbering either enum would change what existing
    // saves mean.
    EXPECT_THAT(json.toStdString(), HasSubstr(R"(
    "statementHistory": [
        {
            "RoundNumber": 1,
            "Year": 1,
            "EquitySnapshot": 20000,
            "Top": {
                "Label": "Cash",
                "Value": 20000,
                "Category": 0,
                "Group": 1
            },)"));
    // An absent line is written as null rather than left out; the reader takes both.
    EXPECT_THAT(json.toStdString(), HasSubstr(R"("Bottom": null,)"));
    EXPECT_EQ(QJsonDocument::fromJson(json).object().value("playerName"), FullSave().playerName);

    QString problem;
    EXPECT_EQ(SaveGameData::FromJson(json, &problem), FullSave()) << problem.toStdString();
    // A default save must also pass the reader's range checks, so a default such as 0 for
    // maxNormalCardsPerPlayer would fail here.
    EXPECT_EQ(SaveGameData::FromJson(SaveGameData().ToJson()), SaveGameData());
}

TEST(SaveGameData, ReadsWhatTheFormatLeavesOpen)
{
    QJsonObject json = FullSaveObject();
    // Members that a game written before them lacks.
    for (const char* member : {"drawnUniqueCardIds", "completedStories", "lastDrawnCardBooked"})
        json.remove(member);
    json["unknownLaterMember"] = 1;
    json["currentRound"] = 17.0;
    // Qt's JSON arrays and objects are values, so each of these is a copy. The changed entry has
    // to be put back into the array, and the array into the object, or the edits would be lost.
    QJsonArray history = json["statementHistory"].toArray();
    QJsonObject first = history[0].toObject();
    // The empty label alone makes this line count as none, although it has a value of 700 and a
    // valid category and group.
    first["Top"] = QJsonObject{{"Label", ""}, {"Value", 700}, {"Category", 6}, {"Group", 0}};
    first.remove("Bottom");
    history[0] = first;
    json["statementHistory"] = history;

    QString problem;
    const auto data = SaveGameData::FromJson(QJsonDocument(json).toJson(), &problem);
    ASSERT_TRUE(data) << problem.toStdString();
    // A missing list of drawn cards reads as empty, while the other two stay unset, so a caller
    // can tell "not recorded" from "none" or "false".
    EXPECT_THAT(data->drawnUniqueCardIds, IsEmpty());
    EXPECT_EQ(data->completedStories, std::nullopt);
    EXPECT_EQ(data->lastDrawnCardBooked, std::nullopt);
    EXPECT_EQ(data->currentRound, 17);
    EXPECT_EQ(data->statementHistory[0].Top, std::nullopt);
    EXPECT_EQ(data->statementHistory[0].Bottom, std::nullopt);
}

// The value at a path such as "statementHistory.0.Top", replaced; an undefined value removes it.
QJsonValue Replaced(const QJsonValue& node, QStringList path, const QJsonValue& value)
{
    // With the path used up, this node is the one to replace. Each call takes one step off the
    // path and rebuilds its container around the result, so the caller's original stays as it was.
    if (path.isEmpty())
        return value;
    const QString step = path.takeFirst();
    // In an array the step is an index: for "statementHistory.0.Top", the second call turns "0"
    // into item 0. An item can be replaced but not removed, since removal is handled for object
    // members only.
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        array[step.toInt()] = Replaced(array[step.toInt()], path, value);
        return array;
    }
    QJsonObject object = node.toObject();
    // Removal has to happen in the parent, at the last step, because the deeper call could only
    // return a value to store under the key.
    if (path.isEmpty() && value.isUndefined())
        object.remove(step);
    else
        object[step] = Replaced(object[step], path, value);
    return object;
}

// Damages a single place in an otherwise valid save, so a refusal can come only from that place,
// and checks that the message names it.
void ExpectRefused(const QString& path, const QJsonValue& value)
{
    const QJsonValue damaged = Replaced(FullSaveObject(), path.split('.'), value);
    QString problem;
    // The value is wrapped in an array for printing because a QJsonDocument holds only an object
    // or an array at its root.
    EXPECT_EQ(SaveGameData::FromJson(QJsonDocument(damaged.toObject()).toJson(), &problem), std::nullopt)
        << path.toStdString() << " = " << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
    // Messages write indexes in brackets, so "statementHistory.0.Top" becomes
    // "statementHistory[0].Top". Only the start is compared, so a message that names a member
    // further inside also passes.
    const QString member = QString(path).replace(QRegularExpression(R"(\.(\d+))"), "[\\1]");
    EXPECT_THAT(problem.toStdString(), testing::StartsWith(member.toStdString())) << path.toStdString();
}

TEST(SaveGameData, RefusesAFileWithAnyMemberMissingOrMistyped)
{
    // Matched by bare name at every depth. These may be absent, but they are still refused when
    // present with the wrong type.
    const std::set<QString> mayBeMissing{"drawnUniqueCardIds", "completedStories", "lastDrawnCardBooked", "Top",
                                         "Bottom"};
    const QJsonObject full = FullSaveObject();
    const auto eachMember = [&](const QString& place, const QJsonObject& object) {
        for (const QString& member : object.keys()) {
            const QString path = place.isEmpty() ? member : place + '.' + member;
            if (!mayBeMissing.contains(member))
                ExpectRefused(path, QJsonValue::Undefined);
            // An object is the wrong type for most members; for Top and Bottom, which are objects
            // themselves, it is wrong because it lacks their members.
            ExpectRefused(path, QJsonObject{{"wrong", true}});
        }
    };
    eachMember({}, full);
    eachMember("statementHistory.0", full["statementHistory"][0].toObject());
    eachMember("statementHistory.0.Top", full["statementHistory"][0]["Top"].toObject());
    eachMember("pendingFollowUps.0", full["pendingFollowUps"][0].toObject());
    eachMember("financeAccountEntries.0", full["financeAccountEntries"][0].toObject());
}

TEST(SaveGameData, RefusesAFileWithAnyNumberOutOfItsRange)
{
    // Numbers are tried just outside their limits, such as 2147483648 for an int, and nothing is
    // converted: "12" is no number, 1 is no bool and null is no text. A null completedStories is
    // refused even though a missing one is accepted.
    const std::pair<const char*, QJsonValue> cases[] = {
        {"maxNormalCardsPerPlayer", 0},
        {"maxNormalCardsPerPlayer", 12.5},
        {"maxNormalCardsPerPlayer", "12"},
        {"maxDeckRounds", 0},
        {"showInitialBubble", 1},
        {"currentRound", -1},
        {"currentPhase", 2},
        {"currentPhase", -1},
        {"gameEnded", "false"},
        {"activeStoryGraphId", QJsonValue::Null},
        {"activeStoryNodeIndex", -2},
        {"avatarIndex", -1},
        {"normalCardsDrawn", -1},
        {"deckRound", -1},
        {"initialFundingStep", -1},
        {"financeRevenue", 2147483648.0},
        {"financeCash", -2147483649.0},
        {"financeEquity", 1e300},
        {"statementHistory.0", 5},
        {"statementHistory.1.RoundNumber", 0},
        {"statementHistory.1.Year", 0},
        {"statementHistory.0.Top", "Cash"},
        {"statementHistory.0.Top.Category", 19},
        {"statementHistory.0.Top.Category", -1},
        {"statementHistory.0.Bottom.Group", 5},
        {"statementHistory.0.Bottom.Label", QJsonValue::Null},
        {"drawnUniqueCardIds", "Raccoon"},
        {"completedStories", QJsonValue::Null},
        {"completedStories.1", 3},
        {"lastDrawnCardBooked", 0},
        {"drawnUniqueCardIds.1", 3},
        {"pendingFollowUps.1.dueAtCardCount", -1},
        {"pendingFollowUps.1", QJsonArray{}},
        {"financeAccountEntries.0.category", 19},
        {"financeAccountEntries.1.group", 5},
    };
    for (const auto& [path, value] : cases)
        ExpectRefused(path, value);

    // An empty text, broken JSON, roots that are not objects, and an object that lacks nearly
    // everything. The problem argument is left out, so refusal must also work without a place for
    // the message.
    for (const QByteArray text : {"", "{", "[]", R"("save")", R"({"appVersion": "beta"})"})
        EXPECT_EQ(SaveGameData::FromJson(text), std::nullopt) << text.toStdString();
}

TEST(SaveGameData, CountsCardsThatNoLongerExistAsNone)
{
    NeutralCard invoice;
    // Knows "Invoice" only, so "Raccoon", the last drawn card, and the follow-up "Reminder" count
    // as cards that no longer exist.
    const auto find = [&](const QString& cardId) -> const BaseCard* {
        return cardId == "Invoice" ? &invoice : nullptr;
    };
    SaveGameData data = FullSave();
    data.ForgetUnknownCards(find);
    EXPECT_EQ(data.lastDrawnCardId, "");
    EXPECT_THAT(data.pendingFollowUps, ElementsAre(SavedFollowUp{"Invoice", 7}));

    // The first call blanked this id, so it is set to a known one to show that such an id is kept.
    data.lastDrawnCardId = "Invoice";
    data.ForgetUnknownCards(find);
    EXPECT_EQ(data.lastDrawnCardId, "Invoice");
}

// Members are initialised in the order they are declared, so folder must stay above file, whose
// path is built from it. Every test gets a new temporary folder, removed afterwards. The "saves"
// folder inside does not exist yet, so the first write has to create it.
class Slot : public testing::Test {
protected:
    QTemporaryDir folder;
    const SaveFile file{folder.filePath("saves/brimlet_save.json")};
};

TEST_F(Slot, KeepsOneGameUntilItIsDeleted)
{
    const LogRecorder log;
    // Having no save is a normal state: reading gives nothing, deleting succeeds, and the log must
    // still be empty at the end.
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(file.Read(), std::nullopt);
    EXPECT_TRUE(file.Delete());

    SaveGameData data = FullSave();
    ASSERT_TRUE(file.Write(data));
    // The second write must replace the first game, so the read below has to return round 18 and
    // not 17.
    data.currentRound = 18;
    ASSERT_TRUE(file.Write(data));
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.Read(), data);
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(file.Exists());
    EXPECT_THAT(log.Lines(), IsEmpty());
    // Only the default path is asked for; nothing is read or written there.
    EXPECT_TRUE(SaveFile().Path().endsWith("/brimlet/brimlet_save.json"));
}

TEST_F(Slot, ReportsADamagedFileAndAFailedWrite)
{
    const LogRecorder log;
    QFile damaged(file.Path());
    // Writing a good save first creates the folder, without which the plain QFile below could not
    // be opened.
    ASSERT_TRUE(file.Write(FullSave()));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text stays well-formed JSON and only the phase is out of range, so the refusal comes
    // from the value check and not from the parser.
    damaged.write(QJsonDocument(Replaced(FullSaveObject(), {"currentPhase"}, 7).toObject()).toJson());
    // Closing flushes the buffered text, so that Read sees the whole file.
    damaged.close();
    EXPECT_EQ(file.Read(), std::nullopt);
    // A refused file is left in place; reading does not delete it.
    EXPECT_TRUE(file.Exists());

    // This path treats the save file as a folder, which makes the write fail.
    const SaveFile blocked(file.Path() + "/inside");
    EXPECT_FALSE(blocked.Write(FullSave()));
    // The refused read logs two lines, the general failure and then the reason, and the failed
    // write logs one. The end of the last line is left open.
    EXPECT_THAT(log.Lines(), ElementsAre("[SaveGameManager] Failed to parse save game JSON.",
                                         "[SaveGameManager] currentPhase must be a whole number from 0 to 1",
                                         testing::StartsWith("[SaveGameManager] Failed to save game progress: ")));
}

} // namespace
} // namespace brimlet
