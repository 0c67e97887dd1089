/*
 * Turns rows of characters into a room's JSON and runs the tank's fight in it. World loads the
 * room, and its finders for the tank's parts search anew at each call, giving null for a part that
 * is gone. A test calls arrive first and then wake, which triggers the tank and steps until it is
 * active. The later helpers step the game until the tank drives or has turned, and give up after a
 * set number of steps.
 */
#include "tank/tank_room.h"

#include <stdexcept>

#include "game/globals.h"
#include "game/player/physics_tuning.h"
#include "support/ascii_room.h"

namespace tank_test {

std::string room_json(const Arena& a) {
    std::string csv, objects, tank_at, gate_id = "0";
    int id = 1;
    // Returns the id it gave out, so that the gate's can be kept for the tank's exit_gate, which
    // stays 0 in a room without a G.
    auto object = [&](const std::string& kind, int x, int y) {
        if (!objects.empty()) objects += ",";
        objects += R"({"id":)" + std::to_string(id) + R"(,"type":")" + kind + R"(","x":)" +
                   std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
        return id++;
    };
    for (size_t r = 0; r < a.rows.size(); ++r)
        for (size_t c = 0; c < a.rows[r].size(); ++c) {
            const char ch = a.rows[r][c];
            if (!csv.empty()) csv += ",";
            csv += ch == '#' ? "1" : "0";
            const int x = static_cast<int>(c) * 16, y = static_cast<int>(r) * 16;
            // The soldier is placed by his feet, at the middle of the cell's lower edge: column 1
            // of row 0 gives (24, 16). The gate is placed by its corner.
            if (ch == 'P') object("char", x + 8, y + 16);
            if (ch == 'G') gate_id = std::to_string(object("trap_door", x, y));
            if (ch == 'T')
                tank_at = R"(,"x":)" + std::to_string(x + 8) + R"(,"y":)" + std::to_string(y + 16);
        }
    // The tank comes last so that it can name the gate.
    if (!tank_at.empty()) {
        if (!objects.empty()) objects += ",";
        std::string props = R"([{"name":"exit_gate","type":"object","value":)" + gate_id + "}";
        if (a.mirrored) props += R"(,{"name":"image_xscale","type":"float","value":-1})";
        objects += R"({"id":)" + std::to_string(id++) + R"(,"type":"boss_tank_wheleup")" + tank_at +
                   R"(,"properties":)" + props + "]}";
    }
    // The width is that of the first row, so the other rows must be just as long or the cells
    // shift.
    return test::ground_room_json(static_cast<int>(a.rows[0].size()),
                                  static_cast<int>(a.rows.size()), csv, objects);
}

World::World(const Arena& arena)
    : tg_(test::TestGame::Real{eng::System::windows, 1920, 1080, "", {}, arena.draws}) {
    tg_.load_room(room_json(arena));
    game().physics().set_gravity(player_tuning::gravity);
    global.sfx = 1;
    global.c_gamepause = 0;
}

std::vector<eng::Instance*> World::all(const std::string& kind) {
    return test::instances_named(game(), kind);
}

boss_tank_wheleup* World::tank() {
    auto v = game().all<boss_tank_wheleup>();
    return v.empty() ? nullptr : v.front();
}

boss_tank_dau* World::head_gun() {
    auto v = game().all<boss_tank_dau>();
    return v.empty() ? nullptr : v.front();
}

boss_tank_than* World::cannon() {
    auto v = game().all<boss_tank_than>();
    return v.empty() ? nullptr : v.front();
}

boss_tank_mob* World::crew() {
    auto v = game().all<boss_tank_mob>();
    return v.empty() ? nullptr : v.front();
}

char_* World::player() {
    return game::find_player(game(), game::Frozen::include);
}

void World::arrive() {
    tg_.arrive();
}

void World::put_player(double x, double y) {
    test::put_at(*player(), x, y);
}

void World::trigger() {
    boss_tank_wheleup* t = tank();
    t->triggered = 1;
    global.c_boss_hp = 1;
    // The tank is not active yet; that comes only as the game steps on and this alarm runs out.
    t->alarm[boss_tank_wheleup::wake] = boss_tank_wheleup::wake_frames;
}

void World::wake() {
    trigger();
    for (int i = 0; i < 200 && tank()->active == 0; ++i) step();
    // Throwing here keeps a test from going on with a sleeping tank.
    if (tank()->active == 0) throw std::runtime_error("the tank never woke");
}

void World::flash_frame() {
    global.boss_hit = 1;
    step();
}

bool World::start_drive() {
    for (int i = 0; i < 200; ++i) {
        // Checked before each step, so a tank already driving is not moved; the check after the
        // loop covers the last step.
        if (tank()->speed != 0) return true;
        flash_frame();
    }
    return tank()->speed != 0;
}

bool World::until_turned(int max) {
    const double facing = tank()->image_xscale;
    for (int i = 0; i < max; ++i) {
        step();
        // A new facing is not enough: the turn must also be over.
        if (tank()->image_xscale != facing && !tank()->turning()) return true;
    }
    return false;
}

int World::plays(const std::string& sound) {
    int n = 0;
    for (const eng::SoundCall& c : game().audio().calls())
        if (c.name == sound) ++n;
    return n;
}

}  // namespace tank_test
