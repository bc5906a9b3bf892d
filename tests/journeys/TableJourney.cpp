// The Study table read as a student reads it: every figure on screen, taken from the screen, adds up with the ones
// beside it, from the first card through each year's closing to the end of the game. Each box's rows make its
// header, revenue less expenses make the profit, the profit and the accumulated profit make the result of all years,
// and liabilities, equity and that result make the total that the assets equal. The header tells the year and only
// the cards that are still to come.

#include "driver/DrivenGame.h"
#include "journeys/AloneMoves.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRectF>

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <sstream>

namespace brimlet {
namespace {

using testing::IsEmpty;

const QStringList kBoxes{"revenue", "assets", "expenses", "liabilities", "equity"};
constexpr int kMostMoves = 1000;

/// An amount as a student reads it: brackets for less than nothing, the invisible one that aligns a column skipped.
std::optional<int> Amount(QString text)
{
    text.remove("<alpha=#00>)<alpha=#FF>");
    const bool negative = text.startsWith('(');
    text.remove('(').remove(')').remove(',').remove(QStringLiteral("€"));
    bool ok = false;
    const int magnitude = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

QRectF RectOf(const QJsonObject& item)
{
    const QJsonArray rect = item["rect"].toArray();
    return {rect[0].toDouble(), rect[1].toDouble(), rect[2].toDouble(), rect[3].toDouble()};
}

/// What the table shows at one moment: each named figure, and the rows that stand in each box.
struct Screen {
    std::map<QString, QString> texts;
    std::map<QString, QRectF> places;
    std::map<QString, std::vector<int>> rows;
    std::vector<QString> unreadable;

    explicit Screen(const QJsonObject& listing)
    {
        std::map<QString, QRectF> grids;
        std::vector<QJsonObject> values;
        for (const QJsonValue entry : listing["items"].toArray()) {
            const QJsonObject item = entry.toObject();
            const QString name = item["name"].toString();
            if (name.endsWith("Grid"))
                grids[name.chopped(4)] = RectOf(item);
            else if (name == "accountRowValue")
                values.push_back(item);
            else {
                texts.emplace(name, item["text"].toString());
                places.emplace(name, RectOf(item));
            }
        }
        for (const QJsonObject& value : values) {
            const QPointF centre = RectOf(value).center();
            for (const auto& [box, rect] : grids) {
                if (!rect.contains(centre))
                    continue;
                if (const std::optional<int> amount = Amount(value["text"].toString()))
                    rows[box].push_back(*amount);
                else
                    unreadable.push_back(value["text"].toString());
            }
        }
    }

    /// The text of a named item, empty when it is not on screen.
    QString Text(const QString& name) const
    {
        const auto found = texts.find(name);
        return found == texts.end() ? QString() : found->second;
    }
    std::optional<int> Figure(const QString& name) const
    {
        const auto found = texts.find(name);
        return found == texts.end() ? std::nullopt : Amount(found->second);
    }
    int Rows(const QString& box) const
    {
        int sum = 0;
        for (const int row : rows.contains(box) ? rows.at(box) : std::vector<int>())
            sum += row;
        return sum;
    }
};

/// What a student adding up the figures on screen would find wrong, or nothing.
std::string Problem(const Screen& screen)
{
    std::ostringstream out;
    const auto figure = [&](const QString& name) -> std::optional<int> {
        const std::optional<int> value = screen.Figure(name);
        if (!value)
            out << name.toStdString() << " is not shown as an amount; ";
        return value;
    };
    for (const QString& text : screen.unreadable)
        out << "a row reads " << text.toStdString() << "; ";
    for (const QString& box : kBoxes) {
        // The expenses box writes its total in brackets, as what comes off the revenue; its rows are plain.
        const int sign = box == "expenses" ? -1 : 1;
        if (const std::optional<int> header = figure(box + "Value"); header && sign * *header != screen.Rows(box))
            out << box.toStdString() << " reads " << *header << " over rows adding up to " << screen.Rows(box) << "; ";
    }
    const auto revenue = figure("revenueValue");
    const auto expenses = figure("expensesValue");
    const auto profit = figure("profitLossAmount");
    const auto allYears = figure("profitLossSmallerText");
    const auto liabilities = figure("liabilitiesValue");
    const auto equity = figure("equityValue");
    const auto totalLE = figure("totalLEValue");
    const auto assets = figure("assetsValue");
    const auto totalEquity = figure("totalEquityValue");
    if (!out.str().empty())
        return out.str();
    const int spent = -*expenses;
    if (*revenue - spent != *profit)
        out << "revenue " << *revenue << " less expenses " << spent << " is not the profit " << *profit << "; ";
    if (*profit + screen.Rows("accumulatedProfit") != *allYears)
        out << "the profit " << *profit << " and the accumulated profit " << screen.Rows("accumulatedProfit")
            << " are not the result of all years " << *allYears << "; ";
    if (*liabilities + *equity + *allYears != *totalLE)
        out << "liabilities " << *liabilities << ", equity " << *equity << " and the result " << *allYears
            << " are not the total " << *totalLE << "; ";
    if (*assets != *totalLE)
        out << "assets " << *assets << " are not liabilities and equity " << *totalLE << "; ";
    if (*equity + *allYears != *totalEquity)
        out << "equity " << *equity << " and the result " << *allYears << " are not the total equity " << *totalEquity
            << "; ";
    return out.str();
}

struct Walkthrough {
    bool active = false;
    int step = 0;
};

/// The table once its figures have stopped counting and its rows have stopped coming and going.
Screen SettledScreen(DrivenGame& game)
{
    QJsonArray last = game.Do("list")["items"].toArray();
    for (int look = 0; look < 40; ++look) {
        game.Advance(0.25s);
        const QJsonObject listing = game.Do("list");
        if (std::exchange(last, listing["items"].toArray()) == last)
            return Screen(listing);
    }
    throw std::runtime_error("the table never stood still");
}

Walkthrough WalkthroughOf(DrivenGame& game)
{
    const QJsonObject shown = game.Do("study")["study"].toObject()["table"].toObject()["walkthrough"].toObject();
    return {shown["active"].toBool(), shown["step"].toInt()};
}

TEST(TableJourney, EveryFigureShownAddsUpBeforeAndAfterEachClosing)
{
    DrivenGame game({"-launcher", "--manual-clock", "--seed", "6"});
    game.FinishFirstRun();
    game.StartStudyAlone();
    game.WaitUntil("the table is shown", [&] { return game.Scene() == "Study" && game.IsShown("drawCardButton"); });
    // Nothing is booked yet: the bar names what it will show.
    EXPECT_EQ(game.TextOf("profitLossLabel"), "Profit and loss");
    const Screen opening = SettledScreen(game);
    EXPECT_EQ(Problem(opening), "");
    // The result of all years keeps its place when the first closing brings the row of accumulated profit above it.
    const QRectF allYears = opening.places.at("profitLossSmallerText");

    int cardsClosed = 0;
    int closings = 0;
    bool wasClosed = false;
    bool answeredYes = false;
    for (int move = 0; move < kMostMoves && !game.IsShown("GoToMainMenu"); ++move) {
        const std::optional<QString> next = NextAloneMove(game);
        if (!next) {
            game.Advance(0.25s);
            continue;
        }
        const QString moveName = AnsweringInTurn(*next, answeredYes);
        game.Click(moveName);
        cardsClosed += moveName == "closePopupButton" ? 1 : 0;

        const Screen screen = SettledScreen(game);
        const Walkthrough walkthrough = WalkthroughOf(game);
        EXPECT_EQ(Problem(screen), "") << "after " << moveName.toStdString() << ", card " << cardsClosed
                                       << (walkthrough.active ? ", in the year-end walk-through" : "");
        if (screen.places.contains("profitLossSmallerText")) {
            EXPECT_EQ(screen.places.at("profitLossSmallerText").top(), allYears.top()) << "card " << cardsClosed;
        }
        if (walkthrough.active) {
            // A closed year has no cards left to draw, and the next has not begun.
            EXPECT_EQ(screen.Text("numberOfAvailableCardsText").toStdString(), "") << "card " << cardsClosed;
            const bool isClosed = walkthrough.step >= 2;
            if (isClosed && !wasClosed) {
                ++closings;
                EXPECT_EQ(screen.Rows("revenue"), 0);
                EXPECT_TRUE(screen.rows.contains("accumulatedProfit")) << "closing " << closings;
            }
            wasClosed = isClosed;
        } else {
            wasClosed = false;
            if (!game.IsShown("GoToMainMenu")) {
                EXPECT_NE(screen.Text("numberOfAvailableCardsText").toStdString(), "") << "card " << cardsClosed;
            }
        }
    }
    ASSERT_TRUE(game.IsShown("GoToMainMenu")) << "no end screen after " << cardsClosed << " cards";
    EXPECT_GE(closings, 2);
    // Behind the end screen the last year stands closed, with no cards claimed.
    const Screen end = SettledScreen(game);
    EXPECT_EQ(end.Text("currentYearText").toStdString(), "Year 3");
    EXPECT_EQ(end.Text("numberOfAvailableCardsText").toStdString(), "");
    EXPECT_EQ(Problem(end), "");
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

} // namespace
} // namespace brimlet
