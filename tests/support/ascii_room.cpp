/*
 * Turns a room drawn as text into Tiled map JSON. One pass over the characters builds two lists
 * side by side, the ground tiles and the placed objects, and ground_room_json wraps both into a
 * complete map. The result starts with '{', which is how TestGame::load_room tells inline JSON
 * from a room name.
 */
#include "support/ascii_room.h"

namespace test {

std::map<char, Marker> soldier_marker() {
    return {{'P', {"char", 8, 16}}};
}

// Both lists come without their outer brackets, which are added here. The csv needs w * h entries,
// row by row.
std::string ground_room_json(int w, int h, const std::string& csv,
                             const std::string& objects_json) {
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"tilewidth":16,)"
           R"("tileheight":16,"width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) +
           R"(,"tilesets":[{"firstgid":1,"name":"spr_block","tilecount":22,"tilewidth":16,)"
           R"("tileheight":16}],"layers":[{"type":"tilelayer","name":"ground","width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) +
           R"(,"visible":true,"properties":[{"name":"instances","type":"string",)"
           R"("value":"block"}],"data":[)" +
           csv + R"(]},{"type":"objectgroup","name":"instances","objects":[)" + objects_json +
           "]}]}";
}

std::string ascii_room(const std::vector<std::string>& rows,
                       const std::map<char, Marker>& markers) {
    const int h = static_cast<int>(rows.size());
    // The first row sets the width. An empty drawing or a later row that is shorter throws from
    // at(), while extra characters in a longer row are ignored.
    const int w = static_cast<int>(rows.at(0).size());
    std::string data, objects;
    int id = 1;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const char ch = rows[r].at(c);
            if (!data.empty()) data += ",";
            data += ch == '#' ? "1" : "0";
            auto it = markers.find(ch);
            // A marker's tile has already been written as 0, so the object stands in air. With the
            // default marker, a 'P' in column 8 of row 2 lands at x = 8 * 16 + 8 = 136, y = 2 * 16
            // + 16 = 48.
            if (it == markers.end()) continue;
            if (!objects.empty()) objects += ",";
            objects += R"({"id":)" + std::to_string(id++) + R"(,"type":")" + it->second.kind +
                       R"(","x":)" + std::to_string(c * 16 + it->second.dx) + R"(,"y":)" +
                       std::to_string(r * 16 + it->second.dy) + "}";
        }
    return ground_room_json(w, h, data, objects);
}

std::vector<eng::Instance*> instances_named(eng::Game& g, const std::string& kind) {
    std::vector<eng::Instance*> out;
    for (eng::Instance* i : g.all())
        if (i->alive() && i->kind_name() == kind) out.push_back(i);
    return out;
}

}  // namespace test
