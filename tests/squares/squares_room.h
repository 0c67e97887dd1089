#pragma once
// A headless game with the ground, the hazards and the hazards that move in place, and
// tiny rooms of placed objects, in the order given.
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/register.h"
#include "game/level/squares/register.h"
#include "support/test_game.h"

namespace squares_test {

struct Placed {
    std::string kind;
    double x, y;
};

inline std::string room(int w, int h, const std::vector<Placed>& objects) {
    std::string list = "[";
    int id = 1;
    for (const Placed& p : objects) {
        if (id > 1) list += ",";
        list += R"({"id":)" + std::to_string(id++) + R"(,"type":")" + p.kind + R"(","x":)" +
                std::to_string(p.x) + R"(,"y":)" + std::to_string(p.y) + "}";
    }
    return test::tiny_room_json(w, h, list + "]");
}

inline void register_kinds(eng::Registry& r) {
    game::register_level(r);
    game::register_squares(r);
}

/** Fresh globals and the built art. */
struct Game {
    Game() : tg(register_kinds, true) { global = Globals{}; }
    void load(const std::vector<Placed>& objects, int w = 320, int h = 160) {
        tg.load_room(room(w, h, objects));
    }
    eng::Game& g() { return tg.game(); }
    const eng::KindInfo& kind(const std::string& name) { return *g().registry().find(name); }
    /** Live instances of exactly this kind, in creation order. */
    std::vector<eng::Instance*> exactly(const std::string& name) {
        std::vector<eng::Instance*> out;
        for (eng::Instance* i : g().all())
            if (i->alive() && i->kind_name() == name) out.push_back(i);
        return out;
    }
    /** Frames of a sheet, as the sprite index has it. */
    int frames_of(const std::string& sprite) { return g().sprites().get(sprite).frame_count(); }
    test::TestGame tg;
};

}  // namespace squares_test
