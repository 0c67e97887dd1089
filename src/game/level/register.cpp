/*
 * Registers the ground blocks, the stop markers and the spine hazards. Each family is added before
 * the kinds that name it as their parent, so keep that order when adding one.
 */
#include "game/level/register.h"

#include "game/level/block.h"
#include "game/level/trap_spine.h"

namespace game {

void register_level(eng::Registry& r) {
    r.add<block>("block");
    r.add<block_cant_go, block>("block_cant_go");
    r.add<trap_stop_block>("trap_stop_block");
    r.add<jet_stop_block>("jet_stop_block");
    r.add<trap_spine>("trap_spine");
    r.add<trap_spine1, trap_spine>("trap_spine1");
    r.add<trap_spine11, trap_spine>("trap_spine11");
    r.add<trap_spine12, trap_spine>("trap_spine12");
    r.add<trap_spine2, trap_spine>("trap_spine2");
}

}  // namespace game
