/*
 * Turns rows of text into the JSON of a room and starts a game in it. One pass over the grid
 * writes a tile number for every cell and an object for each marker letter, so a marker's own cell
 * stays air. The World constructor loads that room first, then sets gravity and the globals the
 * carts' tests rely on.
 */
#include "carts/cart_room.h"

#include <map>

#include "game/globals.h"
#include "game/player/physics_tuning.h"
#include "support/ascii_room.h"

namespace cart_test {

namespace {

// The ascii rooms' tile sheet stops short of the bridge tile; this one reaches it.
std::string room_json(const std::vector<std::string>& rows) {
    std::string csv;
    std::string objects;
    // Offsets lead from a cell's top left corner to the object's position: 'P' in column 1, row 4
    // lands at (24, 80).
    const std::map<char, test::Marker> markers{{'P', {"char", 8, 16}},
                                               {'R', {"trap_spine_go_right", 16, 16}},
                                               {'L', {"trap_spine_go_left", 16, 16}}};
    int id = 1;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            if (!csv.empty()) csv += ",";
            csv += ch == '#'   ? "1"
                   : ch == '=' ? std::to_string(trap_spine_go::bridge_frame + 1)
                               : "0";
            auto it = markers.find(ch);
            if (it == markers.end()) continue;
            if (!objects.empty()) objects += ",";
            objects += R"({"id":)" + std::to_string(id++) + R"(,"type":")" + it->second.kind +
                       R"(","x":)" + std::to_string(c * 16 + it->second.dx) + R"(,"y":)" +
                       std::to_string(r * 16 + it->second.dy) + "}";
        }
    std::string json = test::ground_room_json(static_cast<int>(rows[0].size()),
                                              static_cast<int>(rows.size()), csv, objects);
    const std::string small = R"("tilecount":22)";
    // The searched text must be there exactly: a failed find makes replace throw.
    json.replace(json.find(small), small.size(), R"("tilecount":240)");
    return json;
}

}  // namespace

World::World(const std::vector<std::string>& rows)
    : tg_(test::TestGame::Real{eng::System::windows, 1920, 1080, "", {}}) {
    tg_.load_room(room_json(rows));
    game().physics().set_gravity(player_tuning::gravity);
    // The globals outlive a World, so a pause left by one test ends here.
    global.sfx = 1;
    global.c_gamepause = 0;
}

std::vector<trap_spine_go*> World::carts() {
    return game().all<trap_spine_go>();
}

}  // namespace cart_test
