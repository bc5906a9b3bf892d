// The online views of the Study table, tried within the running game: the leaderboard's ranking, bars, colours and
// bold line, its silence in a game alone, and the caption that names whose turn it is; and the jingle of the end.

#include "foundation/audio/AudioManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Preferences.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/table/EndScreens.h"
#include "study/table/LeaderboardRow.h"
#include "study/table/LeaderboardUI.h"
#include "study/table/TurnOverlayUIAnimator.h"

#include "support/ScenePieces.h"
#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace brimlet {
namespace {

// A panel is loaded by name at a given width, driven through its C++ component and then read back
// from the items on screen. The checks so cover the whole way from a call such as Render to the
// text, colour and width that a player sees.
class StudyViews : public ScenePieces {
protected:
    StudyViews() : ScenePieces("study") {}

    // One row as it is drawn, not as it was computed. The fill is the bar's width as a share of
    // its parent's, so that it does not depend on the width of the panel.
    struct Shown {
        QString rank, name, money;
        double fill;
        QColor nameColor;
        bool nameBold, moneyBold;
    };

    /// The rows on screen, top to bottom.
    static std::vector<Shown> RowsOf(const QQuickItem* panel)
    {
        auto* board = panel->findChild<LeaderboardUI*>();
        std::vector<Shown> shown;
        int index = 0;
        // The children come in their list order, not sorted by position. The check on the object
        // name below ties that order to the ranking.
        for (const QQuickItem* row : board->property("rowsParent").value<QQuickItem*>()->childItems()) {
            if (!row->isVisible())
                continue;
            // The index moves on with visible rows alone, so the rows on show must be numbered
            // from 0 without a gap. A hidden row left between them would fail here.
            EXPECT_EQ(row->objectName(), QString("leaderboardRow%1").arg(index++));
            const QQuickItem* bar = Named(row, "leaderboardBar");
            shown.push_back({Named(row, "leaderboardRank")->property("text").toString(),
                             Named(row, "leaderboardName")->property("text").toString(),
                             Named(row, "leaderboardNetWorth")->property("text").toString(),
                             bar->width() / bar->parentItem()->width(),
                             Named(row, "leaderboardName")->property("color").value<QColor>(),
                             Named(row, "leaderboardName")->property("font").value<QFont>().bold(),
                             Named(row, "leaderboardNetWorth")->property("font").value<QFont>().bold()});
        }
        return shown;
    }

