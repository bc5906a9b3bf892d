// What two players see of an online Study table, through a real server: nothing on the way in or out of sight lies
// across the ranking.

#include "journeys/OnlineDevice.h"
#include "journeys/StillMoves.h"

#include <QColor>
#include <QJsonArray>
#include <QRectF>

#include <gmock/gmock.h>

#include <cmath>
#include <map>

namespace brimlet {
namespace {

using server::test::ServerProcess;
using testing::IsEmpty;

/// How readable dark text is on a colour: the contrast ratio of the ink against it, from 1 to 21.
double ContrastOfInkOn(const QColor& colour)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double ink = luminance(QColor("#33211a"));
    return (luminance(colour) + 0.05) / (ink + 0.05);
}

/// Where the items of those names that are shown stand on the screen, as the driver lists them.
std::vector<std::pair<QString, QRectF>> PlacesOf(DrivenGame& game, const QStringList& names)
{
    std::vector<std::pair<QString, QRectF>> places;
    for (const QJsonValue item : game.Do("list")["items"].toArray()) {
        if (const QString name = item["name"].toString(); names.contains(name)) {
            const QJsonArray r = item["rect"].toArray();
            places.emplace_back(name, QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble()));
        }
    }
    return places;
}

/// Ana hosts a match of that many cards a year with turns that wait, and Ben joins it; both are at the table.
void StartAMatch(OnlineDevice& ana, OnlineDevice& ben, int cardsPerYear)
{
    ana.OpenMultiplayer();
    const QString code = ana.CreateLobby([&] {
        ana.SetField("cardsPerYearInput", cardsPerYear);
        ana.SetField("turnTimeoutInput", 600);
    });
    ben.OpenMultiplayer();
    ben.JoinAndGetReady(code);
    ana.StartOnceEveryoneIsReady();
    ben.game.WaitUntil("Ben is at the table", [&] { return ben.game.Scene() == "Study"; });
}

/// Both clocks run slowly, so that a card's way off the table lasts long enough to be looked at many times.
const QStringList kSlow{"--speed", "0.25"};

class Device : public OnlineDevice {
public:
    using OnlineDevice::OnlineDevice;

    /// What is wrong on the table right now: a card in sight under or over the ranking.
    std::string Overlaps()
    {
        const auto places = PlacesOf(game, {"popupCard", "leaderboard"});
        for (const auto& [card, cardRect] : places) {
            for (const auto& [board, boardRect] : places) {
                if (card == "popupCard" && board == "leaderboard" && cardRect.intersects(boardRect))
                    return name.toStdString() + "'s ranking and a card in sight cross";
            }
        }
        return {};
    }

    /// Looks at the table until no card is in sight any more, and tells the first overlap seen.
    std::string WatchUntilTheCardIsAway()
    {
        std::string seen;
        game.WaitUntil(name + "'s card is away", [&] {
            if (seen.empty())
                seen = Overlaps();
            return !game.IsShown("popupCard");
        });
        return seen;
    }
};

TEST(OnlineLook, ACardOnItsWayOffTheTableNeverLiesAcrossTheRanking)
{
    ServerProcess server;
    Device ana(server, "Ana", kSlow);
    Device ben(server, "Ben", kSlow);
    StartAMatch(ana, ben, 5);

    // Ana's first card is the investor's, which asks for nothing but Continue.
    ana.game.WaitUntilClickable("drawCardButton");
    ana.game.Click("drawCardButton");
    ana.game.WaitUntilClickable("closePopupButton");
    ben.game.WaitUntilShown("popupCard");
    EXPECT_THAT(ben.Overlaps(), IsEmpty()) << "while Ana's card is read";
    ana.game.Click("closePopupButton");
    EXPECT_THAT(ana.WatchUntilTheCardIsAway(), IsEmpty()) << "as Ana puts her card away";
    EXPECT_THAT(ben.WatchUntilTheCardIsAway(), IsEmpty()) << "as Ana's card goes from Ben's table";

    ana.game.WaitUntil("the ranking is back", [&] { return ana.game.IsShown("leaderboard"); });
    ben.game.WaitUntil("the ranking is back", [&] { return ben.game.IsShown("leaderboard"); });
}

TEST(OnlineLook, AnOpponentsAnswerShowsWhichWasChosenReadablyAndItsButtonsKeepWithinTheCard)
{
    ServerProcess server;
    OnlineDevice ana(server, "Ana");
    OnlineDevice ben(server, "Ben");
    StartAMatch(ana, ben, 16);

    // Both play until one of them answers a choice: the other then sees the answer.
    std::map<const OnlineDevice*, StillMoves> hands;
    OnlineDevice* watcher = nullptr;
    ana.game.WaitUntil("somebody answers a choice", [&] {
        for (auto [player, other] : {std::pair{&ana, &ben}, {&ben, &ana}}) {
            const StillMoves::Look look = hands[player].Take(player->game.Do("list"));
            if (look.still.isEmpty())
                continue;
            const QString move = look.still.front();
            const bool isChoice = move == "yesChoiceButton" || move == "noChoiceButton";
            // No: the answer that is not drawn as the primary button, and both buttons' colours are looked at.
            player->game.Try("click " + (isChoice ? QString("noChoiceButton") : move));
            hands[player].Forget();
            if (isChoice) {
                watcher = other;
                return true;
            }
        }
        return false;
    });

    const QString chosen = "noChoiceButton";
    const QString other = "yesChoiceButton";
    const auto tint = [&](const QString& button) { return QColor(watcher->game.Get(button, "tint").toString()); };
    watcher->game.WaitUntil("the answer is shown", [&] {
        return watcher->game.IsShown(chosen) && watcher->game.IsShown(other) && tint(chosen) != tint(other);
    });
    for (const QString& button : {chosen, other}) {
        EXPECT_GE(ContrastOfInkOn(tint(button)), 4.5)
            << button.toStdString() << " reads " << tint(button).name().toStdString();
        EXPECT_FALSE(watcher->game.IsClickable(button)) << button.toStdString();
    }
    EXPECT_GT(tint(chosen).saturationF(), tint(other).saturationF() + 0.2) << "the chosen answer stands out";

    // Every button under the card keeps within the card's width, once the chosen one's punch is over.
    watcher->game.WaitUntil("the chosen answer is at rest", [&] { return watcher->game.Get(chosen, "scale") == 1.0; });
    // The card's place, which a flip does not narrow.
    const auto windows = PlacesOf(watcher->game, {"popupWindow"});
    ASSERT_EQ(windows.size(), 1U);
    const QRectF card = windows.front().second;
    ASSERT_FALSE(card.isEmpty());
    for (const auto& [name, rect] :
         PlacesOf(watcher->game, {"closePopupButton", "yesChoiceButton", "noChoiceButton"})) {
        EXPECT_GE(rect.left(), card.left() - 0.5) << name.toStdString();
        EXPECT_LE(rect.right(), card.right() + 0.5) << name.toStdString();
    }
}

} // namespace
} // namespace brimlet
