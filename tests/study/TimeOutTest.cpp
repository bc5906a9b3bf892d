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
#include "study/cards/ChoiceCard.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/player/PlayerView.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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

/// A match of two: the host, and a guest that builds no table of its own (it reports the objects that it cannot make)
/// and only keeps the match from ending for want of players. The host's own player sits at a slow table.
class TimeOut : public testing::Test {
public:
    TimeOut()
    {
        prefs.SetInt(PlayerPrefsKeys::MP_Study_EnableStoryCards, 0);
        prefs.SetFloat(PlayerPrefsKeys::MP_Study_TurnTimeout, 20);
        host.SetTransport(&relay.Host());
        EXPECT_TRUE(host.StartHost());
        guest.SetTransport(&relay.AddGuest("guest"));
        EXPECT_TRUE(guest.StartClient());
        EXPECT_TRUE(RunUntil([this] { return guest.IsConnectedClient(); }));

        GameManager::Setup setup;
        setup.preferences = &prefs;
        setup.saveGames = false;
        setup.makePlayerObject = [this] {
            const Component::Batch wakeTogether; // as a template's object: a prefab, not one of the scene's
            auto* root = new QObject(&players);
            Component::Create<net::NetworkObject>(root)->SetPrefab("Player");
            Component::Create<Player>(root);
            return root;
        };
        match = Component::Create<GameManager>(&scene, setup);
        const std::vector<Player*> seated = match->AllPlayers();
        EXPECT_EQ(seated.size(), 2U);
        const auto found = std::ranges::find(seated, host.LocalClientId(), &Player::OwnerClientId);
        own = found == seated.end() ? nullptr : *found;
        if (own)
            own->BindUI(&table);
    }

    ~TimeOut() override
    {
        if (own)
            own->BindUI(nullptr);
        NetworkManagerSingleton::Reset();
    }

    bool RunUntil(const std::function<bool()>& condition)
    {
        for (Seconds run{}; run < Seconds(60) && !condition(); run += Clock::kFrame)
            clock.Advance(Clock::kFrame);
        return condition();
    }

    /// The session of the host, once the start-up scene has brought its holder.
    static net::NetworkManager& HostSession()
    {
        Clock::Instance().Advance(2s);
        return *NetworkManagerSingleton::Manager();
    }

    const Game game;
    Clock& clock = Clock::Instance();
    QTemporaryDir home;
    Preferences prefs{home.filePath("preferences.json")};
    MemoryRelay relay;
    net::NetworkManager& host = HostSession();
    net::NetworkManager guest;
    QObject scene;
    QObject players;
    GameManager* match = nullptr;
    Player* own = nullptr;
    SlowTable table;
};

TEST_F(TimeOut, ACardDealtToTheHostsOwnPlayerIsBookedByTheEndOfTheTurnThoughItsTableNeverTurnedItOver)
{
    ASSERT_TRUE(own);
    // The host's turn times out: its card is dealt, and the turn ends 1.5 s later with the card still face down.
    ASSERT_TRUE(RunUntil([&] { return !table.dealt.empty(); })) << "the host's turn never timed out";
    ASSERT_FALSE(table.shownLines.empty());
    ASSERT_TRUE(RunUntil([&] { return match->CurrentPlayer() != own; })) << "the host's turn never ended";

    ASSERT_EQ(table.dealt.size(), 1U);
    ASSERT_EQ(own->StatementHistory().size(), 1U) << "the dealt card was never booked";
    const TransactionStatement& booked = own->StatementHistory().front();
    ASSERT_TRUE(booked.Top);
    EXPECT_EQ(booked.Top->Category, table.shownLines.front().category);
    EXPECT_EQ(booked.Top->Value, table.shownLines.front().amount);
    EXPECT_TRUE(own->Finance()->ValidateDoubleEntry());
    // What the other tables read of this player is what its own books say.
    EXPECT_EQ(own->TotalEquityNetValue(), own->TotalEquity());
}

// A choice that its owner leaves open until the turn runs out is answered no, on the owner's own table as in what the
// others read of it: the card counts as drawn, so it is in the books.
TEST_F(TimeOut, AChoiceLeftOpenUntilTheTurnRunsOutIsAnsweredNoInTheOwnersBooks)
{
    ASSERT_TRUE(own);
    ASSERT_EQ(match->CurrentPlayer(), own);
    const auto isChoice = [](const BaseCard* card) {
        const auto* choice = dynamic_cast<const ChoiceCard*>(card);
        return choice && !choice->noOutcomes.empty() &&
               std::ranges::all_of(choice->noOutcomes,
                                   [](const ChoiceOutcome& no) { return !no.transactions.empty() && no.amount != 0; });
    };
    const auto choice = std::ranges::find_if(match->AllCards(), isChoice);
    ASSERT_NE(choice, match->AllCards().end()) << "the catalogue has no choice whose no books something";
    match->CurrentPhase = TurnPhase::CardDrawn;
    own->HandleCard(*choice);
    ASSERT_TRUE(RunUntil([&] { return !table.dealt.empty(); })) << "the choice never reached the host's table";

    ASSERT_TRUE(RunUntil([&] { return match->CurrentPlayer() != own; })) << "the host's turn never ended";
    ASSERT_EQ(own->StatementHistory().size(), 1U) << "the choice left open was booked nowhere";
    const TransactionStatement& booked = own->StatementHistory().front();
    ASSERT_TRUE(booked.Top);
    EXPECT_TRUE(std::ranges::any_of(static_cast<const ChoiceCard*>(*choice)->noOutcomes, [&](const ChoiceOutcome& no) {
        return std::ranges::any_of(no.transactions, [&](const CardTransaction& line) {
            return line.Resolve(no.amount).category == booked.Top->Category;
        });
    })) << "the choice was not answered no";
    EXPECT_TRUE(own->Finance()->ValidateDoubleEntry());
    ASSERT_TRUE(RunUntil([&] { return own->TotalEquityNetValue() == own->TotalEquity(); }))
        << "the others read " << own->TotalEquityNetValue() << " of books that hold " << own->TotalEquity();
}

} // namespace
} // namespace brimlet
