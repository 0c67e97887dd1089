#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "game/kind_ref.h"

namespace game {

/** How one bullet kind takes part in the shot damage rule. */
struct ShotRule {
    double enemy_damage = 0;  // taken from a target's hp
    double boss_damage = 0;   // taken from global.boss_hp by an active boss part
    // The four guns' bullets stop at every hazard but the two see-through kinds;
    // the rack-only bullets stop at boss parts only.
    bool stopped_by_hazards = true;
    // The families it hits, live and knocked out; null: the enemy families.
    KindRef live_targets = nullptr;
    KindRef knocked_out_targets = nullptr;
};

/** What a bullet met; each meeting leaves an impact. */
enum class ShotEnd { ground, enemy, hazard, boss_part };

/**
 * The one damage rule of the player's bullets, run by the bullet in its own step:
 * ground, then each enemy family (the live ones, then the knocked-out forms), then hazards. Every
 * test runs even after an earlier one ended the bullet, so one step can damage an enemy over a
 * block. Returns what ended it, in test order; the bullet itself is left to its caller.
 */
std::vector<ShotEnd> shot_damage(eng::Instance& bullet, const ShotRule& rule);

/** Whether x lies more than margin beyond the view's left or right edge. */
bool beyond_view(eng::Game& g, double x, double margin);

/** Whether the instance's box has gone wholly below the room or past its sides. */
bool out_of_room(const eng::Instance& inst);

}  // namespace game
