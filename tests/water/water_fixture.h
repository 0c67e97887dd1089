#pragma once
// A small headless game with the ground, water and coin kinds, a stand-in
// player and a few probe kinds, for rooms built in a test.
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/register.h"
#include "game/level/water/register.h"
#include "game/level/water/splash.h"
#include "game/player/char_.h"
#include "support/shape_sprite.h"
#include "support/test_game.h"

namespace water_test {

/** A one-frame sprite of w x h with the given origin, boxed over the whole frame. */
inline const eng::Sprite* add_box_sprite(eng::Game& g, const std::string& name, int w, int h,
                                         double ox, double oy) {
    return test::shape_sprite(g, name, test::Shape{w, h, ox, oy});
}

/** Stands in for the soldier: the soldier's box, and nothing else. */
class player_probe final : public char_ {
public:
    void on_create() override { sprite = add_box_sprite(game(), "probe_player", 10, 21, 5, 21); }
    void on_step() override {}
    void on_end_step() override {}
    void on_alarm(int) override {}
    void on_animation_end() override {}
    void on_draw() override { draw_self(); }
    void on_draw_gui() override {}
    void on_destroy() override {}
    void fields(eng::FieldVisitor&) override {}
};

/** Anything that can fall: keeps to the water rule in its step, at its origin. */
class faller final : public eng::Instance {
public:
    void on_create() override { sprite = add_box_sprite(game(), "probe_faller", 8, 8, 4, 8); }
    void on_step() override { game::splash_if_in_water(*this); }
};

/** A floor tile 80 px tall with its origin at its top. */
class tall_floor final : public block {
public:
    void on_create() override { sprite = add_box_sprite(game(), "probe_tall", 16, 80, 0, 0); }
};

/** A floor tile 96 px tall with its origin near its bottom. */
class low_origin_floor final : public block {
public:
    void on_create() override {
        sprite = add_box_sprite(game(), "probe_low_origin", 16, 96, 0, 90);
    }
};

inline void register_kinds(eng::Registry& r) {
    game::register_level(r);
    game::register_water(r);
    r.add_stand_in<char_, player_probe>("char");
    r.add<faller>("faller");
    r.add<tall_floor, block>("tall_floor");
    r.add<low_origin_floor, block>("low_origin_floor");
}

struct Placed {
    std::string kind;
    double x, y;
    std::string props = "";  // Tiled properties array body, e.g. {"name":..}
};

inline std::string room(int w, int h, const std::vector<Placed>& objects) {
    std::string list = "[";
    int id = 1;
    for (const Placed& p : objects) {
        if (id > 1) list += ",";
        list += R"({"id":)" + std::to_string(id++) + R"(,"type":")" + p.kind + R"(","x":)" +
                std::to_string(p.x) + R"(,"y":)" + std::to_string(p.y) + R"(,"properties":[)" +
                p.props + "]}";
    }
    return test::tiny_room_json(w, h, list + "]");
}

/** A row of water tiles from x0, n tiles wide, with its line at y. */
inline void add_pool(std::vector<Placed>& objects, double x0, double y, int n) {
    for (int i = 0; i < n; ++i) objects.push_back({"watter", x0 + 16 * i, y});
}

/** Fresh globals, the built assets and the world's gravity as the soldier sets it. */
struct Game {
    Game() : tg(register_kinds, true) { global = Globals{}; }
    void load(const std::string& json) {
        tg.load_room(json);
        tg->physics().set_gravity(1.0 / 6.0);
    }
    template <class T>
    int count() {
        return tg->count<T>();
    }
    int count(const std::string& kind) { return tg->count(*tg->registry().find(kind)); }
    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& c : tg->audio().calls())
            if (c.name == name) ++n;
        return n;
    }
    test::TestGame tg;
};

}  // namespace water_test
