// Numbers from files, saves and fields that no int holds: the one conversion and
// the places that lean on it.
#include "engine/core/checked_cast.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "support/test_game.h"

namespace {

using eng::checked_cast;

// The fraction is dropped toward zero, and a value outside the target's range, or NaN, gives the
// second argument. No value that fits is expected to give -7, so the fallback can be told apart.
TEST(CheckedCast, KeepsWhatFitsAndFallsBackForTheRest) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const struct {
        double v;
        int want;
    } to_int[] = {
        {0, 0},
        {-0.0, 0},
        {41.9, 41},
        {-41.9, -41},
        {2147483647, INT_MAX},
        {-2147483648.0, INT_MIN},
        {2147483648.0, -7},
        {-2147483649.0, -7},
        {1e10, -7},
        {-1e300, -7},
        {inf, -7},
        {-inf, -7},
        {nan, -7},
    };
    for (const auto& c : to_int) EXPECT_EQ(checked_cast<int>(c.v, -7), c.want) << c.v;

    // These need a 64-bit long, whose largest value is about 9.22e18: 9.2e18 fits and 9.3e18 does
    // not.
    EXPECT_EQ(checked_cast<long>(9.2e18, -1), 9200000000000000000L);
    EXPECT_EQ(checked_cast<long>(9.3e18, -1), -1);
    EXPECT_EQ(checked_cast<long>(nan, -1), -1);
    EXPECT_EQ(checked_cast<int>(LONG_MAX, 5), 5);
    EXPECT_EQ(checked_cast<int>(-3000000000L, 5), 5);
    EXPECT_EQ(checked_cast<int>(-30L, 5), -30);
    // A change of sign counts as not fitting: a plain cast would turn ULONG_MAX into -1 and, on
    // the next line, -1 into the largest unsigned.
    EXPECT_EQ(checked_cast<long>(ULONG_MAX, 5), 5);
    EXPECT_EQ(checked_cast<unsigned>(-1, 5u), 5u);
}

/** A kind with one field of each number type, with its own defaults. */
class holder : public eng::Instance {
public:
    // Room properties are matched by the names given here; one whose number does not fit leaves
    // the member at its initial value.
    void fields(eng::FieldVisitor& v) override { v("count", count)("speed", speed); }
    int count = 5;
    double speed = 1.5;
};

void register_holder(eng::Registry& r) {
    r.add<holder>("holder");
}

TEST(CheckedCast, RoomNumbersNoIntHoldsLeaveTheKindsDefault) {
    // 1099511627776 is 2 to the 40th, so its low 32 bits are 0: a plain narrowing would give 0
    // instead of the default 5.
    const struct {
        const char* type;
        const char* value;
        int count;
    } cases[] = {
        {"int", "42", 42},
        {"float", "7.0", 7},
        {"int", "-2147483648", INT_MIN},
        {"float", "1e300", 5},
        {"float", "-1e300", 5},
        {"int", "1099511627776", 5},
        {"int", "-3000000000", 5},
        {"int", "9223372036854775807", 5},
    };
    for (const auto& c : cases) {
        test::TestGame tg(register_holder);
        // Each room also carries a depth of 1e300, which must leave the inherited depth at 0.
        tg.load_room(test::tiny_room_json(
            64, 64,
            std::string(R"([{"id":1,"type":"holder","x":8,"y":8,"properties":[)") +
                R"({"name":"count","type":")" + c.type + R"(","value":)" + c.value + "}," +
                R"({"name":"depth","type":"float","value":1e300}]}])"));
        holder* h = tg->first<holder>();
        ASSERT_NE(h, nullptr) << c.value;
        EXPECT_EQ(h->count, c.count) << c.type << " " << c.value;
        EXPECT_EQ(h->depth, 0) << c.value;
    }
}

TEST(CheckedCast, AnyImageIndexShowsAFrameOfTheSprite) {
    test::TestGame tg(register_holder);
    eng::Sprite s;
    s.name = "spr_three";
    s.width = s.height = 4;
    s.frames.resize(3, eng::Pixels{4, 4, std::vector<uint32_t>(16, 0xffffffff)});
    tg->sprites().add(s);
    tg.empty_room();
    holder* h = tg->create<holder>(0, 0);
    h->sprite = tg->sprites().find("spr_three");
    const double inf = std::numeric_limits<double>::infinity();
    // With three frames the index is floored, then wrapped: 4 gives 1, and -0.5 floors to -1 and
    // gives 2. 1099511627778 is a multiple of 3 and gives 0, while its low 32 bits alone would
    // give 2. Infinite and NaN indexes show frame 0.
    const struct {
        double index;
        int frame;
    } cases[] = {
        {0, 0},
        {2.9, 2},
        {4, 1},
        {-1, 2},
        {-0.5, 2},
        {1e300, 0},
        {-1e300, 0},
        {1099511627778.0, 0},
        {inf, 0},
        {-inf, 0},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        h->image_index = c.index;
        EXPECT_EQ(h->frame(), c.frame) << c.index;
    }
}

}  // namespace
