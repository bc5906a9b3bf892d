// The lobby's views, tried within the running game: a member's row, the busy indicator, the avatar picker and the
// copied lobby code.

#include "app/Game.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/SceneNames.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/AvatarDatabase.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "sessions/AvatarPickerLobbyUI.h"
#include "sessions/LobbyPlayerContainer.h"
#include "sessions/LobbySpinner.h"

#include "support/ScenePieces.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

namespace Keys = PlayerPrefsKeys;

// The values sit on both sides of each threshold: 99 is still good and 100 is a warning, 199 is
// still a warning and 200 is bad. Only the first pair names its type, which the rest of the list
// takes over.
TEST(LobbyPlayerContainer, ColoursThePingByItsThresholds)
{
    LobbyPlayerContainer row;
    row.pingGoodToken = Qt::green;
    row.pingWarningToken = Qt::yellow;
    row.pingBadToken = Qt::red;
    for (auto [ping, colour] : {std::pair{1, Qt::green},
                                {99, Qt::green},
                                {100, Qt::yellow},
                                {199, Qt::yellow},
                                {200, Qt::red},
                                {5000, Qt::red}})
        EXPECT_EQ(row.PingColor(ping), QColor(colour)) << "ping " << ping;
}

class LobbyViews : public ScenePieces {
protected:
    LobbyViews() : ScenePieces("lobby") {}
};

TEST_F(LobbyViews, ARowShowsOnlyWhatItsMemberHas)
{
    QQuickItem* row = Show("PlayerRow", 480);
    ASSERT_TRUE(row);
    auto* container = row->findChild<LobbyPlayerContainer*>();
    ASSERT_TRUE(container);
    // The kick button needs both the right to kick and a member who is not the host, so the second
    // case hides it although canKick is true.
    const struct {
        bool isHost;
        bool canKick;
        const char* ready;
        int ping;
        bool isLocal;
        bool kickShown;
    } cases[] = {
        {false, true, "ui/icons/Ready", 42, false, true},
        {true, true, "ui/icons/NotReady", 150, true, false},
        {false, false, "", 0, true, false},
        {true, false, "ui/icons/Ready", 250, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "host " << c.isHost << " kick " << c.canKick << " ping " << c.ping);
        // The same row is set up again for each case, so it must also undo the last one: the third
        // case has to hide the ping and the host badge that the second showed. The markup in the
        // name must stay in the text as it was given.
        container->Setup("<b>Ada</b>", 3, c.isHost, c.ready, c.ping, c.isLocal, c.canKick, [] {});
        Clock::Instance().Advance(Clock::kFrame);

        EXPECT_EQ(Named(row, "playerNameText")->property("text"), "<b>Ada</b>");
        EXPECT_EQ(Named(row, "avatarImage")->property("source"), AvatarDatabase::GetAvatar(3));
        // The crown stays hidden even for a host, whom the badge alone marks.
        EXPECT_FALSE(Named(row, "crownImage")->isVisible());
        EXPECT_EQ(Named(row, "hostBadge")->isVisible(), c.isHost);
        EXPECT_EQ(container->kickButton->isVisible(), c.kickShown);
        EXPECT_EQ(Named(row, "localHighlight")->isVisible(), c.isLocal);
        EXPECT_EQ(Named(row, "youTag")->isVisible(), c.isLocal);
        EXPECT_EQ(Named(row, "readyStatusImage")->isVisible(), *c.ready != 0);
        if (*c.ready) {
            EXPECT_EQ(Named(row, "readyStatusImage")->property("asset"), c.ready);
        }
        // A ping of 0 counts as none and hides the text, so wording and colour are checked only
        // above it: 42 must read "42ms".
        EXPECT_EQ(Named(row, "pingText")->isVisible(), c.ping > 0);
        if (c.ping > 0) {
            EXPECT_EQ(Named(row, "pingText")->property("text"), QString("%1ms").arg(c.ping));
            EXPECT_EQ(Named(row, "pingText")->property("color"), container->PingColor(c.ping));
        }
    }
}

// Setup runs again on a row that already has a handler. The new one must replace the old, not join
// it, or one click would count in both.
TEST_F(LobbyViews, TheKickButtonRunsOnlyTheLastHandlerGiven)
{
    QQuickItem* row = Show("PlayerRow", 480);
    ASSERT_TRUE(row);
    auto* container = row->findChild<LobbyPlayerContainer*>();
    int first = 0;
    int last = 0;
    container->Setup("Bo", 0, false, "", 0, false, true, [&] { ++first; });
    container->Setup("Bo", 0, false, "", 0, false, true, [&] { ++last; });
    Clock::Instance().Advance(Clock::kFrame);

    QQuickItem* kick = container->kickButton;
    EXPECT_EQ(kick->objectName(), "kick_Bo") << "the driver finds a kick button by its player";
    ASSERT_TRUE(kick->isVisible());
    // The shorter side is measured, so both width and height must reach 44.
    EXPECT_GE(std::min(kick->width(), kick->height()), 44);
    Click(kick);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
}

