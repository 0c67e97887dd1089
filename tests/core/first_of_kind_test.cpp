// The earliest created live active member of a kind, asked for many times a frame.
#include <gtest/gtest.h>

#include "engine/core/game.h"
#include "support/test_game.h"

namespace {

class target : public eng::Instance {};
class target_child : public target {};
class other : public eng::Instance {};

/** Asks for the first target before and after making one in its own step. */
class maker : public eng::Instance {
public:
    eng::Instance* before = nullptr;
    eng::Instance* after = nullptr;
    eng::Instance* made = nullptr;
    void on_step() override {
        before = game().first<target>();
        made = game().create<target>(0, 0);
        after = game().first<target>();
    }
};

void register_kinds(eng::Registry& r) {
    r.add<target>("target");
    r.add<target_child, target>("target_child");
    r.add<other>("other");
    r.add<maker>("maker");
}

TEST(FirstOfKind, FollowsEveryCreationDestructionAndActivation) {
    test::TestGame g(register_kinds);
    g.empty_room();
    EXPECT_EQ(g->first<target>(), nullptr);
    g->create<other>(0, 0);
    EXPECT_EQ(g->first<target>(), nullptr);
    auto* b = g->create<target_child>(0, 0);
    EXPECT_EQ(g->first<target>(), b);
    EXPECT_EQ(g->first<target_child>(), b);
    auto* c = g->create<target>(0, 0);
    EXPECT_EQ(g->first<target>(), b);

    g->deactivate(*b);
    EXPECT_EQ(g->first<target>(), c);
    EXPECT_EQ(g->first<target_child>(), nullptr);
    g->activate(*b);
    EXPECT_EQ(g->first<target>(), b);
    g->deactivate_kind(g->registry().of<target>());
    EXPECT_EQ(g->first<target>(), nullptr);
    g->activate_all();
    EXPECT_EQ(g->first<target>(), b);

    b->destroy();  // gone at once, before the frame frees it
    EXPECT_EQ(g->first<target>(), c);
    g.step();
    EXPECT_EQ(g->first<target>(), c);

    // Within an event: what it makes counts at once.
    c->destroy();
    auto* m = g->create<maker>(0, 0);
    g.step();
    EXPECT_EQ(m->before, nullptr);
    EXPECT_EQ(m->after, m->made);

    // A new room keeps nothing of the old one's answers.
    g.empty_room();
    EXPECT_EQ(g->first<target>(), nullptr);
    EXPECT_EQ(g->first<maker>(), nullptr);
}

// The answer is kept across newcomers (they come later) and removals of others; only an
// activation or a new room can put another before it.
TEST(FirstOfKind, KeptAnswersAndTheInactiveOnes) {
    test::TestGame g(register_kinds);
    g.empty_room();
    const eng::KindInfo& k = g->registry().of<target>();
    auto* a = g->create<target>(0, 0);
    auto* b = g->create<target>(0, 0);
    g->deactivate(*a);
    EXPECT_EQ(g->first(k), b);
    EXPECT_EQ(g->first(k, true), a);
    auto* d = g->create<target>(0, 0);
    g->create<other>(0, 0)->destroy();
    EXPECT_EQ(g->first(k), b);
    EXPECT_EQ(g->first(k, true), a);
    g->deactivate(*b);
    EXPECT_EQ(g->first(k), d);
    g->activate(*a);
    EXPECT_EQ(g->first(k), a);
    a->destroy();
    EXPECT_EQ(g->first(k), d);
    EXPECT_EQ(g->first(k, true), b);
    g.step();

    // a new room's first instance may take an old one's slot
    g.empty_room();
    auto* fresh = g->create<target>(0, 0);
    EXPECT_EQ(g->first(k), fresh);
    EXPECT_EQ(g->first(k, true), fresh);
}

}  // namespace
