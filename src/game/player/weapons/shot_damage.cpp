/*
 * Tests one bullet against ground, two enemy families and hazards, applies the damage and reports
 * what ended it. Enemies lose hp directly, while boss parts share global.boss_hp. The bullet is
 * neither moved nor destroyed here; its caller acts on the returned list. Two helpers tell the
 * caller when a shot has left the view or the room.
 */
#include "game/player/weapons/shot_damage.h"

#include "engine/core/game.h"
#include "game/bosses/wheel/boss_wheal_fire.h"
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"
#include "game/field_read.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/trap_spine.h"

namespace game {

namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: a right side of 10
// misses a left side of 10.
bool boxes_overlap(const eng::Box& a, const eng::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/** The earliest member of kind whose bounding box overlaps the bullet's (never precise). */
eng::Instance* first_box_overlap(eng::Instance& bullet, const eng::KindInfo& kind) {
    eng::Box me = bullet.bbox();
    if (me.empty()) return nullptr;
    auto found = bullet.game().collision().rectangle_all(me.left, me.top, me.right, me.bottom, kind,
                                                         false, &bullet);
    for (eng::Instance* i : found)
        if (boxes_overlap(me, i->bbox())) return i;
    return nullptr;
}

/** Hazards the four guns' bullets fly through. */
bool is_see_through(eng::Game& g, const eng::Instance& hazard) {
    if (hazard.is<trap_spine12>()) return true;
    const eng::KindInfo* fire = g.registry().find(typeid(boss_wheal_fire));
    return fire && hazard.is_a(*fire);
}

/** Each enemy family is tested on its own: one bullet can hit one of each. */
bool hit_first(eng::Instance& bullet, const eng::KindInfo& family, const ShotRule& rule) {
    // The cast relies on the family's members being Enemy objects, which also holds for any family
    // a ShotRule supplies.
    auto* enemy = static_cast<Enemy*>(first_box_overlap(bullet, family));
    if (!enemy) return false;
    enemy->hit = 1;
    // The hp may drop below 0 here; nothing in this rule removes the enemy.
    enemy->hp -= rule.enemy_damage;
    return true;
}

}  // namespace

std::vector<ShotEnd> shot_damage(eng::Instance& bullet, const ShotRule& rule) {
    eng::Game& g = bullet.game();
    std::vector<ShotEnd> ends;

    if (first_box_overlap(bullet, g.registry().of<block>())) ends.push_back(ShotEnd::ground);

    const eng::Registry& r = g.registry();
    const eng::KindInfo& live = rule.live_targets ? rule.live_targets(r) : r.of<obj_dog>();
    const eng::KindInfo& knocked_out =
        rule.knocked_out_targets ? rule.knocked_out_targets(r) : r.of<enemi_flip_parent>();
    if (hit_first(bullet, live, rule)) ends.push_back(ShotEnd::enemy);
    if (hit_first(bullet, knocked_out, rule)) ends.push_back(ShotEnd::enemy);

    // The hazard's own shape counts here, not its box.
    auto* hazard = static_cast<trap_spine*>(
        g.collision().place(bullet, bullet.x, bullet.y, g.registry().of<trap_spine>()));
    if (hazard) {
        bool boss = hazard->is_boss == 1;
        // Any touch of a boss part sets boss_hit, but only an active one costs boss_hp. This comes
        // before the see-through test, so a see-through boss part can be damaged without ending
        // the bullet, again on each step they still touch.
        if (boss) {
            global.boss_hit = 1;
            if (hazard->active == 1) global.boss_hp -= rule.boss_damage;
        }
        if (rule.stopped_by_hazards) {
            if (!is_see_through(g, *hazard))
                ends.push_back(boss ? ShotEnd::boss_part : ShotEnd::hazard);
        } else if (boss) {
            ends.push_back(ShotEnd::boss_part);
        }
    }
    return ends;
}

// With a view from 0 to 100 and a margin of 1, x = 101 is still inside and 101.5 is beyond.
bool beyond_view(eng::Game& g, double x, double margin) {
    const eng::View& v = g.view();
    return x < v.x - margin || x > v.x + v.width + margin;
}

// An instance with an empty box is judged by its origin. Leaving through the top does not count.
bool out_of_room(const eng::Instance& inst) {
    eng::Game& g = inst.game();
    eng::Box b = inst.bbox();
    if (b.empty()) b = eng::Box{inst.x, inst.y, inst.x, inst.y};
    return b.top >= g.room_height() || b.right <= 0 || b.left >= g.room_width();
}

}  // namespace game
