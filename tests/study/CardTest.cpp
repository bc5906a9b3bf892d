// The two draws that a card makes: its amount and its outcome.

#include "platform/engine/Random.h"
#include "study/cards/ChoiceOutcome.h"
#include "study/cards/RandomCard.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace brimlet {
namespace {

// With n possible amounts the smallest weighs n and the largest 1. From 1000 to 3000 by 500 there
// are five, weighing 15 together, so 1000 is drawn in 5 of 15 cases.
TEST(RandomCard, DrawsSmallerAmountsMoreOften)
{
    struct Row {
        int minValue, step, maxValue;
        std::map<int, int> weights;
    };
    // A maximum between two steps is not reached: 2300 ends at 2000. A step of zero or less, or a
    // maximum not above the minimum, leaves only the minimum. The last row spans more than an int
    // can hold.
    const Row rows[] = {
        {1000, 500, 3000, {{1000, 5}, {1500, 4}, {2000, 3}, {2500, 2}, {3000, 1}}},
        {1000, 500, 2300, {{1000, 3}, {1500, 2}, {2000, 1}}},
        {1000, 500, 1200, {{1000, 1}}},
        {2000, 500, 2000, {{2000, 1}}},
        {1000, 0, 5000, {{1000, 1}}},
        {1000, -500, 5000, {{1000, 1}}},
        {5000, 500, 1000, {{5000, 1}}},
        {INT_MIN, INT_MAX, INT_MAX, {{INT_MIN, 3}, {-1, 2}, {INT_MAX - 1, 1}}},
    };
    constexpr int kDraws = 100'000;
    // The fixed seed repeats the same draws in every run, so the tolerance below cannot fail by
    // chance.
    Random random(1);
    for (const auto& [minValue, step, maxValue, weights] : rows) {
        SCOPED_TRACE(testing::Message() << minValue << " to " << maxValue << " by " << step);
        RandomCard card;
        card.minValue = minValue;
        card.step = step;
        card.maxValue = maxValue;
        std::map<int, double> shares;
        for (int draw = 0; draw < kDraws; ++draw)
            shares[card.GenerateRandomValue(random)] += 1.0 / kDraws;

        double total = 0;
        for (const auto& [amount, weight] : weights)
            total += weight;
        // Compared before the loop below, whose lookup inserts any amount that was never drawn.
        EXPECT_EQ(shares.size(), weights.size());
        for (const auto& [amount, weight] : weights)
            EXPECT_NEAR(shares[amount], weight / total, 0.005) << amount;
    }
}

TEST(RandomCard, ResolvesEachLineWithItsSignAndAnAmountOfItsOwnEvenOverTheWidestRange)
{
    RandomCard card;
    // Not INT_MIN, whose negation would not fit into an int.
    card.minValue = -INT_MAX;
    card.step = 1;
    card.maxValue = INT_MAX;
    card.transactions = {{AccountCategory::Debtors, "Debtors", AccountGroup::Assets, false},
                         {AccountCategory::Cash, "Cash", AccountGroup::Assets, true}};
    Random random(1);
    // The same seed replays the draws. Braces evaluate from left to right, so each expected line
    // gets the draw of its own turn.
    Random twin(1);
    const std::vector<ResolvedTransaction> expected = {
        {AccountCategory::Debtors, "Debtors", AccountGroup::Assets, -card.GenerateRandomValue(twin)},
        {AccountCategory::Cash, "Cash", AccountGroup::Assets, card.GenerateRandomValue(twin)}};
    EXPECT_EQ(card.GetResolvedTransactions(random), expected);
}

// Probabilities are added up until the sum reaches the roll: 0.4 passes 0.25 and stops at 0.5. A
// roll of 0.9 is never reached and falls to the last.
TEST(ChoiceOutcome, IsTheFirstToReachTheRollOrElseTheLast)
{
    struct Row {
        std::vector<float> probabilities;
        float roll;
        std::size_t picked;
    };
    const Row rows[] = {
        {{0.25F, 0.25F}, 0.25F, 0},      {{0.25F, 0.25F}, 0.4F, 1}, {{0.25F, 0.25F}, 0.9F, 1},
        {{0.25F, 0.25F, 0.5F}, 0.4F, 1}, {{1, 0.5F}, 1, 0},         {{0}, 0.5F, 0},
    };
    for (const auto& [probabilities, roll, picked] : rows) {
        std::vector<ChoiceOutcome> outcomes;
        for (const float probability : probabilities)
            outcomes.emplace_back().probability = probability;
        // Compares addresses: the result points into the given list, so it lives no longer than
        // that list.
        EXPECT_EQ(PickOutcome(outcomes, roll), &outcomes[picked])
            << testing::PrintToString(probabilities) << " at " << roll;
    }
    EXPECT_EQ(PickOutcome({}, 0.5F), nullptr);
}

} // namespace
} // namespace brimlet
