#include "enemies/enemy_room.h"

#include <stdexcept>

#include "game/globals.h"
#include "game/player/physics_tuning.h"

namespace enemy_test {

namespace {

std::string object(int id, const std::string& kind, int x, int y) {
    return R"({"id":)" + std::to_string(id) + R"(,"type":")" + kind + R"(","x":)" +
           std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
}

}  // namespace

std::string ascii_room(const std::vector<std::string>& rows,
                       const std::map<char, std::string>& extra) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.at(0).size());
    std::string data, objects;
    int id = 1;
    auto add = [&](const std::string& kind, int x, int y) {
        if (!objects.empty()) objects += ",";
        objects += object(id++, kind, x, y);
    };
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const char ch = rows[r].at(c);
            if (!data.empty()) data += ",";
            data += ch == '#' ? "1" : "0";
            const int left = c * 16, top = r * 16;
            if (ch == 'P') add("char", left + 8, top + 16);
            if (ch == 'D') add("obj_dog", left + 8, top + 16);
            if (ch == '~') add("watter", left, top + 2);
            if (ch == '^') add("trap_spine1", left, top);
            if (auto it = extra.find(ch); it != extra.end()) add(it->second, left, top);
        }
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"tilewidth":16,)"
           R"("tileheight":16,"width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) +
           R"(,"tilesets":[{"firstgid":1,"name":"spr_block","tilecount":22,"tilewidth":16,)"
           R"("tileheight":16}],"layers":[{"type":"tilelayer","name":"ground","width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) +
           R"(,"visible":true,"properties":[{"name":"instances","type":"string",)"
           R"("value":"block"}],"data":[)" +
           data + R"(]},{"type":"objectgroup","name":"instances","objects":[)" + objects + "]}]}";
}

World::World(const std::vector<std::string>& rows, const std::map<char, std::string>& extra)
    : tg_(test::TestGame::Real{eng::System::windows, 1920, 1080, "", {}}) {
    tg_.load_room(ascii_room(rows, extra));
    game().physics().set_gravity(player_tuning::gravity);
    global.sfx = 1;
    global.c_gamepause = 0;
}

void World::hold(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_down, code});
}

eng::Instance* World::spawn(const std::string& kind, double x, double y) {
    return game().create(kind, x, y);
}

std::vector<eng::Instance*> World::all(const std::string& kind) {
    std::vector<eng::Instance*> out;
    for (eng::Instance* i : game().all())
        if (i->alive() && i->kind_name() == kind) out.push_back(i);
    return out;
}

eng::Instance* World::one(const std::string& kind) {
    auto v = all(kind);
    return v.empty() ? nullptr : v.front();
}

obj_dog* World::dog() {
    return static_cast<obj_dog*>(one("obj_dog"));
}

void World::settle(eng::Instance& who) {
    for (int i = 0; i < 120; ++i) {
        step();
        if (who.body && who.body->vy() == 0 && who.y == who.yprevious) return;
    }
    throw std::runtime_error("it never came to rest");
}

void World::arrive() {
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) step();
    if (global.c_controll == 0) throw std::runtime_error("the arrival never handed control over");
}

Tally::Tally(eng::Game& g, std::vector<std::string> kinds) : g_(g), kinds_(std::move(kinds)) {
    look();
}

void Tally::look() {
    for (eng::Instance* i : g_.all())
        for (const std::string& k : kinds_)
            if (i->kind_name() == k) seen_.emplace(i->id(), k);
}

int Tally::made(const std::string& kind) const {
    int n = 0;
    for (const auto& [id, k] : seen_)
        if (k == kind) ++n;
    return n;
}

void make_angry(obj_dog& dog, double dir) {
    dog.angry = 1;
    dog.set_sprite("sprite_dog_run_angry");
    dog.speed = 1.5 * dir;
    dog.alarm[0] = 50;
}

}  // namespace enemy_test