TEST_F(LobbyViews, TheSpinnerTurnsInRealTimeAndOnlyWhileShown)
{
    // The LobbySpinner sits inside the item named "spinner", and it is this parent that it shows,
    // hides and turns.
    QQuickItem* scene = ShowQml("import QtQuick\nimport Brimlet.Sessions\nItem { Item { objectName: \"spinner\"; "
                                "LobbySpinner { rotationSpeed: 120 } } }");
    ASSERT_TRUE(scene);
    QQuickItem* spinner = Named(scene, "spinner");
    EXPECT_FALSE(spinner->isVisible());

    // With game time stopped, only a spinner that follows real time still moves. Half a second at
    // 120 degrees a second makes 60, and the 3 degrees of tolerance stand for 0.025 s.
    Clock::Instance().SetTimeScale(0);
    LobbySpinner::Show();
    ASSERT_TRUE(spinner->isVisible());
    Clock::Instance().Advance(0.5s);
    EXPECT_NEAR(spinner->rotation(), 60, 3);

    LobbySpinner::Hide();
    // The angle is read after Hide, so it can be compared exactly; a spinner still turning would
    // be about 60 degrees further on.
    const qreal stopped = spinner->rotation();
    Clock::Instance().Advance(0.5s);
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(spinner->rotation(), stopped);
}

TEST_F(LobbyViews, TheAvatarPickerLocksTheChosenAndTheTakenAndKeepsAClick)
{
    // The choice is stored before the grid is shown, because the picker must come up with it
    // already selected.
    Preferences::Instance().SetString(Keys::SelectedCharacterName, "Dev");
    QQuickItem* grid = Show("LobbyAvatarGrid", 420);
    ASSERT_TRUE(grid);
    auto* picker = grid->findChild<AvatarPickerLobbyUI*>();
    const int dev = AvatarDatabase::GetIndexByName("Dev", -1);
    const auto button = [&](int index) { return Named(grid, "lobbyAvatar_" + AvatarDatabase::GetAvatarName(index)); };
    ASSERT_EQ(picker->SelectedIndex(), dev);
    // Avatar 0 plays the one taken by somebody else, so it must not be the player's own.
    ASSERT_NE(dev, 0);

    // The player's own avatar is in the set too. It must be locked as the chosen one without being
    // marked as taken, unlike avatar 0.
    picker->RefreshStates({0, dev});
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_EQ(button(0)->property("taken"), true);
    EXPECT_FALSE(button(dev)->isEnabled());
    EXPECT_EQ(button(dev)->property("taken"), false);
    EXPECT_TRUE(button(1)->isEnabled());

    Click(button(1));
    // A second Preferences object reads the file itself, which shows that the click was saved and
    // not just kept in memory. Name and index are both stored and must agree.
    const Preferences stored(DataFolder::PathOf("preferences.json"));
    EXPECT_EQ(stored.GetString(Keys::SelectedCharacterName), AvatarDatabase::GetAvatarName(1));
    EXPECT_EQ(stored.GetInt(Keys::SelectedCharacter, -1), 1);
    EXPECT_EQ(picker->SelectedIndex(), 1);
    EXPECT_FALSE(button(1)->isEnabled());
    // The old choice is free again at once, although the set given before the click still named
    // it.
    EXPECT_TRUE(button(dev)->isEnabled());

    // Called without a set, it leaves nothing taken, so avatar 0 opens again.
    picker->RefreshStates();
    EXPECT_TRUE(button(0)->isEnabled());
}

TEST_F(LobbyViews, ClickingTheLobbyCodeCopiesItAndSaysSo)
{
    QQuickItem* screen = Show("LobbyScreen", 560);
    ASSERT_TRUE(screen);
    // The code is put straight into the text item, so the test needs no lobby, and the button has
    // to copy what is shown.
    Named(screen, "lobbyIdText")->setProperty("text", "K7Q2MX");
    Click(Named(screen, "copyLobbyId"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "K7Q2MX");
    // The toast is looked up from the window's stage, not from the lobby screen.
    const auto* toast = GameWindow::Instance().Stage()->findChild<QQuickItem*>("toastText");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->property("text"), LocalizationManager::GetString("ToastLobbyIdCopied"));
}

} // namespace
} // namespace brimlet
