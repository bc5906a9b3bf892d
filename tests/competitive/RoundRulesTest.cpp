/*
 * Pins down three rules of a round with direct calls, without a scene or a clock: what an answer's
 * speed is worth, whether two picks match a card, and how cards are dealt. Scoring and matching
 * are free functions given everything they need. Dealing keeps state in the bag between draws and
 * takes its pool and random source from the caller at each draw.
 */
#include "competitive/rounds/RoundRules.h"

#include "platform/engine/Random.h"
#include "study/cards/CardTransaction.h"
#include "study/cards/RandomCard.h"

#include <gmock/gmock.h>

#include <set>

namespace brimlet {
namespace {

// Points fall by (100 - 10) / 15 = 6 a second, so 3.75 s gives 77.5 and 11.25 s gives 32.5; the
// ties go to 78 and 32. Times outside the round count as its nearest end.
TEST(RoundRules, ACorrectAnswerLosesPointsEvenlyOverTheRoundAndRoundsTiesToEven)
{
    struct Case {
        float elapsed;
        int points;
    };
    // The default round: 15 seconds, 100 points at once, 10 at the time-out.
    for (const Case& each : {Case{0, 100}, Case{3.75F, 78}, Case{7.5F, 55}, Case{11.25F, 32}, Case{15, 10},
                             Case{40, 10}, Case{-1, 100}, Case{1.3F, 92}})
        EXPECT_EQ(PointsFor(each.elapsed, 15, 100, 10), each.points) << each.elapsed << " s";
    EXPECT_EQ(PointsFor(0, 0, 100, 10), 10) << "a round without time";
}

TEST(RoundRules, TheAnswerNamesTheFirstTwoLinesInEitherOrder)
{
    const std::vector<CardTransaction> sale{{AccountCategory::Cash, "Cash", AccountGroup::Assets, true},
                                            {AccountCategory::Sales, "Sales", AccountGroup::Revenue, true},
                                            {AccountCategory::Cash, "Cash", AccountGroup::Expenses, false}};
    const GroupPick assetsUp{AccountGroup::Assets, true};
    const GroupPick revenueUp{AccountGroup::Revenue, true};
    const GroupPick revenueDown{AccountGroup::Revenue, false};
    EXPECT_TRUE(IsCorrectAnswer(sale, assetsUp, revenueUp));
    EXPECT_TRUE(IsCorrectAnswer(sale, revenueUp, assetsUp));
    EXPECT_FALSE(IsCorrectAnswer(sale, assetsUp, revenueDown)) << "the wrong direction";
    EXPECT_FALSE(IsCorrectAnswer(sale, assetsUp, assetsUp));
    EXPECT_FALSE(IsCorrectAnswer(sale, assetsUp, {AccountGroup::Expenses, false})) << "the third line is not asked";
    EXPECT_FALSE(IsCorrectAnswer(std::span(sale).first(1), assetsUp, revenueUp)) << "a card of one line";
}

TEST(RoundRules, TheBagDealsEveryCardOnceBeforeItShufflesThemAgain)
{
    std::vector<RandomCard> cards(5);
    std::vector<const RandomCard*> pool;
    pool.reserve(cards.size() + 1);
    for (const RandomCard& card : cards)
        pool.push_back(&card);
    // The null entry must not be dealt or counted: the bag is empty after five draws, not six.
    pool.push_back(nullptr);

    Random random(7);
    CardBag bag;
    for (int round = 0; round < 3; ++round) {
        std::set<const RandomCard*> dealt;
        for (std::size_t i = 0; i < cards.size(); ++i)
            dealt.insert(bag.Draw(pool, random));
        EXPECT_EQ(dealt.size(), cards.size()) << "round " << round;
        EXPECT_FALSE(dealt.contains(nullptr));
        EXPECT_EQ(bag.Size(), 0U);
    }
    EXPECT_EQ(CardBag().Draw({}, random), nullptr);
}

} // namespace
} // namespace brimlet
