/*
 * Builds the ghost's shot and bomb out of the ordinary weapon classes, changing their look,
 * targets and follow-up objects. A shot passes through three instances: the flash creates the
 * bullet, and the bullet names the impact that ends it. The bomb creates its own blast in the same
 * way, so ghost weapons lead only to ghost effects.
 */
#include "game/player/tutorial/ghost_weapons.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/player/tutorial/ghost_dogs.h"

namespace {

constexpr double ghost_alpha = 0.6;
constexpr int shot_depth = -99;
constexpr int blast_depth = 101;

}  // namespace

void gun3effect1_shadow::on_create() {
    set_sprite("spr_gun3effect1");
    image_index = 0;
    image_speed = 1;
    image_alpha = ghost_alpha;
}

// The bullet waits for the first step because the flash's creator sets image_xscale only after
// creation; made in on_create, it would miss the facing.
void gun3effect1_shadow::on_step() {
    if (auto* shot = game().create<gun3effect2_shadow>(x, y)) {
        shot->image_xscale = image_xscale;
        shot->depth = shot_depth;
    }
    destroy();
}

void gun3effect2_shadow::on_create() {
    gun_bullet::on_create();
    image_alpha = ghost_alpha;
}

const BulletTraits& gun3effect2_shadow::traits() const {
    // The impact is given by its registered name, so this string must match the one in
    // register_tutorial.
    static const BulletTraits t{7, bullet_damage::fixed<10>, bullet_damage::fixed<10>, false,
                                "gun3effect3_shadow"};
    return t;
}

game::ShotRule gun3effect2_shadow::rule() const {
    // Starts from the ordinary gun's rule and swaps only the two target kinds; the rest of the
    // rule stays shared.
    game::ShotRule r = gun_bullet::rule();
    r.live_targets = game::kind_of<obj_dog_shadow>;
    r.knocked_out_targets = game::kind_of<obj_dog_flip_shadow>;
    return r;
}

void gun3effect3_shadow::on_create() {
    set_sprite("spr_gun3effect3");
    image_index = 0;
    image_speed = 1;
    image_alpha = ghost_alpha;
    if (global.sfx == 1) game().audio().play_sound("s_bullet_explo", 51, false);
}

void char_boom_shadow::on_create() {
    char_boom::on_create();
    image_alpha = ghost_alpha;
    // Unlike the ghost bodies it also collides with hazards, so it can come to rest on them.
    if (body) body->set_filter(game::cat::ghost, game::cat::ground | game::cat::hazard);
}

// Replaces the parent's blast, so a kind the ghost dogs look for appears.
void char_boom_shadow::make_blast() {
    game().create<char_bomb_explo_shadow>(x, y)->depth = blast_depth;
}

void char_bomb_explo_shadow::on_create() {
    char_bomb_explo::on_create();
    image_alpha = ghost_alpha;
}
