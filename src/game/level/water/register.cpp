#include "game/level/water/register.h"

#include "game/level/coins/obj_coin5.h"
#include "game/level/water/object276.h"
#include "game/level/water/object277.h"
#include "game/level/water/watter.h"
#include "game/level/water/watter1.h"
#include "game/level/water/watter_blast_effect.h"

namespace game {

void register_water(eng::Registry& r) {
    // The other two coins are members, so whatever looks for obj_coin5 finds every coin.
    r.add<obj_coin5>("obj_coin5");
    r.add<obj_coin1, obj_coin5>("obj_coin1");
    r.add<obj_coin2, obj_coin5>("obj_coin2");
    r.add<object276>("object276");
    r.add<object277>("object277");
    r.add<watter>("watter");
    r.add<watter1>("watter1");
    r.add<watter_blast_effect>("watter_blast_effect");
}

}  // namespace game
