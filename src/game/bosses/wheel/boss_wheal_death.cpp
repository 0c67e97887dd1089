/*
 * Fills in the shared boss_death sequence with the wheel's picture, its values and the closing
 * wreck frame.
 */
#include "game/bosses/wheel/boss_wheal_death.h"

void boss_wheal_death::on_create() {
    set_sprite("spr_wheal_death");
    boss_death::on_create();
}

const boss_death::Sequence& boss_wheal_death::sequence() const {
    static const Sequence s{150, -10, 10, -27, -5, Blink::own, true, 0, true};
    return s;
}

void boss_wheal_death::end_actions() {
    image_index = wreck_frame;
}
