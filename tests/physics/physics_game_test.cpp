/*
 * Checks the tie between a game instance and its physics body: the body leads, the instance copies
 * its position after each step, and destroying either one undoes the tie.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace {

class physics_crate : public eng::Instance {
public:
    // Relies on x and y being set before creation runs, since the body starts from them.
    void on_create() override {
        eng::BodyDef d;
        d.x = x;
        d.y = y;
        d.shapes.push_back(eng::ShapeDef{});
        body = game().physics().create_body(this, d);
    }
};

void register_kinds(eng::Registry& r) {
    r.add<physics_crate>("physics_crate");
}

TEST(PhysicsInGame, InstanceFollowsItsBodyAndLetsGoOfIt) {
    test::TestGame t(register_kinds);
    t.empty_room();
    t->physics().set_gravity(0.5);
    auto* held = t->create<physics_crate>(100, 50);
    auto* dropped = t->create<physics_crate>(200, 50);
    auto* gone = t->create<physics_crate>(300, 50);
    ASSERT_EQ(held->body->owner(), held);
    const eng::JointId on_gone = t->physics().add_friction_joint(gone->body, nullptr, 1, 0);

    t.step(10);
    EXPECT_GT(held->y, 60);
    EXPECT_DOUBLE_EQ(held->y, held->body->y());
    EXPECT_DOUBLE_EQ(held->x, 100);

    // The body goes first here, and the instance's pointer must be cleared with it.
    t->physics().destroy_body(dropped->body);
    EXPECT_EQ(dropped->body, nullptr);
    // Here the instance goes first and takes its body and that body's joint along, so only held's
    // body is left to count.
    gone->destroy();
    EXPECT_FALSE(t->physics().joint_exists(on_gone));
    EXPECT_EQ(t->physics().body_count(), 1u);

    const double dropped_y = dropped->y;
    t.step(5);
    EXPECT_DOUBLE_EQ(dropped->y, dropped_y);  // nothing moves it any more
    EXPECT_DOUBLE_EQ(held->y, held->body->y());
}

}  // namespace
