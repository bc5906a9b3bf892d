/*
 * Puts amounts on five sockets that share one budget and checks which are cut when a socket, an
 * address or the whole goes over its limit. The tests drive the accounts through Hold and Release,
 * then compare the cut flags with the sum the budget still counts. What a cut socket held leaves
 * that sum at once.
 */
#include "server/net/SendBudget.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace brimlet::server {
namespace {

// Three sockets at one address, and one at each of two others.
class SendBudgetTest : public testing::Test {
protected:
    // The callback captures this, so a Socket must stay where it was built. The unique_ptr sees to
    // that and lets a test close one early.
    struct Socket {
        Socket(SendBudget& budget, const std::string& address) : account(budget, address, [this] { isCut = true; }) {}

        bool isCut = false;
        SendBudget::Account account;
    };

    std::array<bool, 5> Cut() const { return {a1->isCut, a2->isCut, a3->isCut, b->isCut, c->isCut}; }

    SendBudget budget{{.perSocket = 100, .perAddress = 250, .total = 400}};
    std::unique_ptr<Socket> a1 = std::make_unique<Socket>(budget, "A");
    std::unique_ptr<Socket> a2 = std::make_unique<Socket>(budget, "A");
    std::unique_ptr<Socket> a3 = std::make_unique<Socket>(budget, "A");
    std::unique_ptr<Socket> b = std::make_unique<Socket>(budget, "B");
    std::unique_ptr<Socket> c = std::make_unique<Socket>(budget, "C");
};

TEST_F(SendBudgetTest, ASocketOverItsOwnLimitIsCutAlone)
{
    a1->account.Hold(60);
    a2->account.Hold(60);
    a2->account.Hold(41);
    EXPECT_EQ(Cut(), (std::array{false, true, false, false, false}));
    EXPECT_EQ(a2->account.Held(), 0U);
    EXPECT_EQ(budget.Held(), 60U);
}

TEST_F(SendBudgetTest, AnAddressOverItsBoundLosesItsLargestSocketWhoeverSent)
{
    b->account.Hold(99);
    a1->account.Hold(95);
    a2->account.Hold(70);
    a3->account.Hold(60);
    // Address A goes from 225 to 255, over its 250. a1 is cut for its 95, although a3 sent,
    // because a3 holds 90.
    a3->account.Hold(30);
    EXPECT_EQ(Cut(), (std::array{true, false, false, false, false}));
    EXPECT_EQ(budget.Held(), 99U + 70 + 90);
}

TEST_F(SendBudgetTest, OverTheTotalTheLargestSocketAnywhereIsCut)
{
    a1->account.Hold(95);
    a2->account.Hold(70);
    a3->account.Hold(60);
    b->account.Hold(90);
    // The sum goes from 315 to 405, over 400, while A stays within its own bound at 225.
    c->account.Hold(90);
    EXPECT_EQ(Cut(), (std::array{true, false, false, false, false}));
    EXPECT_EQ(budget.Held(), 70U + 60 + 90 + 90);
}

TEST_F(SendBudgetTest, WhatIsSentOrClosedCountsNoMore)
{
    a1->account.Hold(95);
    a1->account.Release(95);
    a2->account.Hold(90);
    a2.reset();
    a3->account.Hold(90);
    // Releasing more than is held must stop at zero, or the sum would wrap around.
    a3->account.Release(1000);
    b->account.Hold(90);
    b->account.Hold(1000);
    // The cut has already given back what b held, so this late release must not be subtracted
    // again.
    b->account.Release(90);
    EXPECT_EQ(budget.Held(), 0U);

    EXPECT_TRUE(b->isCut);

    // Reaching a limit exactly is allowed: 100 on one socket is not yet over.
    for (Socket* socket : {a1.get(), a3.get()})
        socket->account.Hold(100);
    EXPECT_FALSE(a1->isCut || a3->isCut);
    EXPECT_EQ(budget.Held(), 200U);
}

} // namespace
} // namespace brimlet::server
