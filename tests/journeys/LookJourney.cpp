// What a player sees of the table while it moves: a row that pulses on a new total stays inside its box, at the
// Study table and in the quiz's reveal alike, and the rings of the year-end walk-through leave the captions beside
// the boxes that they ring in sight.

#include "driver/DrivenGame.h"
#include "journeys/AloneMoves.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRectF>

#include <gmock/gmock.h>

#include <map>
#include <sstream>

namespace brimlet {
namespace {

using testing::IsEmpty;

const QStringList kGroups{"revenue", "assets", "expenses", "liabilities", "equity"};

QRectF RectOf(const QJsonValue& item)
{
    const QJsonArray rect = item["rect"].toArray();
    return {rect[0].toDouble(), rect[1].toDouble(), rect[2].toDouble(), rect[3].toDouble()};
}

/// Every part of an account row on screen that reaches past the box it stands in, as one line each.
std::string RowsOutsideTheirBoxes(DrivenGame& game)
{
    std::map<QString, QRectF> boxes;
    std::vector<std::pair<QString, QRectF>> parts;
    for (const QJsonValue item : game.Do("list")["items"].toArray()) {
        const QString name = item["name"].toString();
        if (name.endsWith("Box") && kGroups.contains(name.chopped(3)))
            boxes[name] = RectOf(item);
        else if (name == "accountRowLabel" || name == "accountRowValue")
            parts.emplace_back(name + " " + item["text"].toString(), RectOf(item));
    }
    std::ostringstream out;
    for (const auto& [part, rect] : parts) {
        for (const auto& [box, boxRect] : boxes) {
            if (boxRect.contains(rect.center()) && !boxRect.contains(rect))
                out << part.toStdString() << " reaches from " << rect.left() << " to " << rect.right() << " past "
                    << box.toStdString() << " from " << boxRect.left() << " to " << boxRect.right() << "; ";
        }
    }
    return out.str();
}

/// Looks at the table a frame at a time through the whole pulse of a new total, and tells the first fault seen.
std::string RowsOutsideThroughThePulse(DrivenGame& game)
{
    for (int frame = 0; frame < 16; ++frame) {
        if (std::string fault = RowsOutsideTheirBoxes(game); !fault.empty())
            return "after " + std::to_string(frame) + " frames: " + fault;
        game.Advance(Seconds(1.0 / 30));
    }
    return {};
}

TEST(LookJourney, RowsThatPulseOnANewTotalStayInsideTheirBoxesAtTheTable)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "13"});
    game.FinishFirstRun();
    game.StartStudyAlone();
    game.WaitUntil("the table is shown", [&] { return game.Scene() == "Study" && game.IsShown("drawCardButton"); });

    int cardsClosed = 0;
    bool answeredYes = false;
    for (int move = 0; move < 200 && cardsClosed < 6; ++move) {
        const std::optional<QString> next = NextAloneMove(game);
        if (!next) {
            game.Advance(Seconds(0.1));
            continue;
        }
        const QString moveName = AnsweringInTurn(*next, answeredYes);
        game.Click(moveName);
        if (moveName == "closePopupButton" || moveName == "yesChoiceButton" || moveName == "noChoiceButton") {
            cardsClosed += moveName == "closePopupButton" ? 1 : 0;
            EXPECT_EQ(RowsOutsideThroughThePulse(game), "")
                << "after " << moveName.toStdString() << ", card " << cardsClosed;
        }
    }
    EXPECT_EQ(cardsClosed, 6);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

