// A Study match online, in the running game, between a host and a guest through a relay in memory, with the clock
// moved by the test: what a turn that nobody plays leaves in its owner's books.

#include "app/Game.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Preferences.h"
#include "platform/net/MemoryRelay.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/BaseCard.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace brimlet {
namespace {

using net::test::MemoryRelay;

/// A table that shows the cards dealt to it and never turns one over, as a table far behind would.
struct SlowTable : PlayerView {
    void ShowCardPopup(const BaseCard& card, std::span<const ResolvedTransaction> lines) override
    {
        dealt.push_back(card.cardId());
        shownLines.assign(lines.begin(), lines.end());
    }

    std::vector<QString> dealt;
    std::vector<ResolvedTransaction> shownLines;
};

TEST(TimeOut, ACardDealtToTheHostsOwnPlayerIsBookedByTheEndOfTheTurnThoughItsTableNeverTurnedItOver)
{
    const Game game;
    Clock& clock = Clock::Instance();
    clock.Advance(2s);
    QTemporaryDir home;
    Preferences prefs(home.filePath("preferences.json"));
    prefs.SetInt(PlayerPrefsKeys::MP_Study_EnableStoryCards, 0);
    prefs.SetFloat(PlayerPrefsKeys::MP_Study_TurnTimeout, 20);
    const auto runUntil = [&clock](auto condition) {
        for (Seconds run{}; run < Seconds(60) && !condition(); run += Clock::kFrame)
            clock.Advance(Clock::kFrame);
        return condition();
    };

    // A match of two: the host, and a guest that builds no table of its own (it reports the objects that it cannot
    // make) and only keeps the match from ending for want of players.
    MemoryRelay relay;
    net::NetworkManager& host = *NetworkManagerSingleton::Manager();
    host.SetTransport(&relay.Host());
    ASSERT_TRUE(host.StartHost());
    const auto stop = qScopeGuard([] { NetworkManagerSingleton::Reset(); });
    net::NetworkManager guest;
    guest.SetTransport(&relay.AddGuest("guest"));
    ASSERT_TRUE(guest.StartClient());
    ASSERT_TRUE(runUntil([&guest] { return guest.IsConnectedClient(); }));

    QObject scene;
    QObject players;
    GameManager::Setup setup;
    setup.preferences = &prefs;
    setup.saveGames = false;
    setup.makePlayerObject = [&players] {
        const Component::Batch wakeTogether; // as a template's object: a prefab, not one of the scene's
        auto* root = new QObject(&players);
        Component::Create<net::NetworkObject>(root)->SetPrefab("Player");
        Component::Create<Player>(root);
        return root;
    };
    auto* match = Component::Create<GameManager>(&scene, setup);
    const std::vector<Player*> seated = match->AllPlayers();
    ASSERT_EQ(seated.size(), 2U);
    const auto found = std::ranges::find(seated, host.LocalClientId(), &Player::OwnerClientId);
    ASSERT_NE(found, seated.end());
    Player& own = **found;
    SlowTable table;
    own.BindUI(&table);

    // The host's turn times out: its card is dealt, and the turn ends 1.5 s later with the card still face down.
    ASSERT_TRUE(runUntil([&] { return !table.dealt.empty(); })) << "the host's turn never timed out";
    ASSERT_FALSE(table.shownLines.empty());
    ASSERT_TRUE(runUntil([&] { return match->CurrentPlayer() != &own; })) << "the host's turn never ended";

    ASSERT_EQ(table.dealt.size(), 1U);
    ASSERT_EQ(own.StatementHistory().size(), 1U) << "the dealt card was never booked";
    const TransactionStatement& booked = own.StatementHistory().front();
    ASSERT_TRUE(booked.Top);
    EXPECT_EQ(booked.Top->Category, table.shownLines.front().category);
    EXPECT_EQ(booked.Top->Value, table.shownLines.front().amount);
    EXPECT_TRUE(own.Finance()->ValidateDoubleEntry());
    // What the other tables read of this player is what its own books say.
    EXPECT_EQ(own.TotalEquityNetValue(), own.TotalEquity());
}

} // namespace
} // namespace brimlet
