#include "game/level/carts/register.h"

#include "game/level/block.h"
#include "game/level/carts/block_spine_am.h"
#include "game/level/carts/trap_spine_go.h"
#include "game/level/trap_spine.h"

namespace game {

void register_carts(eng::Registry& r) {
    r.add<block_spine_am, block>("block_spine_am");
    // The left-starting cart looks ahead only after its walls and ledges.
    r.add_variants<trap_spine_go, trap_spine>(
        "trap_spine_go", {{"trap_spine_go_right", {1, true}}, {"trap_spine_go_left", {-1, false}}});
}

}  // namespace game
