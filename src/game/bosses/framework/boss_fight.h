#pragma once
#include "engine/core/instance.h"

class char_;

/**
 * What every boss fight shares: the one pool of hit points, the white flash of all
 * parts, the trigger that shows the bar, and the rules a boss follows when it reads the
 * player or lets its shots go. Only one fight runs at a time.
 */
namespace game::boss {

/** When a boss is beaten: some bosses fight on at exactly 0 and fall at the next hit. */
enum class EndAt { zero_or_less, below_zero };

/** A boss's main object at its creation: full hit points, no flash, no bar yet. */
void start_fight(double hp);
/** Whether global.boss_hp has reached the boss's limit. */
bool beaten(EndAt limit);
/**
 * One frame of the flash goes by. Called once a frame by one object per boss, in its
 * frame-end hook: after every part has drawn, so one hit whitens each part exactly once,
 * and whether or not anything is drawn.
 */
void count_down_flash();
/** Whether the flash is on: boss parts draw in solid white. */
bool flashing();

/**
 * The trigger latch: the first time met is true it fires (latch 1, the bar shown unless
 * the boss shows it later) and returns true; never again after.
 */
bool trigger(int& latch, bool met, bool show_bar = true);

/**
 * The player a boss may aim at or wake for: alive with hearts left and inside the room.
 * A dead player waits outside the room (x = -99) until a revive; he is null here, so no
 * boss aims at him or wakes for him there.
 */
char_* target(eng::Game& g);

/**
 * A boss shot bursting on the player costs him a heart through the one hurt sequence,
 * knocked back away from the shot; a player already hurt (invulnerable) is spared.
 */
void shot_hits_player(char_& player, const eng::Instance& shot);

/** Removes a boss shot or patch whose box has left the room below or sideways; true when it went.
 */
bool remove_if_out_of_room(eng::Instance& inst);

/** Draws inst's sprite at (px, py), in solid white while the flash is on. */
void draw_part(eng::Instance& inst, const eng::Sprite* sprite, int frame, double px, double py,
               double xscale, bool white);

}  // namespace game::boss
