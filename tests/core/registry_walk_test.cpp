// Every kind the game registers can be placed in an empty room, stepped and drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite/sprite.h"
#include "game/game_setup.h"
#include "support/test_game.h"

namespace {

// Words of the debug lines that tell of a fault (a refused room change, an unknown kind,
// a file that could not be written), as opposed to the start-up's ordinary reports.
bool reports_error(const std::string& line) {
    for (const char* word :
         {"refused", "failed", "unknown", "cannot", "not a ", "don't match", "damaged", "error"})
        if (line.find(word) != std::string::npos) return true;
    return false;
}

std::vector<std::string> placeable_kinds() {
    test::TestGame g{test::TestGame::Real{}};
    std::vector<std::string> names;
    for (const auto& kind : g->registry().kinds())
        if (kind->placeable()) names.push_back(kind->name);
    return names;
}

TEST(RegistryWalk, EveryGameKindCreatesStepsAndDrawsInAnEmptyRoom) {
    const std::vector<std::string> names = placeable_kinds();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A game of its own per kind: what one kind leaves behind (a room change, a
        // lowered hp, a paused game) must not hide or cause another's fault.
        test::TestGame g{test::TestGame::Real{}};
        g.empty_room();
        eng::Instance* made = nullptr;
        // A sprite a kind sets that the bank lacks throws, naming the sprite.
        EXPECT_NO_THROW({
            made = g->create(name, 64, 64);
            g.step(60);  // a second of play: early alarms fire, short sheets end
        });
        ASSERT_NE(made, nullptr);
        for (const std::string& line : g->debug_lines()) EXPECT_FALSE(reports_error(line)) << line;
        for (eng::Instance* i : g->all()) {
            for (const eng::Sprite* s : {i->sprite, i->mask}) {
                if (!s) continue;
                EXPECT_EQ(g->sprites().find(s->name), s)
                    << i->kind_name() << " shows a sprite the bank does not hold: " << s->name;
            }
        }
    }
}

TEST(RoomOrder, IndicesMatchTheSaveStore) {
    const auto& order = game::room_order();
    ASSERT_EQ(order.size(), 53u);
    EXPECT_EQ(order[3], "cover");
    EXPECT_EQ(order[4], "");
    EXPECT_EQ(order[5], "Level_0");
    EXPECT_EQ(order[6], "Level_01");
    EXPECT_EQ(order[51], "Level_46");
}

}  // namespace
