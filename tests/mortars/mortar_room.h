#pragma once
// Shared helpers of the mortar tests: a long flat hall, moving the soldier, and the push a
// shell was thrown with, read back from its body.
#include <cmath>
#include <string>
#include <vector>

#include "enemies/enemy_room.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "game/player/char_.h"

namespace mortar_test {

// 32 columns; the floor's top at y = 112, and solid ground `under` rows deep below it.
constexpr double hall_floor = 112;
inline std::vector<std::string> hall(int soldier_col = 4, int under = 0) {
    std::vector<std::string> rows{
        "#..............................#", "#..............................#",
        "#..............................#", "#..............................#",
        "#..............................#", "#..............................#",
        "#..............................#", "################################",
    };
    for (int i = 0; i < under; ++i) rows.push_back(rows.back());
    if (soldier_col >= 0) rows[6][soldier_col] = 'P';
    return rows;
}

inline void place(eng::Instance& i, double x, double y) {
    i.x = x;
    i.y = y;
    if (i.body) i.body->set_position(x, y);
}

inline char_& soldier(enemy_test::World& w) {
    return *w.game().first<char_>();
}

inline bool exists(enemy_test::World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

inline bool sprite_is(const eng::Instance& i, const char* name) {
    return i.sprite && i.sprite->name == name;
}

/**
 * The sideways push, in world units, that gave a shell its velocity: read one physics step
 * after it was made, when nothing but that push has moved it sideways.
 */
inline double push_of(const eng::Instance& shell) {
    const double ppm = eng::PhysicsScale::pixels_per_metre, dt = eng::PhysicsScale::step_seconds;
    return shell.body->vx() * shell.body->mass() / (ppm * dt * dt);
}

/** Steps of one play of a sheet at the given rate on top of its own speed. */
inline int sheet_steps(enemy_test::World& w, const char* sheet, double rate = 1) {
    const eng::Sprite& s = w.game().sprites().get(sheet);
    return static_cast<int>(std::lround(s.frame_count() / (s.speed * rate)));
}

/** The newest live instance of kind, or null. */
inline eng::Instance* newest(enemy_test::World& w, const std::string& kind) {
    auto v = w.all(kind);
    return v.empty() ? nullptr : v.back();
}

/** The priorities of every play of a sound so far, in order. */
inline std::vector<int> plays(enemy_test::World& w, const std::string& name) {
    std::vector<int> out;
    for (const eng::SoundCall& c : w.game().audio().calls())
        if (c.name == name) out.push_back(c.priority);
    return out;
}

}  // namespace mortar_test
