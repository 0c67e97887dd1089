/*
 * Writes the room JSON for the swing tests, with ids counting from 1 in list order, and looks up
 * the instances that come of it by kind.
 */
#include "swings/swing_room.h"

#include <gtest/gtest.h>

#include "support/ascii_room.h"
#include "support/test_game.h"

namespace swings_test {

std::string room(const std::vector<Placed>& objects) {
    std::string list;
    int id = 1;
    for (const Placed& p : objects) {
        if (!list.empty()) list += ",";
        list += R"({"id":)" + std::to_string(id++) + R"(,"type":")" + p.kind + R"(","x":)" +
                std::to_string(p.x) + R"(,"y":)" + std::to_string(p.y) + "}";
    }
    return test::tiny_room_json(480, 320, "[" + list + "]");
}

std::vector<eng::Instance*> named(eng::Game& g, const std::string& name) {
    return test::instances_named(g, name);
}

eng::Instance* only(eng::Game& g, const std::string& name) {
    auto all = named(g, name);
    EXPECT_EQ(all.size(), 1u) << name;
    // A wrong count records a failure but does not stop the test, so a caller can assert on the
    // null.
    return all.size() == 1 ? all[0] : nullptr;
}

}  // namespace swings_test