    /// The colour that the row's component gives for a place.
    static QColor Token(const QQuickItem* panel, const char* place)
    {
        // Needs a row component under the panel already, since the result of the lookup is used at
        // once. The colours are read from the component, so a change of the palette does not break
        // the test.
        return panel->findChild<LeaderboardRow*>()->property(place).value<QColor>();
    }
};

// The cases share one board, and their counts run 3, 2, 3, 1, 1. A row left standing from a larger
// ranking would therefore show as a wrong count in the next case.
TEST_F(StudyViews, TheLeaderboardRanksByNetWorthWithBarsAgainstTheLargest)
{
    QQuickItem* panel = Show("LeaderboardPanel", 400);
    ASSERT_TRUE(panel);
    auto* board = panel->findChild<LeaderboardUI*>();
    ASSERT_EQ(LeaderboardUI::Instance(), board);

    constexpr auto kLeader = "leaderColorToken";
    constexpr auto kLast = "lastColorToken";
    constexpr auto kNormal = "normalColorToken";
    struct Expected {
        const char* rank;
        const char* name;
        const char* money;
        double fill;
        const char* color;
        bool bold;
    };
    // Bars are measured against the largest amount without its sign: beside -8000, a worth of 5000
    // fills 5000 / 8000 = 0.625, and -8000 itself fills the whole bar. All zeros give empty bars,
    // not a division by zero. Equal worths keep the order they were given in, so A stands before
    // C. A single player is first and last at once and takes the leader's colour.
    const struct {
        std::vector<QString> names;
        std::vector<int> netWorths;
        // No list at all and an empty list are separate inputs. In the expected rows a player
        // without an entry is bold for the local id 0 and not for 5: with owners {7} and local id
        // 0, Ben and Cy are bold and Ada, whom 7 owns, is not.
        std::optional<std::vector<net::ClientId>> owners;
        net::ClientId local;
        std::vector<Expected> rows;
    } cases[] = {
        {{"A", "B", "C"},
         {5000, -8000, 5000},
         std::vector<net::ClientId>{1, 2, 3},
         3,
         {{"1.", "A", "5,000\u00A0€", 0.625, kLeader, false},
          {"2.", "C", "5,000\u00A0€", 0.625, kNormal, true},
          {"3.", "B", "(8,000)\u00A0€", 1.0, kLast, false}}},
        {{"Ada", "Ben"},
         {0, 0},
         std::nullopt,
         5,
         {{"1.", "Ada", "0\u00A0€", 0, kLeader, false}, {"2.", "Ben", "0\u00A0€", 0, kLast, false}}},
        {{"Ada", "Ben", "Cy"},
         {100, 300, 200},
         std::vector<net::ClientId>{7},
         0,
         {{"1.", "Ben", "300\u00A0€", 1.0, kLeader, true},
          {"2.", "Cy", "200\u00A0€", 2.0 / 3, kNormal, true},
          {"3.", "Ada", "100\u00A0€", 1.0 / 3, kLast, false}}},
        {{"Dee"}, {-1500}, std::vector<net::ClientId>{}, 0, {{"1.", "Dee", "(1,500)\u00A0€", 1.0, kLeader, true}}},
        {{"Eve"}, {0}, std::nullopt, 0, {{"1.", "Eve", "0\u00A0€", 0, kLeader, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.names.size() << " players, first " << c.names[0].toStdString());
        // The span only looks into the case's own vector, which lives as long as the table of
        // cases and so through the whole call.
        std::optional<std::span<const net::ClientId>> owners;
        if (c.owners)
            owners = *c.owners;
        board->Render(c.names, c.netWorths, c.local, owners);
        // One frame passes before the rows are read, so that a change that reaches the items with
        // the next frame counts too.
        Clock::Instance().Advance(Clock::kFrame);

        EXPECT_TRUE(panel->isVisible()) << "without a match the leaderboard shows";
        const std::vector<Shown> rows = RowsOf(panel);
        // Fatal, because the loop below uses the same index for the expected rows.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            const Expected& expected = c.rows[i];
            EXPECT_EQ(rows[i].rank, expected.rank);
            EXPECT_EQ(rows[i].name, expected.name);
            EXPECT_EQ(rows[i].money, QString::fromUtf8(expected.money));
            EXPECT_NEAR(rows[i].fill, expected.fill, 1e-6);
            EXPECT_EQ(rows[i].nameColor, Token(panel, expected.color));
            EXPECT_EQ(rows[i].nameBold, expected.bold);
            EXPECT_EQ(rows[i].moneyBold, expected.bold);
        }
    }
}

// Either list may be missing, and then the whole call must change nothing. Drawing half of it
// would pair new names with old amounts.
TEST_F(StudyViews, TheLeaderboardKeepsItsRowsWhenAListIsMissing)
{
    QQuickItem* panel = Show("LeaderboardPanel", 400);
    ASSERT_TRUE(panel);
    auto* board = panel->findChild<LeaderboardUI*>();
    const std::vector<QString> names{"Ada", "Ben"};
    const std::vector<int> netWorths{2000, 1000};
    board->Render(names, netWorths, 0, std::nullopt);
    Clock::Instance().Advance(Clock::kFrame);
    ASSERT_EQ(RowsOf(panel).size(), 2U);

    // A name that was not on the board before, and one fewer of them, so that even a partial
    // update shows in the count or in the first row.
    const std::vector<QString> others{"Cy"};
    board->Render(others, std::nullopt, 0, std::nullopt);
    board->Render(std::nullopt, netWorths, 0, std::nullopt);
    Clock::Instance().Advance(Clock::kFrame);
    const std::vector<Shown> rows = RowsOf(panel);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].name, "Ada");
    EXPECT_EQ(rows[1].name, "Ben");
}

