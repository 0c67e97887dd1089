#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/registry.h"

namespace eng {
class Game;
class Instance;
}  // namespace eng
class char_;

namespace game {

/** A registered row of a variant table, for a rules table that names a kind. */
template <const char* Name>
const eng::KindInfo& row_of(const eng::Registry& r) {
    const eng::KindInfo* k = r.find(Name);
    if (!k) throw std::logic_error(std::string("kind not registered: ") + Name);
    return *k;
}

/** The mortars' variant rows, named once. */
inline constexpr char canon_fire_bullet_row[] = "obj_canon_fire_bullet";
inline constexpr char bong_bulet_row[] = "obj_bong_bulet";
inline constexpr char canon_fire_flip_row[] = "obj_canon_fire_flip";
inline constexpr char bong_flip_row[] = "obj_bong_flip";

/**
 * The soldier both mortars aim at: alive, with hearts, inside the room. One who died
 * waits outside it and is nobody to fire at.
 */
char_* mortar_target(eng::Game& g);

/** Whether the soldier's box meets the rectangle between the two corners. */
bool soldier_in_box(const eng::Instance& asker, const char_& soldier, double x1, double y1,
                    double x2, double y2);

}  // namespace game
