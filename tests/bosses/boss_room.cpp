/*
 * Turns an arena drawn as text into room JSON, loads it into a real test game and offers the
 * helpers the boss tests act and look through. The constructor builds and loads the room; after
 * that, tests queue keys, move or spawn things, step the game and count what was drawn or played.
 * The lookups by type return null when the room holds no such thing.
 */
#include "bosses/boss_room.h"

#include <stdexcept>

#include "game/globals.h"
#include "game/player/physics_tuning.h"
#include "support/ascii_room.h"

namespace boss_test {

namespace {

// Walks the grid once, writing a tile number for each cell and an object for each letter. The
// width comes from the first row, so there must be one and all rows must be equally long.
std::string room_json(const Arena& a) {
    std::string csv, objects, wheel_at, gate_id = "0";
    int id = 1;
    auto object = [&](const std::string& kind, int x, int y, const std::string& props) {
        if (!objects.empty()) objects += ",";
        objects += R"({"id":)" + std::to_string(id) + R"(,"type":")" + kind + R"(","x":)" +
                   std::to_string(x) + R"(,"y":)" + std::to_string(y) + props + "}";
        // Hands out the id just written and then moves on; the gate's id is kept this way for the
        // wheel to refer to.
        return id++;
    };
    for (size_t r = 0; r < a.rows.size(); ++r)
        for (size_t c = 0; c < a.rows[r].size(); ++c) {
            const char ch = a.rows[r][c];
            if (!csv.empty()) csv += ",";
            csv += ch == '#' ? "1" : "0";
            const int x = static_cast<int>(c) * 16, y = static_cast<int>(r) * 16;
            // Bottom middle of the cell: a P in column 2, row 3 gives x 40 and y 64.
            if (ch == 'P') object("char", x + 8, y + 16, "");
            if (ch == 'G') gate_id = std::to_string(object("trap_door", x, y, ""));
            if (ch == '~') object("watter", x, y, "");
            if (ch == 'W')
                wheel_at = R"(,"x":)" + std::to_string(x + 8) + R"(,"y":)" + std::to_string(y + 16);
        }
    // The wheel comes last so that it can name the gate.
    if (!wheel_at.empty()) {
        if (!objects.empty()) objects += ",";
        // Without a G the gate id is still 0, so the wheel then names no exit either way.
        std::string gate = a.names_gate ? gate_id : "0";
        objects += R"({"id":)" + std::to_string(id++) + R"(,"type":"boss_wheal_idle")" + wheel_at +
                   R"(,"properties":[{"name":"exit_gate","type":"object","value":)" + gate + "}]}";
    }
    return test::ground_room_json(static_cast<int>(a.rows[0].size()),
                                  static_cast<int>(a.rows.size()), csv, objects);
}

}  // namespace

World::World(const Arena& arena)
    : tg_(test::TestGame::Real{eng::System::windows, 1920, 1080, "", {}, arena.draws}) {
    tg_.load_room(room_json(arena));
    game().physics().set_gravity(player_tuning::gravity);
    global.sfx = 1;
    global.c_gamepause = 0;
}

// Queues only the key down. No key up follows, so the key counts as held over the steps that come
// after.
void World::hold(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_down, code});
}

std::vector<eng::Instance*> World::all(const std::string& kind) {
    return test::instances_named(game(), kind);
}

eng::Instance* World::spawn(const std::string& kind, double x, double y, double facing) {
    eng::Instance* i = game().create(kind, x, y);
    i->image_xscale = facing;
    return i;
}

boss_wheal_idle* World::wheel() {
    auto v = game().all<boss_wheal_idle>();
    return v.empty() ? nullptr : v.front();
}

char_* World::player() {
    // Frozen::include lets the lookup find the soldier even while he is frozen.
    return game::find_player(game(), game::Frozen::include);
}

game::trap_door* World::gate() {
    auto v = game().all<game::trap_door>();
    return v.empty() ? nullptr : v.front();
}

void World::arrive() {
    tg_.arrive();
}

void World::put_player(double x, double y) {
    test::put_at(*player(), x, y);
}

// Sets by hand the state of a triggered wheel, then steps once with the alarm at 1. The arena must
// hold a W, since the wheel is used without a null check.
void World::wake_wheel() {
    boss_wheal_idle* w = wheel();
    w->triggered = 1;
    global.c_boss_hp = 1;
    w->set_sprite("spr_wheal_spine");
    w->alarm[boss_wheal_idle::wake] = 1;
    step();
}

int World::drawn(const std::string& name, bool white) {
    int n = 0;
    // The closing colon makes the name match whole: spr_a does not count spr_ab. With white false,
    // sprites of either kind are counted.
    for (const plat::NullRenderer::Call& c : renderer().calls())
        if (c.what.rfind("sprite:" + name + ":", 0) == 0 && (!white || c.white)) ++n;
    return n;
}

int World::plays(const std::string& sound, int priority) {
    int n = 0;
    for (const eng::SoundCall& c : game().audio().calls())
        if (c.name == sound && c.priority == priority) ++n;
    return n;
}

const eng::Sprite* sheet(eng::Game& g, const std::string& name) {
    return g.sprites().find(name);
}

}  // namespace boss_test
