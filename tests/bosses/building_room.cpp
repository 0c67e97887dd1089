/*
 * Builds a yard for the building boss from text and loads it as a named level among copies of the
 * game's own rooms, so that the step to the next level can be tested as well. The constructor
 * prepares a scratch rooms folder, writes the yard into it, settles whether the next room exists
 * and only then loads. The other methods queue keys, step, count draws and sounds, and read back
 * the save file.
 */
#include "bosses/building_room.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/services/settings.h"
#include "game/globals.h"
#include "game/player/physics_tuning.h"
#include "support/ascii_room.h"

namespace building_test {

namespace {

// One B stands for the whole building: the parts switched on in the yard are placed relative to
// the left edge and the bottom of its cell. Objects are written in the order of the calls here and
// numbered from 1 in that order.
std::string room_json(const Yard& yard) {
    std::string csv, objects;
    int id = 1;
    auto object = [&](const std::string& kind, double x, double y, const std::string& props = "") {
        if (!objects.empty()) objects += ",";
        objects += R"({"id":)" + std::to_string(id++) + R"(,"type":")" + kind + R"(","x":)" +
                   std::to_string(x) + R"(,"y":)" + std::to_string(y) + props + "}";
    };
    const Parts& p = yard.parts;
    for (size_t r = 0; r < yard.rows.size(); ++r)
        for (size_t c = 0; c < yard.rows[r].size(); ++c) {
            const char ch = yard.rows[r][c];
            if (!csv.empty()) csv += ",";
            csv += ch == '#' ? "1" : "0";
            const double x = static_cast<double>(c) * 16, y = static_cast<double>(r) * 16;
            if (ch == 'P') object("char", x + 8, y + 16);
            if (ch == 'C') object("boss_building_canon1", x + 8, y + 16);
            if (ch != 'B') continue;
            const double bx = x, by = y + 16;
            if (p.block) object("boss_building_1", bx, by);
            if (p.still_parts) {
                object("boss_building_canon11", bx + 14, by - 96);
                object("boss_building_2", bx + 96, by - 96);
            }
            if (p.gun) object("boss_building_gun", bx, by + p.gun_dy);
            if (p.ground_cannon) object("boss_building_canon12", bx + 2, by - 6);
            for (int k = 0; k < p.cannons; ++k) {
                // Changes only the order in which the cannons are written, not where they stand.
                // Three cannons come out at offsets 0, 12, 24 or, right to left, at 24, 12, 0.
                const int n = p.cannons_right_to_left ? p.cannons - 1 - k : k;
                object("boss_building_canon", bx + first_cannon_dx + 12 * n, by + cannon_dy);
            }
        }
    return test::ground_room_json(static_cast<int>(yard.rows[0].size()),
                                  static_cast<int>(yard.rows.size()), csv, objects);
}

}  // namespace

// 28 by 16 tiles, or 448 by 256 pixels. The B in column 20 puts the building's base at x 320, y
// 240, so the still parts, 96 higher, sit at y 144, level with the top of the ledge on the right.
Yard standard_yard() {
    Yard y;
    y.rows = {
        "#..........................#", "#..........................#",
        "#..........................#", "#..........................#",
        "#..........................#", "#..........................#",
        "#..........................#", "#..........................#",
        "#..........................#", "#....................#######",
        "#..........................#", "#..........................#",
        "#..........................#", "#..........................#",
        "#.P.................B......#", "############################",
    };
    return y;
}

World::World(const Yard& yard)
    : tg_(test::TestGame::Real{eng::System::windows, 1920, 1080, "", {}}) {
    // the game's rooms plus this one under its level name, so the room order places it
    namespace fs = std::filesystem;
    // Works on copies beside the test's data folder, so that rooms can be replaced or removed
    // below without touching the built assets.
    const fs::path rooms = fs::path(tg_.data_dir()).parent_path() / "rooms";
    fs::create_directories(rooms);
    for (const auto& f : fs::directory_iterator(fs::path(CORVEX_ASSET_DIR) / "rooms"))
        if (f.path().extension() == ".tmj")
            fs::copy_file(f.path(), rooms / f.path().filename(),
                          fs::copy_options::overwrite_existing);
    tg_->set_rooms_dir(rooms.string());
    const std::string json = room_json(yard);
    // Replaces the copied room of the same name, if there is one. The stream is a temporary and
    // closes at the end of the statement, so the file is complete before the load.
    std::ofstream(rooms / (yard.room_name + ".tmj")) << json;
    const auto& order = tg_->room_order();
    const int next = tg_->room_index_of(yard.room_name) + 1;
    // A level that is not in the order, with index -1, gives next 0, and the last one gives the
    // size of the list; both skip the block, as does an empty entry.
    if (next > 0 && next < static_cast<int>(order.size()) && !order[next].empty()) {
        const fs::path next_file = rooms / (order[next] + ".tmj");
        // Removing the copy makes the next level look unbuilt. In the other case a missing file is
        // filled with a 4 by 4 room that has ground in its bottom row.
        if (!yard.next_built)
            fs::remove(next_file);
        else if (!fs::exists(next_file))
            std::ofstream(next_file)
                << test::ground_room_json(4, 4, "0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1", "");
    }
    tg_.load_room((rooms / (yard.room_name + ".tmj")).string());
    game().physics().set_gravity(player_tuning::gravity);
    global.sfx = 1;
    global.c_gamepause = 0;
    // Depth belongs to the live instance, so it can be set only after the load, and only when the
    // yard has a C. Both fields get the same value.
    if (boss_building_canon1* c = capsule()) c->depth = c->depth_old = yard.capsule_depth;
}

void World::hold(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_down, code});
}

void World::release(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_up, code});
}

// The key is down for one step. Its release is only queued here and waits for the next step.
void World::press(int code) {
    hold(code);
    step();
    release(code);
}

std::vector<eng::Instance*> World::all(const std::string& kind) {
    return test::instances_named(game(), kind);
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

int World::drawn(const std::string& name, bool white) {
    int n = 0;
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

eng::ProtectedStore::Map World::saved() {
    // The save is read with the key from the built settings file, so the game under test has to
    // have written it with that same key.
    std::string secret = eng::Settings::load(std::string(CORVEX_ASSET_DIR) + "/config/settings.ini")
                             .get("save", "key", "");
    auto r = eng::ProtectedStore::read(tg_.data_dir() + "/gdata.pnm", secret);
    // Throws rather than returning an empty map, so a test can't mistake a failed read for a save
    // without entries.
    if (r.status != eng::ProtectedStore::Status::ok)
        throw std::runtime_error("save file unreadable: " + r.message);
    return r.map;
}

// Null unless the yard has a C, which the standard yard lacks.
boss_building_canon1* World::capsule() {
    auto v = game().all<boss_building_canon1>();
    return v.empty() ? nullptr : v.front();
}

}  // namespace building_test
