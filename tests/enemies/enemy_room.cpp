/*
 * Builds a running game from text rows and gives the enemy tests helpers to place, step and count
 * instances. A World loads its room, then sets gravity and the global sfx and pause flags, so a
 * pause left set by one test does not reach the next. The waiting helpers step the game until
 * their condition holds and throw at a step limit, while Tally keeps the ids it has seen between
 * steps.
 */
#include "enemies/enemy_room.h"
#include "support/ascii_room.h"

#include <stdexcept>

#include "game/globals.h"
#include "game/player/physics_tuning.h"

namespace enemy_test {

std::string ascii_room(const std::vector<std::string>& rows,
                       const std::map<char, std::string>& extra) {
    std::map<char, test::Marker> markers = test::soldier_marker();
    markers['D'] = {"obj_dog", 8, 16};
    markers['~'] = {"watter", 0, 2};
    markers['^'] = {"trap_spine1", 0, 0};
    // Assigned last, so an extra entry replaces a built-in marker that uses the same character.
    for (const auto& [ch, kind] : extra) markers[ch] = {kind, 0, 0};
    return test::ascii_room(rows, markers);
}

World::World(const std::vector<std::string>& rows, const std::map<char, std::string>& extra,
             std::function<void(eng::Registry&)> kinds)
    : tg_(test::TestGame::Real{eng::System::windows, 1920, 1080, "", std::move(kinds)}) {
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
    return test::instances_named(game(), kind);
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
        // Needs both no vertical speed and an unchanged y over the step. An instance without a
        // body can't pass and ends in the throw.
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

// The map is keyed by id, so looking again never counts an instance twice and removed ones stay
// counted. What appears and vanishes between two looks is missed.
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
    dog.get_angry(1.5 * dir);
}

}  // namespace enemy_test
