// How the running game takes the end of a network session: one return to the main menu, and a toast only for a stop
// that nobody announced.

#include "app/Game.h"
#include "foundation/config/GameStrings.h"
#include "foundation/config/SceneNames.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/ui/ToastManager.h"
#include "platform/net/MemoryRelay.h"
#include "support/LogRecorder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace brimlet {
namespace {

using net::test::MemoryRelay;

class SessionEnd : public testing::Test {
protected:
    void SetUp() override
    {
        Advance(2s);
        ASSERT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
        QObject::connect(ToastManager::Instance(), &ToastManager::Shown, &_listener,
                         [this] { toasts.push_back(ToastManager::Instance()->property("message").toString()); });
        _host.SetTransport(&_relay.Host());
        _host.StartHost();
        _forcedReturns = NetworkDisconnectHandler::AddForcedReturnListener([this] { ++forcedReturns; });
    }

    void TearDown() override { NetworkDisconnectHandler::RemoveForcedReturnListener(_forcedReturns); }

    static void Advance(Seconds time) { Clock::Instance().Advance(time); }
    static net::NetworkManager& Game() { return *NetworkManagerSingleton::Manager(); }
    static QString Text(const char* key) { return LocalizationManager::GetString(key); }

    /// The game joins the host of this test as its guest.
    void Join()
    {
        MemoryRelay::Port& port = _relay.AddGuest("player");
        _ports.push_back(&port);
        Game().SetTransport(&port);
        ASSERT_TRUE(Game().StartClient());
        for (int frame = 0; frame < 60 && !Game().IsConnectedClient(); ++frame)
            Advance(Clock::kFrame);
        ASSERT_TRUE(Game().IsConnectedClient());
    }

    void LoseConnection() { _relay.Cut(*_ports.back()); }

    /// As if the player were at the table: any scene but the menu.
    static void LeaveMenu() { SceneManager::Instance().SetActiveScene(SceneNames::PersistentUI); }

    std::vector<QString> toasts;
    int forcedReturns = 0;

private:
    // The game goes first, since its manager may still hold a port of the relay.
    MemoryRelay _relay;
    std::vector<MemoryRelay::Port*> _ports;
    net::NetworkManager _host;
    brimlet::Game _game;
    QObject _listener;
    int _forcedReturns = 0;
};

TEST_F(SessionEnd, ALostConnectionAtTheTableWarnsOnceAndReturnsToTheMenuOnce)
{
    Join();
    LeaveMenu();
    LoseConnection();
    QCoreApplication::processEvents();
    ASSERT_FALSE(Game().IsListening());
    ASSERT_NE(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
    emit Game().ClientStopped(false); // a second stop before the menu has loaded
    Advance(1s);

    EXPECT_EQ(toasts, std::vector{Text(GameStrings::ToastConnectionLost)});
    EXPECT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
    EXPECT_EQ(forcedReturns, 0);
}

TEST_F(SessionEnd, AKickIsNamedAndAPlannedStopIsNot)
{
    Join();
    LeaveMenu();
    NetworkDisconnectHandler::MarkKicked();
    LoseConnection();
    Advance(1s);
    EXPECT_EQ(toasts, std::vector{Text(GameStrings::ToastKicked)});
    EXPECT_EQ(ToastManager::Instance()->property("type").value<ToastManager::ToastType>(),
              ToastManager::ToastType::Error);

    Join();
    LeaveMenu();
    NetworkDisconnectHandler::MarkIntentional();
    NetworkManagerSingleton::Reset();
    Advance(1s);
    EXPECT_EQ(toasts.size(), 1U);
    EXPECT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu) << "a planned stop still returns";
}

TEST_F(SessionEnd, AStopInTheMenuRaisesTheForcedReturnAndTheNextSessionIsWatchedAgain)
{
    Join();
    LoseConnection();
    Advance(0.5s);
    EXPECT_EQ(forcedReturns, 1);
    EXPECT_EQ(toasts.size(), 1U);

    // Still in the menu, never left: a new session must not be ignored.
    Join();
    LoseConnection();
    Advance(0.5s);
    EXPECT_EQ(forcedReturns, 2);
    EXPECT_EQ(toasts.size(), 2U);
}

TEST_F(SessionEnd, MarksThatNoStopUsedDoNotSilenceTheNextSession)
{
    NetworkDisconnectHandler::MarkIntentional();
    NetworkDisconnectHandler::MarkKicked();
    Join();
    LoseConnection();
    Advance(0.5s);
    EXPECT_EQ(toasts, std::vector{Text(GameStrings::ToastConnectionLost)});
}

TEST_F(SessionEnd, WhileTheLobbyWatchesItTakesTheStopsOfBothRolesButNeverAKick)
{
    int lost = 0;
    NetworkDisconnectHandler::SetLobbyWatch([] { return true; }, [&lost] { ++lost; });

    // A host that the lobby is still setting up, whose relay gives up on it.
    NetworkManagerSingleton::Instance()->UseLocalTransport();
    ASSERT_TRUE(Game().StartHost());
    Game().Shutdown();
    Advance(0.5s);
    EXPECT_GE(lost, 1);
    EXPECT_EQ(toasts, std::vector<QString>{});
    EXPECT_EQ(forcedReturns, 0);

    // A guest whose link drops, and one that is kicked.
    lost = 0;
    Join();
    LoseConnection();
    Advance(0.5s);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(toasts, std::vector<QString>{});
    Join();
    NetworkDisconnectHandler::MarkKicked();
    LoseConnection();
    Advance(0.5s);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(toasts, std::vector{Text(GameStrings::ToastKicked)});
    EXPECT_EQ(forcedReturns, 1);
    NetworkDisconnectHandler::SetLobbyWatch({}, {});
}

TEST_F(SessionEnd, AHostThatEndsItsGameHearsItOnceAndResetWithoutASessionIsSilent)
{
    const LogRecorder log;
    NetworkManagerSingleton::Reset();
    EXPECT_TRUE(log.Lines().empty());

    NetworkManagerSingleton::Instance()->UseLocalTransport();
    ASSERT_TRUE(Game().StartHost());
    LeaveMenu();
    Game().Shutdown();
    Advance(1s);
    EXPECT_EQ(toasts, std::vector{Text(GameStrings::ToastHostEndedGame)});
    EXPECT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
}

} // namespace
} // namespace brimlet