// The counterpart of the ranking test, where no match exists and the board shows. Here an offline
// match stands before the panel is loaded.
TEST_F(StudyViews, TheLeaderboardHidesInAGameAlone)
{
    const QTemporaryDir home;
    Preferences preferences(home.filePath("preferences.json"));
    GameManager::Setup setup;
    setup.preferences = &preferences;
    setup.saveGames = false;
    setup.startAtOnce = false;
    // Declared after the preferences and so destroyed before them: the match, which holds a
    // pointer to them, is created under this owner.
    QObject owner;
    const GameManager* match = Component::Create<GameManager>(&owner, setup);
    ASSERT_TRUE(match->IsOffline());

    QQuickItem* panel = Show("LeaderboardPanel", 400);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(StudyViews, TheTurnCaptionPopsInStaysAndShrinksAwayAndRestartsForANewTurn)
{
    QQuickItem* overlay = Show("TurnCaption", 1280);
    ASSERT_TRUE(overlay);
    auto* animator = overlay->findChild<TurnOverlayUIAnimator*>();
    QQuickItem* text = Named(overlay, "turnOverlayText");
    QQuickItem* pill = text->parentItem();
    // Checks the pill's scale and the text's opacity together. It also expects the overlay to be
    // visible, so a caption at scale 0 is shrunk away, not hidden.
    const auto at = [&](double scale, double opacity) {
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_NEAR(pill->scale(), scale, 1e-3);
        EXPECT_NEAR(text->opacity(), opacity, 1e-3);
    };

    // A name of nothing but spaces counts as no name, and both fall back to the same word.
    for (auto [name, caption] : {std::pair{"Ben", "Ben’s turn"}, {"   ", "Opponent"}, {"", "Opponent"}}) {
        animator->PlayTurnAnim(QString::fromUtf8(name));
        EXPECT_EQ(text->property("text").toString(), QString::fromUtf8(caption)) << "name '" << name << "'";
    }

    // Resized after loading, so a middle worked out once from the first width of 1280 would put
    // the pill at 640 and not at 450.
    overlay->setWidth(900);
    animator->PlayTurnAnim("Ben");
    at(0, 0);
    EXPECT_NEAR(pill->x() + pill->width() / 2, 450, 0.5) << "the caption keeps to the middle of a resized table";
    Clock::Instance().Advance(0.3s);
    EXPECT_GT(pill->scale(), 1) << "it overshoots as it pops in";
    Clock::Instance().Advance(1.2s);
    at(1, 1);

    // The second caption starts 1.5 s into the first and must begin again from nothing, not go on
    // from the full size.
    animator->PlayTurnAnim("Cy");
    EXPECT_EQ(text->property("text").toString(), QString::fromUtf8("Cy’s turn"));
    at(0, 0);
    // Now 3 s after Ben's start and 1.5 s after Cy's. An end still pending from the first caption
    // would have shrunk the second by this time.
    Clock::Instance().Advance(1.5s);
    at(1, 1); // when the first turn's caption would have gone
    Clock::Instance().Advance(1.5s);
    at(0, 0);

    animator->PlayTurnAnim("Dee");
    Clock::Instance().Advance(1s);
    // At 1 s the caption would still have stayed for a while, as the check at 1.5 s above shows.
    // That it is gone 0.35 s later is therefore the work of HideAll.
    animator->HideAll();
    Clock::Instance().Advance(0.35s);
    at(0, 0);

    animator->PlayTurnAnim("Eve");
    Clock::Instance().Advance(0.1s);
    // Hidden in the middle of the pop, while the scale is still changing. The comparison is exact
    // because not one step may run after this.
    overlay->setVisible(false);
    const double frozen = pill->scale();
    Clock::Instance().Advance(1s);
    EXPECT_EQ(pill->scale(), frozen) << "a hidden caption stops";
}

TEST_F(StudyViews, EachEndIsShownWithItsJingleOnceWithTheMusicStopped)
{
    AudioManager& audio = *AudioManager::Instance();
    QStringList played;
    // The context object of the connection. It is declared after the list and so dies first, which
    // cuts the connection before the list that the lambda writes to is gone.
    const QObject listener;
    QObject::connect(&audio.EffectsSource(), &AudioSource::OneShotPlayed, &listener,
                     [&](const AudioClip& clip) { played.append(clip); });
    QQuickItem* panel = Show("EndScreensPanel", 1280);
    auto* screens = panel->property("endScreens").value<EndScreens*>();
    ASSERT_TRUE(screens);
    const std::vector<RankingEntry> players{{.name = "Ada", .equity = 100000}, {.name = "Bo", .equity = 5000}};

    // Whether a win sounds as one depends on the last name given: the winner is Ada each time, and
    // the jingle is the happy one for Ada and the other for Bo.
    const struct {
        const char* what;
        std::function<void()> show;
        QStringList heard;
    } ends[] = {
        {"the player's win", [&] { screens->ShowWin("Ada", players, "Ada"); }, {"Win"}},
        {"another's win", [&] { screens->ShowWin("Ada", players, "Bo"); }, {"Lose"}},
        {"a bankruptcy", [&] { screens->ShowLoss("Bankrupt."); }, {"Lose"}},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        played.clear();
        // The music is started anew for each end. Without it, the check that it has stopped would
        // hold from the second case on even if nothing stopped it.
        audio.ChangeMusic(AudioClip("Table"));
        ASSERT_EQ(audio.MusicSource().CurrentState(), AudioSource::State::Playing);
        end.show();
        // Long enough for a second jingle to turn up in the list, which must hold exactly one.
        Clock::Instance().Advance(1s);
        EXPECT_EQ(played, end.heard);
        EXPECT_EQ(audio.MusicSource().CurrentState(), AudioSource::State::Stopped) << "the jingle sounds alone";
        screens->Hide();
        Clock::Instance().Advance(Clock::kFrame);
    }
}

} // namespace
} // namespace brimlet
