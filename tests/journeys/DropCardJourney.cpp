// A guest whose link drops while the card it has just drawn is open, through a real server: once back in its seat, its
// books hold that card once, as every mirror of them does, and the turn goes on.

#include "journeys/OnlineDevice.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

using server::test::ServerProcess;

QJsonObject StudyOf(OnlineDevice& device)
{
    return device.game.Do("study").value("study").toObject();
}

/// Where Ben's card is when his link drops.
struct Moment {
    const char* name;
    /// The delay of Ben's own link, which keeps the card on its way to him or his report on its way back.
    std::chrono::milliseconds delay;
    /// The link drops once his own books hold the card; else as soon as the host has dealt it.
    bool isBooked;
};

void PrintTo(const Moment& moment, std::ostream* out)
{
    *out << moment.name;
}

class DropCard : public testing::TestWithParam<Moment> {};

TEST_P(DropCard, TheCardOpenWhenTheLinkDropsIsInTheBooksOnceOnEveryDevice)
{
    ServerProcess server;
    DelayProxy link(server.Port(), GetParam().delay);
    OnlineDevice ana(server, "Ana");
    OnlineDevice ben(server, "Ben", {}, {}, &link);
    ana.OpenMultiplayer();
    const QString code = ana.CreateLobby([&] { ana.SetField("turnTimeoutInput", 60); });
    ben.OpenMultiplayer();
    ben.JoinAndGetReady(code);
    ana.StartOnceEveryoneIsReady();
    ben.game.WaitUntil("Ben is at the table",
                       [&] { return ben.game.Scene() == "Study" && StudyOf(ben).contains("books"); });
    for (const char* move : {"drawCardButton", "closePopupButton", "nextRoundButton"}) {
        ana.game.WaitUntilClickable(move);
        ana.game.Click(move);
    }
    const QString bensClient = StudyOf(ben)["client"].toString();
    ana.game.WaitUntil("it is Ben's turn", [&] { return StudyOf(ana)["current"].toString() == bensClient; });
    ben.game.WaitUntilClickable("drawCardButton");
    const QJsonValue before = StudyOf(ana)["mirrors"][bensClient];

    ben.game.Click("drawCardButton");
    ana.game.WaitUntil("the host has dealt Ben his card", [&] {
        const QJsonObject anas = StudyOf(ana);
        return !anas["players"][1]["drew"].toString().isEmpty() && anas["mirrors"][bensClient] != before;
    });
    const QJsonValue dealt = StudyOf(ana)["mirrors"][bensClient];
    if (GetParam().isBooked)
        ben.game.WaitUntil("Ben's books hold his card", [&] { return StudyOf(ben)["books"] == dealt; });
    const int counted = StudyOf(ana)["players"][1]["cards"].toInt();
    link.CutAll();

    ana.game.WaitUntil("the host sees Ben go", [&] { return StudyOf(ana)["players"][1]["disconnected"].toBool(); });
    ben.game.WaitUntil("Ben is back in the menu", [&] { return ben.game.Scene() == "MainMenu"; });
    ben.game.WaitUntilClickable("openMultiplayer");
    ben.OpenMultiplayer();
    ben.JoinByCode(code);
    ben.game.WaitUntil("Ben is back at the table",
                       [&] { return ben.game.Scene() == "Study" && StudyOf(ben).contains("books"); });
    Settle(ana.game, "Ben's books hold his card once", [&]() -> std::string {
        const QJsonObject bens = StudyOf(ben);
        const QJsonObject anas = StudyOf(ana);
        if (anas["players"][1]["disconnected"].toBool() || anas["players"][1]["client"] != bens["client"])
            return "the host has not given Ben his seat back";
        if (bens["books"] != dealt)
            return "Ben's books are " + Json(bens["books"]) + ", with his card " + Json(dealt);
        if (anas["mirrors"][bens["client"].toString()] != dealt)
            return "Ana's mirror of Ben is " + Json(anas["mirrors"][bens["client"].toString()]);
        return {};
    });
    EXPECT_EQ(StudyOf(ana)["players"][1]["cards"].toInt(), counted) << "the card was counted again";
    EXPECT_TRUE(StudyOf(ben)["balanced"].toBool());

    // The turn goes on, and Ben's next card joins the same books on both devices.
    ben.game.WaitUntilClickable("nextRoundButton");
    ben.game.Click("nextRoundButton");
    for (const char* move : {"drawCardButton", "closePopupButton", "nextRoundButton"}) {
        ana.game.WaitUntilClickable(move);
        ana.game.Click(move);
    }
    for (const char* move : {"drawCardButton", "closePopupButton"}) {
        ben.game.WaitUntilClickable(move);
        ben.game.Click(move);
    }
    Settle(ana.game, "the books agree after Ben's next card", [&]() -> std::string {
        const QJsonObject bens = StudyOf(ben);
        const QJsonObject anas = StudyOf(ana);
        if (bens["books"] == dealt)
            return "Ben's next card is not booked";
        if (anas["mirrors"][bens["client"].toString()] != bens["books"])
            return "Ana's mirror of Ben is " + Json(anas["mirrors"][bens["client"].toString()]) + ", his books " +
                   Json(bens["books"]);
        return {};
    });
    EXPECT_EQ(StudyOf(ana)["players"][1]["cards"].toInt(), counted + 1);
}

INSTANTIATE_TEST_SUITE_P(DropCardJourney, DropCard,
                         testing::Values(Moment{"BeforeBensDeviceHasIt", std::chrono::milliseconds(800), false},
                                         Moment{"BookedAndReportedOnItsWay", std::chrono::milliseconds(400), true}),
                         [](const testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

} // namespace
} // namespace brimlet
