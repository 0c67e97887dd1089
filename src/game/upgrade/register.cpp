/*
 * Ties the upgrade room's classes to their object names; the neighbours and arrows are variants of
 * one class each, told apart by a number.
 */
#include "game/upgrade/register.h"

#include "game/upgrade/carousel.h"
#include "game/upgrade/obj_buy_coin_link.h"
#include "game/upgrade/upgrade_buttons.h"

namespace game {

void register_upgrade(eng::Registry& r) {
    r.add<object351_main>("object351_main");
    // The number becomes Params::offset, which work_out() adds to the chosen item: -1 shows the
    // item before it, 1 the one after.
    r.add_variants<object351_side>("object351_side", {
                                                         // name, item offset
                                                         {"object351_left", {-1}},
                                                         {"object351_right", {1}},
                                                     });
    // the right arrow is the left one's mirrored twin
    r.add_variants<object356>("object356", {-1}, {{"object3561", {1}}});
    r.add<upgrade_char_main>("upgrade_char_main");
    r.add<object354>("object354");
    r.add<object3341>("object3341");
    r.add<object358>("object358");
    r.add<object3581>("object3581");
    r.add<obj_buy>("obj_buy");
    r.add<obj_buy_coin_link>("obj_buy_coin_link");
}

}  // namespace game
