// A seed means the same game everywhere.

#include "platform/engine/Random.h"

#include <gmock/gmock.h>

#include <climits>
#include <set>

namespace brimlet {
namespace {

TEST(Random, IsFixedByTheSeed)
{
    // The Mersenne Twister's own default seed, whose first outputs are 14514284786278117030, 4620546740167642908 and
    // 13109570281517897720.
    Random random(5489);
    EXPECT_EQ(random.Below(1000), 30U);
    EXPECT_EQ(random.Between(1, 100), 9);
    EXPECT_EQ(random.Real(0, 1 << 24), static_cast<float>(13109570281517897720U % ((1 << 24) + 1)));
}

TEST(Random, ReachesBothEndsOfARangeAndNothingBeyond)
{
    struct Case {
        int min;
        int max;
        std::set<int> values;
    };
    Random random(1);
    for (const auto& [min, max, values] : {Case{-1, 1, {-1, 0, 1}}, Case{4, 4, {4}}, Case{4, 2, {4}},
                                           Case{INT_MAX - 1, INT_MAX, {INT_MAX - 1, INT_MAX}}}) {
        std::set<int> seen;
        for (int i = 0; i < 100; ++i)
            seen.insert(random.Between(min, max));
        EXPECT_EQ(seen, values);
    }
}

} // namespace
} // namespace brimlet
