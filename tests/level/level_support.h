#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/level/register.h"
#include "support/test_game.h"

namespace level_test {

/** A dynamic 12 x 12 crate, to see whether bodies really stand on or stop at ground. */
class level_probe final : public eng::Instance {
public:
    void on_create() override {
        eng::BodyDef def;
        def.type = eng::BodyType::dynamic;
        def.x = x;
        def.y = y;
        def.category = game::cat::player;
        def.mask = game::cat::ground;
        eng::ShapeDef box;
        box.width = 12;
        box.height = 12;
        box.offset_x = 0;
        box.offset_y = -6;  // origin at the bottom centre, like the soldier's
        box.friction = 0;
        def.shapes.push_back(box);
        body = game().physics().create_body(this, def);
    }
};

inline void register_kinds(eng::Registry& r) {
    game::register_level(r);
    r.add<level_probe>("level_probe");
}

/** A headless game with the level kinds and the built art, rooms from the fixtures. */
struct LevelGame {
    LevelGame() : tg(register_kinds, true) { global = Globals{}; }
    eng::Game& g() { return tg.game(); }
    const eng::KindInfo& kind(const std::string& name) { return *g().registry().find(name); }
    std::vector<eng::Instance*> of(const std::string& name) { return g().all(kind(name)); }
    /** Instances whose kind is exactly name (members excluded). */
    std::vector<eng::Instance*> exactly(const std::string& name) {
        std::vector<eng::Instance*> out;
        for (eng::Instance* i : g().all())
            if (i->alive() && i->kind_name() == name) out.push_back(i);
        return out;
    }
    test::TestGame tg;
};

}  // namespace level_test