/// Every ring of the walk-through on screen that lies across one of the table's captions, as one line each.
std::string RingsOverCaptions(DrivenGame& game)
{
    std::vector<std::pair<QString, QRectF>> captions;
    std::vector<QRectF> rings;
    for (const QJsonValue item : game.Do("list")["items"].toArray()) {
        const QString name = item["name"].toString();
        if (name == "walkthroughRing")
            rings.push_back(RectOf(item));
        else if (name == "BalanceSheetLabel" || name == "ProfitLossHeader")
            captions.emplace_back(name, RectOf(item));
    }
    std::ostringstream out;
    for (const auto& [caption, rect] : captions) {
        for (const QRectF& ring : rings) {
            if (ring.intersects(rect))
                out << "a ring from " << ring.top() << " to " << ring.bottom() << " lies across "
                    << caption.toStdString() << " from " << rect.top() << " to " << rect.bottom() << "; ";
        }
    }
    return out.str();
}

// The arrows between the assets and the right column leave from the assets' header, whose total a card changes: a
// row beside an arrow's end, such as Fixed Assets under Cash, need not be the one that moved.
TEST(LookJourney, ArrowsFromTheAssetsLeaveFromTheirHeader)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "13", "--size", "1280x720"});
    game.FinishFirstRun();
    game.StartStudyAlone();
    game.WaitUntilShown("assetsTitle");
    QRectF title;
    for (const QJsonValue entry : game.Do("list")["items"].toArray()) {
        if (entry["name"].toString() == "assetsTitle")
            title = RectOf(entry);
    }
    ASSERT_FALSE(title.isNull());
    // At this size the table stands at the window's origin, unscaled, so its points are the window's.
    for (const QString arrow : {"assetsToLiabilitiesImage", "assetsToEquityImage", "assetsToRevenueImage"}) {
        const double y = game.Get(arrow, "from").toArray().at(1).toDouble();
        EXPECT_GE(y, title.top()) << arrow.toStdString();
        EXPECT_LE(y, title.bottom()) << arrow.toStdString();
    }
    EXPECT_EQ(game.Quit(), 0);
}

TEST(LookJourney, TheWalkThroughsRingsLeaveTheCaptionsInSight)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "13"});
    game.FinishFirstRun();
    game.StartStudyAlone();
    game.WaitUntil("the table is shown", [&] { return game.Scene() == "Study" && game.IsShown("drawCardButton"); });

    int steps = 0;
    bool answeredYes = false;
    for (int move = 0; move < 400 && steps < 4; ++move) {
        const std::optional<QString> next = NextAloneMove(game);
        if (!next) {
            game.Advance(Seconds(0.25));
            continue;
        }
        if (*next == "NotifyCurrentStep") {
            // The panel has moved to the step, and the rings stand round its parts.
            game.Advance(Seconds(1));
            EXPECT_TRUE(game.IsShown("walkthroughRing")) << "step " << steps;
            EXPECT_EQ(RingsOverCaptions(game), "") << "step " << steps;
            ++steps;
        }
        game.Click(AnsweringInTurn(*next, answeredYes));
    }
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(LookJourney, RowsThatPulseInTheQuizRevealStayInsideTheirBoxes)
{
    const QStringList answers{"answerAssetsPlus", "answerAssetsMinus"};
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "13"});
    game.FinishFirstRun();
    game.Click("SelectCompetitiveSingleplayerMode");
    game.Click("StartGame");
    game.WaitUntilClickable("ConfirmStartCompetitiveSingleplayer");
    game.Click("ConfirmStartCompetitiveSingleplayer");

    for (int round = 1; round <= 3; ++round) {
        game.WaitUntil("the answer grid opens", [&] {
            return game.Scene() == "Competitive" && game.IsClickable(answers[0]) && game.IsClickable(answers[1]);
        });
        game.Click(answers[0]);
        game.Click(answers[1]);
        // The card turns over, and its accounts come onto the board with their totals.
        game.WaitUntil("the reveal brings the rows", [&] { return game.IsShown("accountRowValue"); });
        EXPECT_EQ(RowsOutsideThroughThePulse(game), "") << "round " << round;
        game.WaitUntil("the leaderboard or the podium",
                       [&] { return game.IsClickable("continueButton") || game.IsClickable("exitButton"); });
        if (!game.IsClickable("continueButton"))
            break;
        game.Click("continueButton");
    }
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

} // namespace
} // namespace brimlet
