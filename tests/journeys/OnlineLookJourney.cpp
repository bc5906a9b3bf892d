// What two players see of an online Study table, through a real server: nothing on the way in or out of sight lies
// across the ranking.

#include "journeys/OnlineDevice.h"

#include <QJsonArray>
#include <QRectF>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

using server::test::ServerProcess;
using testing::IsEmpty;

/// Both clocks run slowly, so that a card's way off the table lasts long enough to be looked at many times.
const QStringList kSlow{"--speed", "0.25"};

class Device : public OnlineDevice {
public:
    using OnlineDevice::OnlineDevice;

    /// What is wrong on the table right now: a card in sight under or over the ranking.
    std::string Overlaps()
    {
        std::vector<QRectF> cards;
        std::vector<QRectF> boards;
        for (const QJsonValue item : game.Do("list")["items"].toArray()) {
            const QJsonArray r = item["rect"].toArray();
            const QRectF rect(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
            if (item["name"] == "popupCard")
                cards.push_back(rect);
            else if (item["name"] == "leaderboard")
                boards.push_back(rect);
        }
        for (const QRectF& card : cards) {
            for (const QRectF& board : boards) {
                if (card.intersects(board))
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
    ana.OpenMultiplayer();
    const QString code = ana.CreateLobby([&] {
        ana.SetField("cardsPerYearInput", 5);
        ana.SetField("turnTimeoutInput", 600);
    });
    ben.OpenMultiplayer();
    ben.JoinAndGetReady(code);
    ana.StartOnceEveryoneIsReady();
    ben.game.WaitUntil("Ben is at the table", [&] { return ben.game.Scene() == "Study"; });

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

} // namespace
} // namespace brimlet
