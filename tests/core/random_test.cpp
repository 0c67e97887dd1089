// One seed gives one sequence of numbers, whatever standard library the game was built with.
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

// The first draws of a fixed seed, written out: a change to the arithmetic, the engine
// or the library underneath shows here before it shows as a replay that drifts.
TEST(Random, AFixedSeedGivesTheseFirstNumbers) {
    eng::Random r(20240607);
    for (double want :
         {0.65472376929658527, 2.7529746760567706, -2.2075490884405777, -1.3250136504557815})
        EXPECT_EQ(r.random_range(-4, 4), want);
    for (long long want : {5, 3, 0, 2}) EXPECT_EQ(r.irandom(6), want);
    EXPECT_EQ(r.random(360), 262.56413725844283);
    for (long long want : {3, -3, -4}) EXPECT_EQ(r.irandom_range(-10, 10), want);
    EXPECT_EQ(r.irandom(9223372036854775807LL), 5211050919831043622LL);
}

TEST(Random, ReseedingStartsTheSequenceAgain) {
    eng::Random fresh(7), reseeded(99);
    reseeded.random(1);
    reseeded.seed(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(fresh.random_range(-2, 2), reseeded.random_range(-2, 2));
        EXPECT_EQ(fresh.irandom(i), reseeded.irandom(i));
    }
}

TEST(Random, StaysInItsRanges) {
    eng::Random r(3);
    bool low = false, high = false;
    for (int i = 0; i < 20000; ++i) {
        double u = r.random_range(-4, 4);
        EXPECT_GE(u, -4);
        EXPECT_LT(u, 4);
        long long k = r.irandom_range(2, 5);
        EXPECT_GE(k, 2);
        EXPECT_LE(k, 5);
        low |= k == 2;
        high |= k == 5;
    }
    EXPECT_TRUE(low && high) << "both ends of an integer range come up";
    EXPECT_EQ(r.irandom(0), 0);
    EXPECT_EQ(r.irandom(-3), 0);
}

}  // namespace
