/*
 * Builds a 20 x 8 tile level as map JSON, puts it among copies of the game's rooms and drives the
 * game there with queued key events. The constructor prepares the folder and loads the level;
 * open_menu then brings the soldier to the open booth, from where press and press_together work
 * the menu. Key events are queued, so each needs a step before its effect can be checked. The
 * finders look at the live game, while saved reads the file on disk.
 */
#include "teleporter/booth_room.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/services/settings.h"
#include "game/globals.h"

namespace tele_test {

namespace {

std::string room_json() {
    const int w = 20, h = 8;
    std::string data;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            if (!data.empty()) data += ",";
            // Rows 6 and 7 are solid, so the ground's top is at 6 * 16 = 96, the value of
            // ground_y; the two must change together.
            data += r >= 6 ? "1" : "0";
        }
    // Cuts the fraction off, so 160.0 is written as 160.
    auto at = [](double v) { return std::to_string(static_cast<int>(v)); };
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"tilewidth":16,)"
           R"("tileheight":16,"width":20,"height":8,)"
           R"("tilesets":[{"firstgid":1,"name":"spr_block","tilecount":22,"tilewidth":16,)"
           R"("tileheight":16}],"layers":[{"type":"tilelayer","name":"ground","width":20,)"
           R"("height":8,"visible":true,"properties":[{"name":"instances","type":"string",)"
           R"("value":"block"}],"data":[)" +
           data + R"(]},{"type":"objectgroup","name":"instances","objects":[)" +
           R"({"id":1,"type":"char","x":)" + at(booth_x) + R"(,"y":)" + at(ground_y) + "}," +
           R"({"id":2,"type":"tele_port_putton_room","x":)" + at(booth_x) + R"(,"y":)" +
           at(ground_y) + "}]}]}";
}

}  // namespace

BoothRoom::BoothRoom(const std::string& room_name, eng::System sys, bool next_built)
    : tg_(test::TestGame::Real{sys, 1920, 1080, "", {}}) {
    // the game's rooms plus this one (and its successor), in a folder of the test's own
    namespace fs = std::filesystem;
    const fs::path rooms = fs::path(tg_.data_dir()).parent_path() / "rooms";
    fs::create_directories(rooms);
    // copy_file throws when its target exists, so these files must not be in the folder yet.
    for (const auto& f : fs::directory_iterator(fs::path(CORVEX_ASSET_DIR) / "rooms"))
        if (f.path().extension() == ".tmj") fs::copy_file(f.path(), rooms / f.path().filename());
    tg_->set_rooms_dir(rooms.string());
    // the room's name is its file's: the room order then places it
    const std::string json = room_json();
    // Replaces the copied game room of the same name, if there is one.
    std::ofstream(rooms / (room_name + ".tmj")) << json;
    const auto& order = tg_->room_order();
    const int here = tg_->room_index_of(room_name);
    const int next = here + 1;
    // With a negative index, at the end of the order or at an empty slot there is no next file to
    // arrange.
    if (here >= 0 && next < static_cast<int>(order.size()) && !order[next].empty()) {
        const fs::path next_file = rooms / (order[next] + ".tmj");
        // A next room that was copied from the game is kept; a missing one is filled with this
        // same map.
        if (!next_built)
            fs::remove(next_file);
        else if (!fs::exists(next_file))
            std::ofstream(next_file) << json;
    }
    // Loaded last, so the next room's file is already in place or gone when play starts.
    tg_.load_room((rooms / (room_name + ".tmj")).string());
}

void BoothRoom::hold(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_down, code});
}

void BoothRoom::release(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_up, code});
}

void BoothRoom::press(int code) {
    hold(code);
    step();
    release(code);
    step();
}

void BoothRoom::press_together(int a, int b) {
    hold(a);
    hold(b);
    step();
    release(a);
    release(b);
    step();
}

tele_port_putton_room& BoothRoom::booth() {
    auto* b = tg_->first<tele_port_putton_room>();
    if (!b) throw std::runtime_error("no booth in the room");
    return *b;
}

int BoothRoom::count(const std::string& kind) {
    // A name the registry does not know counts as 0, just like a kind with no instances.
    const eng::KindInfo* k = tg_->registry().find(kind);
    return k ? tg_->count(*k) : 0;
}

eng::Instance* BoothRoom::first(const std::string& kind) {
    const eng::KindInfo* k = tg_->registry().find(kind);
    if (!k) return nullptr;
    auto all = tg_->all(*k);
    return all.empty() ? nullptr : all.front();
}

void BoothRoom::open_menu() {
    for (int i = 0; i < 400 && global.c_controll == 0; ++i) step();
    if (global.c_controll == 0) throw std::runtime_error("the player never got control");
    // The key stays down until the door is open, then gets a step of its own to go up, so a later
    // press of it is a new key-down.
    hold(eng::key::j);
    for (int i = 0; i < 200 && booth().close == 0; ++i) step();
    release(eng::key::j);
    step();
    if (booth().close != 1) throw std::runtime_error("the booth never opened");
}

int BoothRoom::booth_touch_keys() {
    int n = 0;
    for (const auto& k : tg_->input().virtual_keys())
        if (k.code >= eng::key::numpad0 && k.code <= eng::key::numpad3) ++n;
    return n;
}

eng::ProtectedStore::Map BoothRoom::saved() {
    std::string secret = eng::Settings::load(std::string(CORVEX_ASSET_DIR) + "/config/settings.ini")
                             .get("save", "key", "");
    auto r = eng::ProtectedStore::read(tg_.data_dir() + "/gdata.pnm", secret);
    if (r.status != eng::ProtectedStore::Status::ok)
        throw std::runtime_error("save file unreadable: " + r.message);
    return r.map;
}

}  // namespace tele_test
