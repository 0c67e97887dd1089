/*
 * Sets up the splat a dead spider leaves and fills the record that pairs it with its coin.
 */
#include "game/enemies/spiders/obj_spride_explo.h"

void obj_spride_explo::on_create() {
    set_sprite("spr_spride_explo");
    image_index = 0;
}

namespace game {

Remains spider_remains(int effect_depth) {
    Remains r;
    r.coin = kind_of<obj_coin5>;
    r.effect = kind_of<obj_spride_explo>;
    r.effect_depth = effect_depth;
    return r;
}

}  // namespace game
