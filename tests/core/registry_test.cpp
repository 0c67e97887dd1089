// Kinds that differ only in numbers are rows of one class and stay one family for queries.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/game.h"
#include "engine/room/room.h"
#include "support/shape_sprite.h"
#include "support/test_game.h"

namespace {

// A box that knows its size from its row.
class crate : public eng::Instance {
public:
    // The numbers one row carries. They belong to the kind, not to the instance, and are read back
    // by this exact type.
    struct Params {
        int size = 0;
    };
    // Puts the size into the sprite name, so rows of different size get different sprites: crate8
    // and crate32.
    void on_create() override {
        sprite = test::shape_sprite(game(), "crate" + std::to_string(size()),
                                    {.width = size(), .height = size()});
    }
    int size() const { return kind().variant<Params>().size; }
};
// An ordinary kind of the family.
class crate_lid final : public crate {
    // Must stay empty: the lid is registered without a row of numbers, and the inherited version
    // would ask for one through size().
    void on_create() override {}
};
class probe final : public eng::Instance {};
// A family that is a kind of its own as well.
class pipe final : public eng::Instance {
public:
    struct Params {
        double flow = 0;
    };
};

// Covers the ways to register: a plain kind, a family with rows only, a plain kind under a family,
// and a family that has numbers itself.
void register_kinds(eng::Registry& r) {
    r.add<probe>("probe");
    // No numbers stand between the name and the rows, which makes crate a family that cannot be
    // placed.
    r.add_variants<crate>("crate", {{"crate_small", {8}}, {"crate_big", {32}}});
    // The second type names the parent, and it is what lets the lid count as a crate.
    r.add<crate_lid, crate>("crate_lid");
    r.add_variants<pipe>("pipe", {2.5}, {{"pipe_wide", {7}}});
}

TEST(Variants, ARowIsAKindOfItsFamilyWithItsOwnNumbers) {
    eng::Registry r;
    register_kinds(r);
    const eng::KindInfo& family = r.of<crate>();
    EXPECT_EQ(family.name, "crate");
    EXPECT_FALSE(family.placeable());
    for (auto [name, size] : {std::pair{"crate_small", 8}, {"crate_big", 32}}) {
        SCOPED_TRACE(name);
        const eng::KindInfo* row = r.find(name);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->placeable());
        EXPECT_TRUE(row->is_a(family));
        EXPECT_EQ(row->variant<crate::Params>().size, size);
        // A row asked for with another class's Params throws instead of handing back misread
        // numbers.
        EXPECT_THROW(row->variant<pipe::Params>(), std::logic_error);
    }
    EXPECT_TRUE(r.find("crate_lid")->is_a(family));
    // Rows of one family are siblings: neither is a kind of the other.
    EXPECT_FALSE(r.find("crate_small")->is_a(*r.find("crate_big")));
    EXPECT_FALSE(r.find("probe")->is_a(family));
    // A family named as a kind of its own is placed with its own numbers.
    EXPECT_TRUE(r.of<pipe>().placeable());
    EXPECT_EQ(r.of<pipe>().variant<pipe::Params>().flow, 2.5);
    EXPECT_EQ(r.find("pipe_wide")->variant<pipe::Params>().flow, 7);
}

TEST(Variants, TypedQueriesSeeEveryRow) {
    test::TestGame g(register_kinds);
    g.empty_room();
    eng::Instance* small = g->create("crate_small", 10, 10);
    eng::Instance* big = g->create("crate_big", 100, 10);
    eng::Instance* lid = g->create("crate_lid", 200, 10);
    auto* p = g->create<probe>(0, 0);
    p->sprite = test::shape_sprite(g.game(), "probe", {.width = 4, .height = 4});
    ASSERT_TRUE(small && big && lid);

    // Two rows and the lid make three. The probe is outside the family, and the list keeps the
    // order of creation.
    EXPECT_EQ(g->count<crate>(), 3);
    auto all = g->all<crate>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], small);
    EXPECT_EQ(all[1], big);
    EXPECT_EQ(all[2], lid);
    EXPECT_EQ(g->first<crate>(), small);
    EXPECT_EQ(g->get<crate>(big->handle()), big);
    EXPECT_TRUE(big->is<crate>());
    // Asking by a row's kind instead of the class narrows the count to that row.
    EXPECT_EQ(g->count(*g->registry().find("crate_big")), 1);
    // Each instance carries its own row.
    EXPECT_EQ(g->all<crate>()[1]->size(), 32);
    EXPECT_EQ(big->sprite->width, 32);
    // The small crate reaches 8 pixels from 10, 10 and the big one 32 from 100, 10, so 12, 12
    // meets the first, 120, 30 the second and 60, 60 neither.
    EXPECT_EQ(p->place_meeting<crate>(12, 12), small);
    EXPECT_EQ(p->place_meeting<crate>(120, 30), big);
    EXPECT_EQ(p->place_meeting<crate>(60, 60), nullptr);
}

TEST(Variants, AFamilyOnlyIsNeverMade) {
    test::TestGame g(register_kinds);
    g.empty_room();
    // Creation by name refuses softly, with null and a debug line, while creation by class throws.
    // A room file that places the family fails to load, and its error gives the object's id.
    EXPECT_EQ(g->create("crate", 0, 0), nullptr);
    EXPECT_EQ(g->debug_lines().back(), "create refused: crate is a family only");
    EXPECT_THROW(g->create<crate>(0, 0), std::logic_error);
    EXPECT_NE(g->create<pipe>(0, 0), nullptr);
    try {
        g.load_room(test::tiny_room_json(64, 64, R"([{"id":3,"type":"crate","x":0,"y":0}])"));
        FAIL() << "a room placed a family";
    } catch (const eng::RoomError& e) {
        EXPECT_NE(std::string(e.what()).find("object 3: crate is a family only"), std::string::npos)
            << e.what();
    }
}

TEST(Variants, ANameOrAClassTakenTwiceIsRefused) {
    struct Case {
        const char* what;
        void (*add)(eng::Registry&);
    };
    const Case cases[] = {
        {"row named as an ordinary kind",
         [](eng::Registry& r) {
             r.add_variants<crate>("crate", {{"probe", {1}}});
         }},
        {"row named twice",
         [](eng::Registry& r) {
             r.add_variants<crate>("crate", {{"c", {1}}, {"c", {2}}});
         }},
        {"family named as an ordinary kind",
         [](eng::Registry& r) {
             r.add_variants<crate>("probe", {{"c", {1}}});
         }},
        {"row named as its family",
         [](eng::Registry& r) {
             r.add_variants<crate>("crate", {{"crate", {1}}});
         }},
        {"class of an ordinary kind as a family",
         [](eng::Registry& r) { r.add_variants<probe, eng::Instance, crate::Params>("p", {}); }},
        {"class of a family as an ordinary kind", [](eng::Registry& r) {
             // This first registration is valid; the clash comes from the add after it.
             r.add_variants<crate>("crate", {{"c", {1}}});
             r.add<crate>("crate_again");
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Registry r;
        // Three of the cases clash with this probe, by name or by class. The others bring their
        // own clash, and a new registry per case keeps them apart.
        r.add<probe>("probe");
        EXPECT_THROW(c.add(r), std::logic_error);
    }
}

}  // namespace
