/*
 * Enters the bomb, its blast and the guns' shots in the registry under the names used to create
 * them. A shot is a chain of such names: the muzzle row names its bullet and the bullet's traits
 * name its impact, as in gun3effect1, gun3effect2, gun3effect3. The links are plain strings looked
 * up during play, so a renamed row must be renamed wherever another row or class refers to it. The
 * flash, impact and most bullet sprites are also found by kind name, with "spr_" in front.
 */
#include "game/player/weapons/register.h"

#include "game/player/weapons/bullets.h"
#include "game/player/weapons/char_bomb_explo.h"
#include "game/player/weapons/char_boom.h"
#include "game/player/weapons/impacts.h"
#include "game/player/weapons/muzzles.h"

namespace game {

// In the muzzle rows a left-out bullet drop is 0. gun1effect1 starts its bullet 1 lower, and that
// bullet's impact dy of -1 brings the puff back to the flash's height, except on a boss part.
void register_weapons(eng::Registry& r) {
    r.add<char_boom>("char_boom");
    r.add<char_bomb_explo>("char_bomb_explo");

    // The shot families gather their rows for queries; they are never made themselves.
    r.add_variants<gun_muzzle>("gun_muzzle", {
                                                 // name, bullet, steps seen, bullet drop
                                                 {"gun3effect1", {"gun3effect2", 1}},
                                                 {"gun7effect1", {"gun7effect2", 1}},
                                                 {"gun8effect1", {"gun8effect2", 1}},
                                                 {"gun9effect1", {"gun9effect2", 1}},
                                                 {"gun1effect1", {"gun1effect2", 3, 1}},
                                                 {"gun2effect", {"gun2effect2", 3}},
                                                 {"gun4effect1", {"gun4effect2", 3}},
                                                 {"gun5effect1", {"gun5effect2", 3}},
                                                 {"gun6effect1", {"gun6effect2", 3}},
                                             });

    using namespace bullet_damage;
    // Damage is given as functions, not values, so upgrades to the globals reach bullets already
    // registered. Left-out fields keep the BulletTraits defaults: impact depth -100 and range 0,
    // so none of these bullets ends by age.
    r.add_variants<gun_bullet>(
        "gun_bullet",
        {
            // name, speed, damage, boss damage, rack-only, impact, impact dy, impact depth
            {"gun3effect2", {7, gun1, gun1, false, "gun3effect3"}},
            {"gun7effect2", {7, gun2, gun2, false, "gun7effect3"}},
            {"gun8effect2", {7, gun3, gun3, false, "gun8effect3"}},
            {"gun9effect2", {7, gun4, gun4_boss, false, "gun9effect3"}},
            {"gun1effect2", {4, fixed<5>, fixed<5>, true, "gun1effect3", -1}},
            {"gun2effect2", {4, fixed<7>, fixed<7>, true, "gun2effect3"}},
            {"gun5effect2", {5, fixed<10>, fixed<10>, true, "gun5effect3"}},
            // The rocket's blast sits behind the soldier unless it hits a boss.
            {"gun6effect2", {4, fixed<25>, fixed<25>, true, "gun6effect3", 0, -2}},
        });
    // No row is given because this class returns its numbers from its own traits().
    r.add<gun4effect2, gun_bullet>("gun4effect2");
    // gun4effect2 creates both of these by name. A positive drift goes down, so gun4effect22 sinks
    // and gun4effect21 rises.
    r.add_variants<gun4_side_pellet, gun_bullet>("gun4_side_pellet", {
                                                                         // name, drift
                                                                         {"gun4effect22", {0.5}},
                                                                         {"gun4effect21", {-0.5}},
                                                                     });

    // Empty braces are not silence: they keep the default sound of Params, and only an explicit
    // nullptr mutes a row.
    r.add_variants<gun_impact>("gun_impact", {
                                                 // name, sound
                                                 {"gun3effect3", {}},
                                                 {"gun7effect3", {}},
                                                 {"gun8effect3", {}},
                                                 {"gun9effect3", {}},
                                                 // The pistol's small puff makes no sound of its
                                                 // own; the rocket's blast sounds like a bomb.
                                                 {"gun1effect3", {nullptr}},
                                                 {"gun2effect3", {}},
                                                 {"gun4effect3", {}},
                                                 {"gun5effect3", {}},
                                                 {"gun6effect3", {"s_char_boom_explo"}},
                                             });
}

}  // namespace game
