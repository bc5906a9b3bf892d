// The round leaderboard and the final podium, tried within the running game: the order of the rows and its ties, the
// slides and the celebration of a player who climbed, the rows of players who left, the host's continue button, and
// the podium's places, their order of appearance, their heights and the way out.

#include "competitive/board/LeaderBoardUI.h"
#include "competitive/board/ResultBoardUI.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "platform/engine/Clock.h"

#include "support/ScenePieces.h"
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace brimlet {
namespace {

std::vector<net::FixedString64> Names(std::initializer_list<const char*> names)
{
    std::vector<net::FixedString64> fixed;
    for (const char* name : names)
        fixed.emplace_back(name);
    return fixed;
}

/// Moves the clock on a frame at a time until the condition holds; false when it has not within `bound`.
bool AdvanceUntil(const std::function<bool()>& condition, Seconds bound = 15s)
{
    // The condition is tried before the first frame, so one that already holds moves no time. The
    // wait gives up once the frames run add up to more than the bound.
    for (Seconds passed{}; !condition(); passed += Clock::kFrame) {
        if (passed > bound)
            return false;
        Clock::Instance().Advance(Clock::kFrame);
    }
    return true;
}

// The three lists run in parallel and ids start at 1, so a player's name and avatar are at id - 1.
// This is also the starting order that ties fall back to.
const std::vector<net::ClientId> kIds{1, 2, 3};
const std::vector<net::FixedString64> kNames = Names({"Ada", "Ben", "Cy"});
const std::vector<int> kAvatars{0, 1, 2};

// Shows the leaderboard scene on its own and reads the results from the drawn items. A test calls
// NewBoard first, because Rows, Order and Slot read the panel it stores.
class Standings : public ScenePieces {
protected:
    Standings() : ScenePieces("competitive") {}

    void TearDown() override
    {
        // The network manager is shared by the whole process, so a host started in one test could
        // otherwise still be there in the next.
        NetworkManagerSingleton::Reset();
        ScenePieces::TearDown();
    }

    // One row as drawn at the moment of the call. The values are copies that do not follow later
    // frames; only item points at the live row. The icon is empty while the result mark is hidden.
    struct Shown {
        QString name, score, icon;
        qreal y, scale;
        QQuickItem* item;
    };

    /// The board of a new leaderboard, filled with Ada, Ben and Cy.
    LeaderBoardUI* NewBoard()
    {
        _panel = Show("RoundLeaderboard", 1280);
        // ASSERT macros need a function returning void, so a panel that did not load is passed
        // back as null and the tests assert on the board they get.
        if (!_panel)
            return nullptr;
        auto* board = _panel->findChild<LeaderBoardUI*>();
        board->Init(kIds, kNames, kAvatars);
        return board;
    }

    // Finds names and avatars by id, so it serves ids 1 to 3 alone. Ids and scores go in parallel,
    // in any order. Leaving out an id plays a player who has gone, and the results may be fewer
    // than the ids.
    void Update(LeaderBoardUI* board, std::vector<net::ClientId> ids, std::vector<int> scores,
                std::vector<bool> results = {})
    {
        std::vector<net::FixedString64> names;
        std::vector<int> avatars;
        for (const net::ClientId id : ids) {
            names.push_back(kNames[id - 1]);
            avatars.push_back(kAvatars[id - 1]);
        }
        board->UpdateFull(ids, names, avatars, scores, results);
    }

    /// The rows in the board's order, top first.
    std::vector<Shown> Rows() const
    {
        std::vector<Shown> rows;
        // Takes the container's children in their own order, without sorting by y. During a slide
        // the children already stand in the new ranking while y still shows the old place, and the
        // tests rely on that difference.
        auto* container = _panel->findChild<LeaderBoardUI*>()->property("container").value<QQuickItem*>();
        for (QQuickItem* row : container->childItems())
            rows.push_back({Named(row, "leaderName")->property("text").toString(),
                            Named(row, "leaderScore")->property("text").toString(),
                            Named(row, "leaderResult")->isVisible()
                                ? Named(row, "leaderResult")->property("source").toUrl().fileName()
                                : QString(),
                            row->y(), row->scale(), row});
        return rows;
    }

    std::vector<QString> Order() const
    {
        std::vector<QString> names;
        for (const Shown& row : Rows())
            names.push_back(row.name);
        return names;
    }

    /// The row's place in the stack when everything has settled.
    qreal Slot(int place) const
    {
        // Place 0 is at y 0. The step is read from the scene's own properties, so a new row size
        // in QML needs no change here.
        const qreal step = _panel->property("rowHeight").toReal() + _panel->property("rowGap").toReal();
        return place * step;
    }

    QQuickItem* _panel = nullptr;
};

// The ids come in a different order with each update, so a tie cannot pass by luck of the
// arguments. In the first one Cy is sent before Ben with the same 10 points, yet Ben stands higher
// because Init had him earlier.
TEST_F(Standings, RowsGoHighestFirstAndEqualTotalsKeepTheOrderOfTheStart)
{
    LeaderBoardUI* board = NewBoard();
    ASSERT_TRUE(board);
    const struct {
        std::vector<net::ClientId> ids;
        std::vector<int> scores;
        std::vector<QString> order;
    } updates[] = {
        {{3, 2, 1}, {10, 10, 0}, {"Ben", "Cy", "Ada"}},
        {{1, 2, 3}, {20, 10, 20}, {"Ada", "Cy", "Ben"}},
        {{2, 3, 1}, {30, 30, 30}, {"Ada", "Ben", "Cy"}},
        {{3, 1, 2}, {40, 35, 45}, {"Ben", "Cy", "Ada"}},
    };
    for (const auto& update : updates) {
        SCOPED_TRACE(testing::Message() << "scores " << testing::PrintToString(update.scores));
        Update(board, update.ids, update.scores);
        Clock::Instance().Advance(1.5s);
        EXPECT_EQ(Order(), update.order);
        const std::vector<Shown> rows = Rows();
        for (std::size_t p = 0; p < rows.size(); ++p) {
            EXPECT_DOUBLE_EQ(rows[p].y, Slot(static_cast<int>(p))) << rows[p].name.toStdString();
            // The object name goes with the place, not the player: whoever leads is leaderRow0.
            EXPECT_EQ(rows[p].item->objectName(), QString("leaderRow%1").arg(p));
        }
    }
    EXPECT_EQ(Rows()[0].score, "45");
}

// Follows one overtaking through time. After the second update Ada and Ben swap places. At 0.55 s
// Ben has arrived and Ada has not, at 0.8 s Ada is in place and celebrating, and at 2.3 s scale
// and colour are back at rest. These moments depend on the lengths of the animations, so a change
// to those may mean moving them.
TEST_F(Standings, TheFirstUpdatePlacesTheRowsAndLaterOnesSlideThemWithTheClimberCelebrating)
{
    LeaderBoardUI* board = NewBoard();
    ASSERT_TRUE(board);
    Update(board, kIds, {0, 5, 0});
    ASSERT_EQ(Order(), (std::vector<QString>{"Ben", "Ada", "Cy"}));
    for (int p = 0; p < 3; ++p)
        EXPECT_DOUBLE_EQ(Rows()[static_cast<std::size_t>(p)].y, Slot(p)) << "the first update slides nothing";
    ASSERT_TRUE(AdvanceUntil([&] { return Rows()[0].score == "5"; }));
    for (const Shown& row : Rows())
        EXPECT_DOUBLE_EQ(row.scale, 1) << row.name.toStdString() << " celebrated the first round";

    // The resting colour has to be read before the second update, since the flash changes it
    // afterwards.
    QQuickItem* adaScore = Named(board->RowOf(1)->Item(), "leaderScore");
    const auto rest = adaScore->property("color").value<QColor>();
    Update(board, kIds, {10, 5, 0});
    // No time has passed since the update: the children are in the new order, but each row still
    // stands where it was.
    std::vector<Shown> rows = Rows();
    ASSERT_EQ(Order(), (std::vector<QString>{"Ada", "Ben", "Cy"}));
    EXPECT_DOUBLE_EQ(rows[0].y, Slot(1)) << "Ada starts from her old place";
    EXPECT_DOUBLE_EQ(rows[1].y, Slot(0)) << "Ben starts from his old place";

    Clock::Instance().Advance(0.55s);
    rows = Rows();
    EXPECT_DOUBLE_EQ(rows[1].y, Slot(1)) << "a row that did not climb slides in half a second";
    EXPECT_NE(rows[0].y, Slot(0)) << "the climber slides for longer";
    EXPECT_DOUBLE_EQ(rows[0].scale, 1);

    Clock::Instance().Advance(0.25s);
    rows = Rows();
    EXPECT_DOUBLE_EQ(rows[0].y, Slot(0));
    EXPECT_NE(rows[0].scale, 1) << "the climber punches once in place";
    EXPECT_NE(adaScore->property("color").value<QColor>(), rest) << "and its score flashes";
    EXPECT_DOUBLE_EQ(rows[1].scale, 1);
    EXPECT_DOUBLE_EQ(rows[2].scale, 1);

    Clock::Instance().Advance(1.5s);
    EXPECT_DOUBLE_EQ(Rows()[0].scale, 1);
    EXPECT_EQ(adaScore->property("color").value<QColor>(), rest);
}

// At a quarter of the speed, one real second holds 0.25 s of game time, less than the half second
// that even a row that did not climb needs. That all rows stand in their slots after it shows that
// settling goes by real time, without cutting the celebration short.
TEST_F(Standings, TheRowsSettleAfterTheSameRealTimeInASlowedGame)
{
    LeaderBoardUI* board = NewBoard();
    ASSERT_TRUE(board);
    Update(board, kIds, {0, 5, 0});
    Clock::Instance().SetTimeScale(0.25);
    Update(board, kIds, {10, 5, 0});

    Clock::Instance().Advance(0.9s);
    EXPECT_NE(Rows()[0].y, Slot(0)) << "the slide runs on the game's slowed time";
    Clock::Instance().Advance(0.1s);
    const std::vector<Shown> rows = Rows();
    for (int p = 0; p < 3; ++p)
        EXPECT_DOUBLE_EQ(rows[static_cast<std::size_t>(p)].y, Slot(p))
            << rows[static_cast<std::size_t>(p)].name.toStdString();
    EXPECT_NE(rows[0].scale, 1) << "the climber still celebrates";
}

// Ben is missing from the second round on, but his 20 points still count in the ranking: in the
// third, Cy's 25 goes above them and Ada's 15 stays below. A result that was not sent is shown as
// wrong, whether the player is absent, the list is empty or it is too short. In the last round
// {true} covers Ada alone, so Cy gets the wrong mark.
TEST_F(Standings, APlayerWhoLeftKeepsRowNameTotalAndPlaceAndMissingResultsAreWrong)
{
    LeaderBoardUI* board = NewBoard();
    ASSERT_TRUE(board);
    const struct {
        std::vector<net::ClientId> ids;
        std::vector<int> scores;
        std::vector<bool> results;
        std::vector<QString> order, shownScores, icons;
    } rounds[] = {
        {kIds,
         {10, 20, 5},
         {true, false, true},
         {"Ben", "Ada", "Cy"},
         {"20", "10", "5"},
         {"ResultWrong.svg", "ResultCorrect.svg", "ResultCorrect.svg"}},
        {{3, 1},
         {5, 15},
         {true, true},
         {"Ben", "Ada", "Cy"},
         {"20", "15", "5"},
         {"ResultWrong.svg", "ResultCorrect.svg", "ResultCorrect.svg"}},
        {{3, 1},
         {25, 15},
         {},
         {"Cy", "Ben", "Ada"},
         {"25", "20", "15"},
         {"ResultWrong.svg", "ResultWrong.svg", "ResultWrong.svg"}},
        {{1, 3},
         {30, 25},
         {true},
         {"Ada", "Cy", "Ben"},
         {"30", "25", "20"},
         {"ResultCorrect.svg", "ResultWrong.svg", "ResultWrong.svg"}},
    };
    // One board goes through all the rounds, and each builds on the rows and totals left by the
    // one before, so their order matters.
    for (const auto& round : rounds) {
        SCOPED_TRACE(testing::Message() << "scores " << testing::PrintToString(round.scores));
        Update(board, round.ids, round.scores, round.results);
        Clock::Instance().Advance(1.5s);
        std::vector<QString> scores;
        std::vector<QString> icons;
        for (const Shown& row : Rows()) {
            scores.push_back(row.score);
            icons.push_back(row.icon);
        }
        EXPECT_EQ(Order(), round.order);
        EXPECT_EQ(scores, round.shownScores);
        EXPECT_EQ(icons, round.icons);
    }
}

// The grey has to win over whatever else colours the row: a repeated call, updates without the
// player and a flash already running. Coming back restores the colours read at the start.
TEST_F(Standings, TheRowOfAPlayerWhoIsGoneIsGreyedOutThroughUpdatesAndCelebrationsUntilItIsBack)
{
    LeaderBoardUI* board = NewBoard();
    ASSERT_TRUE(board);
    Update(board, kIds, {10, 20, 5});
    Clock::Instance().Advance(1.5s);
    QQuickItem* bensRow = board->RowOf(2)->Item();
    QQuickItem* name = Named(bensRow, "leaderName");
    QQuickItem* avatar = Named(bensRow, "leaderAvatar");
    const QQuickItem* face = Named(bensRow, "leaderFace");
    // The grey comes from the row's own colour token. Colours are compared by QColor's name,
    // #rrggbb, which leaves out the alpha.
    const QString gone = board->RowOf(2)->property("disconnectedColorToken").value<QColor>().name();
    // The colours of the name and the avatar.
    const auto look = [&] {
        return std::pair{name->property("color").value<QColor>().name(),
                         avatar->property("color").value<QColor>().name()};
    };
    const std::pair rest = look();
    ASSERT_NE(rest.first, gone);
    ASSERT_NE(rest.second, gone);

    // Told twice that Ben has gone, then boards without him: greyed, with his name, total and place.
    board->SetConnected(2, false);
    // The second call finds the row already grey. It must not take the grey for the resting
    // colour, or Ben's return below would bring back the wrong one.
    board->SetConnected(2, false);
    EXPECT_EQ(look(), std::pair(gone, gone));
    EXPECT_LT(face->opacity(), 1) << "his face fades";
    Update(board, {1, 3}, {30, 25});
    Clock::Instance().Advance(1.5s);
    EXPECT_EQ(Order(), (std::vector<QString>{"Ada", "Cy", "Ben"}));
    EXPECT_EQ(Rows()[2].score, "20");
    EXPECT_EQ(look(), std::pair(gone, gone));
    EXPECT_EQ(Named(board->RowOf(1)->Item(), "leaderName")->property("color").value<QColor>().name(), rest.first);

    // Back, he climbs to the top; he goes again while his avatar flashes, and the flash ends in grey.
    board->SetConnected(2, true);
    EXPECT_EQ(look(), rest);
    EXPECT_EQ(face->opacity(), 1);
    // With 40 points Ben goes from third place to first, so his row celebrates, and 0.8 s falls
    // within the flash.
    Update(board, kIds, {30, 40, 25});
    Clock::Instance().Advance(0.8s);
    ASSERT_NE(look().second, rest.second) << "the climber's avatar flashes";
    // He leaves in the middle of the flash, whose end would otherwise put the resting colour back.
    board->SetConnected(2, false);
    Clock::Instance().Advance(1.5s);
    EXPECT_EQ(look(), std::pair(gone, gone));
    board->SetConnected(2, true);
    EXPECT_EQ(look(), rest);
    board->SetConnected(9, false); // nobody's row
}

// In the first round Ben is sent without a name but has one from Init, so he stays Ben. Player 5
// has none yet and goes by the id until the next round brings Eve. Cy is not sent at all; he keeps
// his 0 points and stands above the newcomer with the same total, as he was there first.
TEST_F(Standings, APlayerWhoCameLaterGetsARowAndAPlayerSentNoNameKeepsItsOwn)
{
    LeaderBoardUI* board = NewBoard();
    ASSERT_TRUE(board);
    const struct {
        std::vector<net::ClientId> ids;
        std::vector<net::FixedString64> names;
        std::vector<int> scores;
        std::vector<QString> order, shownScores;
    } rounds[] = {
        {{1, 2, 4, 5},
         Names({"Ada", "", "Dee", ""}),
         {10, 20, 30, 0},
         {"Dee", "Ben", "Ada", "Cy", "Player 5"},
         {"30", "20", "10", "0", "0"}},
        {{1, 2, 4, 5},
         Names({"Ada", "Ben", "Dee", "Eve"}),
         {50, 20, 30, 60},
         {"Eve", "Ada", "Dee", "Ben", "Cy"},
         {"60", "50", "30", "20", "0"}},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(testing::Message() << "scores " << testing::PrintToString(round.scores));
        // Called directly, since Update looks names up in kNames, which has no entries for ids 4
        // and 5.
        board->UpdateFull(round.ids, round.names, std::vector<int>{0, 1, 3, 4}, round.scores, {});
        Clock::Instance().Advance(1.5s);
        EXPECT_EQ(Order(), round.order);
        const std::vector<Shown> rows = Rows();
        std::vector<QString> scores;
        for (std::size_t p = 0; p < rows.size(); ++p) {
            scores.push_back(rows[p].score);
            EXPECT_DOUBLE_EQ(rows[p].y, Slot(static_cast<int>(p))) << rows[p].name.toStdString();
        }
        EXPECT_EQ(scores, round.shownScores);
    }
    ASSERT_TRUE(board->RowOf(4));
    EXPECT_EQ(Named(board->RowOf(4)->Item(), "leaderName")->property("text"), "Dee");
}

TEST_F(Standings, TheBoardShowsAfterAnUpdateNamesTheNamelessAndCountsRounds)
{
    QQuickItem* panel = Show("RoundLeaderboard", 1280);
    ASSERT_TRUE(panel);
    auto* board = panel->findChild<LeaderBoardUI*>();
    ASSERT_EQ(LeaderBoardUI::Instance(), board);
    EXPECT_FALSE(panel->isVisible());

    const std::vector<net::ClientId> ids{4, 7, 9};
    // Two names for three ids: 7 gets an empty one and 9 gets none, and both rows fall back to the
    // id. The avatars are left out altogether.
    const std::vector<net::FixedString64> names = Names({"Ada", ""});
    board->Init(ids, names, {});
    EXPECT_FALSE(panel->isVisible()) << "filled, but hidden until the first round is over";
    EXPECT_EQ(Named(board->RowOf(7)->Item(), "leaderName")->property("text"), "Player 7");
    EXPECT_EQ(Named(board->RowOf(9)->Item(), "leaderName")->property("text"), "Player 9");
    EXPECT_EQ(Named(board->RowOf(4)->Item(), "leaderScore")->property("text"), "0");

    board->UpdateFull(ids, {}, {}, std::vector<int>{0, 0, 0}, {});
    board->UpdateRound(3, 10);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(Named(panel, "roundCounterText")->property("text"), "3 / 10");
    board->Hide();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Standings, TheContinueButtonShowsOnTheHostAloneAndAsksForTheNextRound)
{
    LeaderBoardUI* board = NewBoard();
    ASSERT_TRUE(board);
    QQuickItem* button = Named(_panel, "continueButton");
    QSignalSpy continued(board, &LeaderBoardUI::ContinueClicked);

    Update(board, kIds, {0, 0, 0});
    EXPECT_FALSE(button->isVisible()) << "without a session";
    EXPECT_TRUE(Named(_panel, "waitingForHostText")->isVisible());

    NetworkManagerSingleton::Instance()->UseLocalTransport();
    ASSERT_TRUE(NetworkManagerSingleton::Manager()->StartHost());
    Update(board, kIds, {1, 0, 0});
    Clock::Instance().Advance(1.5s);
    ASSERT_TRUE(button->isVisible()) << "on the host";
    EXPECT_FALSE(Named(_panel, "waitingForHostText")->isVisible());
    Click(button);
    Clock::Instance().Advance(Clock::kFrame);
    // A count of exactly 1 also rules out one click being reported twice.
    EXPECT_EQ(continued.count(), 1);
}

// Shows the podium scene on its own. PlaceOf reads a place anew at each call, so a test can watch
// the blocks from frame to frame.
class Podium : public ScenePieces {
protected:
    Podium() : ScenePieces("competitive") {}

    void TearDown() override
    {
        NetworkManagerSingleton::Reset();
        ScenePieces::TearDown();
    }

    // The bottom is the block's lower edge in its parent's coordinates, where y grows downwards. A
    // block 300 high that stands on the floor has y -300, which gives 0, and a block of another
    // height must give 0 as well.
    struct Place {
        bool isVisible;
        QString rank, name, score;
        qreal height, bottom;
    };

    static Place PlaceOf(const QQuickItem* podium, int rank)
    {
        const QQuickItem* place = Named(podium, QString("podiumPlace%1").arg(rank));
        return {place->isVisible(),
                Named(place, QString("podiumRank%1").arg(rank))->property("text").toString(),
                Named(place, QString("podiumName%1").arg(rank))->property("text").toString(),
                Named(place, QString("podiumScore%1").arg(rank))->property("text").toString(),
                place->height(),
                place->y() + place->height()};
    }
};

// Dee's 100 points are the fourth best and get no place. With two players the third place stays
// hidden and the second is the first to appear. Fay and Gus tie at 800 and keep the order in which
// they were sent.
TEST_F(Podium, TheBestThreeRiseLastPlaceFirstToTheHeightsOfTheirPlaces)
{
    const struct {
        std::vector<net::ClientId> ids;
        std::vector<net::FixedString64> names;
        std::vector<int> scores;
        std::vector<QString> podium; ///< places 1 to 3, empty where hidden
        std::vector<QString> scoreTexts;
        std::vector<int> appearance;
    } cases[] = {
        {{1, 2, 3, 4},
         Names({"Ada", "Ben", "Cy", "Dee"}),
         {300, 900, 1250, 100},
         {"Cy", "Ben", "Ada"},
         {"1,250\u00A0€", "900\u00A0€", "300\u00A0€"},
         {3, 2, 1}},
        {{1, 2}, Names({"Ada", "Ben"}), {400, 700}, {"Ben", "Ada", ""}, {"700\u00A0€", "400\u00A0€", ""}, {2, 1}},
        {{5, 6, 7},
         Names({"Eve", "Fay", "Gus"}),
         {500, 800, 800},
         {"Fay", "Gus", "Eve"},
         {"800\u00A0€", "800\u00A0€", "500\u00A0€"},
         {3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ids.size() << " players");
        QQuickItem* podium = Show("Podium", 1280);
        ASSERT_TRUE(podium);
        auto* board = podium->findChild<ResultBoardUI*>();
        ASSERT_EQ(ResultBoardUI::Instance(), board);
        EXPECT_FALSE(Named(podium, "podiumPanel")->isVisible());

        const std::vector<int> avatars(c.ids.size(), 1);
        board->ShowResults(c.ids, c.names, avatars, c.scores);
        EXPECT_TRUE(Named(podium, "podiumPanel")->isVisible());

        std::vector<int> appearance;
        // Looks at the podium between frames and notes each rank when it is first seen. Ranks that
        // came into view in the same frame would be noted from 1 upwards, so 3, 2, 1 proves three
        // separate appearances. The wait ends when the winner's block has both its full height and
        // its full score.
        ASSERT_TRUE(AdvanceUntil([&] {
            for (int rank = 1; rank <= 3; ++rank)
                if (PlaceOf(podium, rank).isVisible && std::ranges::find(appearance, rank) == appearance.end())
                    appearance.push_back(rank);
            return appearance.size() == c.appearance.size() && PlaceOf(podium, 1).height == 300 &&
                   PlaceOf(podium, 1).score == c.scoreTexts[0];
        }));
        EXPECT_EQ(appearance, c.appearance);
        // Another second gives the lower places time to finish, and would show a block that grew
        // past its height.
        Clock::Instance().Advance(1s);

        const double heights[] = {300, 230, 180};
        for (int rank = 1; rank <= 3; ++rank) {
            SCOPED_TRACE(testing::Message() << "place " << rank);
            const Place place = PlaceOf(podium, rank);
            const auto i = static_cast<std::size_t>(rank - 1);
            EXPECT_EQ(place.isVisible, !c.podium[i].isEmpty());
            if (!place.isVisible)
                continue;
            EXPECT_EQ(place.rank, QString::number(rank));
            EXPECT_EQ(place.name, c.podium[i]);
            EXPECT_EQ(place.score, QString::fromUtf8(c.scoreTexts[i].toUtf8()));
            EXPECT_DOUBLE_EQ(place.height, heights[i]);
            EXPECT_DOUBLE_EQ(place.bottom, 0) << "each block stands on the floor";
        }
    }
}

TEST_F(Podium, TheExitLoadsTheStartAndLeavesTheSessionRunning)
{
    QQuickItem* podium = Show("Podium", 1280);
    ASSERT_TRUE(podium);
    NetworkManagerSingleton::Instance()->UseLocalTransport();
    ASSERT_TRUE(NetworkManagerSingleton::Manager()->StartHost());
    const std::vector<net::ClientId> ids{1};
    podium->findChild<ResultBoardUI*>()->ShowResults(ids, Names({"Ada"}), {}, std::vector<int>{10});
    // A spy records only what is emitted after its creation, so it has to exist before the click.
    QSignalSpy loaded(&SceneManager::Instance(), &SceneManager::SceneLoaded);

    Click(Named(podium, "exitButton"));
    ASSERT_TRUE(AdvanceUntil([&] { return !loaded.isEmpty(); }, 5s));
    EXPECT_EQ(loaded.first().first().toString(), SceneNames::Startup);
    // The exit changes the scene alone: the host is still listening afterwards.
    EXPECT_TRUE(NetworkManagerSingleton::Manager()->IsListening());
}

} // namespace
} // namespace brimlet
