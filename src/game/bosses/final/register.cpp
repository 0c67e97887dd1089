/*
 * Registers the last fight's classes by name and makes eleven debris kinds out of one class,
 * differing only in their Params. final_boss_death looks the pieces up by these strings, so a
 * renamed row drops out of its burst.
 */
#include "game/bosses/final/register.h"

#include "game/bosses/final/final_boss.h"
#include "game/bosses/final/final_shots.h"
#include "game/level/trap_spine.h"

namespace game {

void register_final_boss(eng::Registry& r) {
    r.add<final_boss_cotroll>("final_boss_cotroll");
    // The form counts as a trap_spine kind, and through it so do the four forms below.
    r.add<final_boss_form, trap_spine>("final_boss_form");
    r.add<final_boss_shot, final_boss_form>("final_boss_shot");
    r.add<final_boss_shot1, final_boss_form>("final_boss_shot1");
    r.add<final_boss_shot2, final_boss_form>("final_boss_shot2");
    r.add<final_boss_fly, final_boss_form>("final_boss_fly");
    r.add<final_boss_effect>("final_boss_effect");
    r.add<final_boss_death>("final_boss_death");
    r.add<object285>("object285");
    r.add<object286>("object286");
    r.add<object288>("object288");
    r.add<object2881>("object2881");
    using P = final_boss_debris::Params;
    // The columns are frame, rules, sideways push and the two bounds of the vertical push.
    // object292111111 shows frame 6 and gets 40 times its facing and exactly -10;
    // object292111111111 draws between -50 and -20.
    r.add_variants<final_boss_debris>("final_boss_debris",
                                      {
                                          {"object292", P{0, true, 0, -45, -45}},
                                          {"object2921", P{1, true, 0, -33, -33}},
                                          {"object29211", P{2, true, 0, -150, -150}},
                                          {"object292111", P{3, true, 40, -40, -40}},
                                          {"object2921111", P{4, true, 20, -20, -20}},
                                          {"object29211111", P{5, true, -20, -50, -50}},
                                          {"object292111111", P{6, true, 40, -10, -10}},
                                          {"object2921111111", P{7, true, 40, -21, -21}},
                                          {"object29211111111", P{8, true, 0, -20, -20}},
                                          {"object292111111111", P{9, true, 5, -50, -20}},
                                          {"object2921111111111", P{10, false, 0, 0, 0}},
                                      });
}

}  // namespace game
