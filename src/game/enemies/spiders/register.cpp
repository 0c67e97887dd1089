/*
 * Registers the spider kinds by name: the two live ones with obj_dog, the knocked-out one with
 * enemi_flip_parent, and the splat with no second type.
 */
#include "game/enemies/spiders/register.h"

#include "game/enemies/spiders/obj_spider_flip1.h"
#include "game/enemies/spiders/obj_spider_run.h"
#include "game/enemies/spiders/obj_spider_run_flip.h"
#include "game/enemies/spiders/obj_spride_explo.h"

namespace game {

void register_spiders(eng::Registry& r) {
    r.add<obj_spider_run, obj_dog>("obj_spider_run");
    r.add<obj_spider_run_flip, obj_dog>("obj_spider_run_flip");
    r.add<obj_spider_flip1, enemi_flip_parent>("obj_spider_flip1");
    r.add<obj_spride_explo>("obj_spride_explo");
}

}  // namespace game
