#include "game/level/swings/register.h"

#include "game/level/block.h"
#include "game/level/swings/trap_swing_block.h"
#include "game/level/swings/trap_swing_center.h"
#include "game/level/swings/trap_swing_spine.h"
#include "game/level/trap_spine.h"

namespace game {

void register_swings(eng::Registry& r) {
    // Pivots first: the swings look for them once the room has loaded.
    using Pivot = trap_swing_center::Params;
    r.add_variants<trap_swing_center>(
        "trap_swing_center", Pivot{},
        {
            // name, picture, big balls anchor nearer, depth
            {"trap_swing_center_big", {"spr_swing_center_big", true}},
            {"trap_swing_center_big_b", {"spr_swing_center_big_b", true}},
            {"trap_swing_centerA", {"spr_swing_centerA", false, 50, true}},
        });

    r.add<trap_swing_spine_don_use>("trap_swing_spine_don_use");
    r.add<trap_swing_spine_don_use1, trap_swing_spine_don_use>("trap_swing_spine_don_use1");
    // name, degrees per step, least and greatest angle, full turns, big ball
    r.add_variants<trap_swing_block, block>("trap_swing_block", SwingRange{0.7, 150, 210},
                                            {{"trap_swing_block_r", {-0.7, 150, 210}}});
    r.add_variants<trap_swing_spine, trap_spine>(
        "trap_swing_spine", SwingRange{1, 140, 220},
        {
            {"trap_swing_spine_r", {-1, 140, 220}},
            {"trap_swing_spine_big", {1, 140, 220, false, true}},
            {"trap_swing_spine_big_r", {-1, 140, 220, false, true}},
            {"trap_swing_spine_big_slow", {0.5, 140, 220, false, true}},
            {"trap_swing_circle", {2, 0, 360, true}},
            {"trap_swing_circle_r", {-2, 0, 360, true}},
        });
}

}  // namespace game
