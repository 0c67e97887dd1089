/*
 * Plays a boss's death on three alarms tuned by the derived class's sequence(): one toggles the
 * blink, one drops explosion puffs, and the last stops both, runs end_actions() and may open the
 * exit gate. The helpers below build a wreck's body from its sprite and find the fight's living
 * death object.
 */
#include "game/bosses/framework/boss_death.h"

#include "engine/physics/physics.h"
#include "game/bosses/framework/boss_explotion_effect.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/bosses/framework/exit_gate.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"

void boss_death::on_create() {
    const Sequence& s = sequence();
    image_index = 0;
    image_speed = 0;
    global.c_boss_hp = 0;
    alarm[blink_alarm] = blink_frames;
    alarm[puff_alarm] = puff_frames;
    alarm[end_alarm] = s.length;
    // Without a body, by choice or for lack of a sprite, there is nothing to throw.
    if (!s.body || !game::boss::make_wreck_body(*this)) return;
    if (s.throw_up != 0) body->apply_force(x, y, 0, -s.throw_up);
}

void boss_death::on_step() {
    game::pause_freeze(*this);
}

void boss_death::on_alarm(int n) {
    const Sequence& s = sequence();
    switch (n) {
        case blink_alarm:
            // An own blink toggles only this object's hit; the other toggles the shared boss_hit.
            if (s.blink == Blink::own)
                hit = hit == 0 ? 1 : 0;
            else
                global.boss_hit = global.boss_hit > 0 ? 0 : 1;
            alarm[blink_alarm] = blink_frames;
            break;
        case puff_alarm: {
            eng::Random& r = game().random();
            double px = r.random_range(x + s.left, x + s.right);
            double py = r.random_range(y + s.top, y + s.bottom);
            game().create<boss_explotion_effect>(px, py)->depth = -100;
            alarm[puff_alarm] = puff_frames;
            break;
        }
        case end_alarm:
            // Stopped before end_actions, so a death object that stays on neither blinks nor
            // puffs.
            alarm[blink_alarm] = alarm[puff_alarm] = -1;
            hit = 0;
            if (s.blink == Blink::whole_boss) global.boss_hit = 0;
            over = 1;
            // This may call destroy(), as final_boss_death does, yet gate is read afterwards: the
            // code relies on the object staying readable until the event returns.
            end_actions();
            if (s.opens_gate) game::boss::open_exit_gate(game(), gate);
            break;
        default:
            break;
    }
}

void boss_death::on_draw() {
    draw_self(hit == 1);
}

void boss_death::on_frame_end() {
    // Waits for over, since until then the blink alarm sets boss_hit itself.
    if (over == 1 && sequence().blink == Blink::whole_boss) game::boss::count_down_flash();
}

void boss_death::fields(eng::FieldVisitor& v) {
    v("hit", hit)("gate", gate)("over", over);
}

namespace game::boss {

bool make_wreck_body(eng::Instance& wreck) {
    const eng::Sprite* sprite = wreck.sprite;
    if (!sprite) return false;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, wreck.x, wreck.y);
    def.category = game::cat::effect;
    def.mask = game::cat::ground;
    eng::ShapeDef box;
    box.width = sprite->bbox_right - sprite->bbox_left;
    box.height = sprite->bbox_bottom - sprite->bbox_top;
    // Offset of the box's centre from the origin: edges 4 and 28 with the origin at 10 give 6.
    box.offset_x = (sprite->bbox_left + sprite->bbox_right) / 2.0 - sprite->origin_x;
    box.offset_y = (sprite->bbox_top + sprite->bbox_bottom) / 2.0 - sprite->origin_y;
    box.friction = 0.8;
    // As heavy as a minion, so the throws of the death sequences lift it, not launch it.
    constexpr double wreck_mass = 6, ppm = eng::PhysicsScale::pixels_per_metre;
    // Dividing by the area in square metres keeps the mass at 6 for any sprite size.
    box.density = wreck_mass / (box.width * box.height / (ppm * ppm));
    def.shapes.push_back(box);
    wreck.body = wreck.game().physics().create_body(&wreck, def);
    return wreck.body != nullptr;
}

boss_death* death_of_fight(eng::Game& g) {
    for (eng::Instance* i : g.ordered())
        if (auto* d = dynamic_cast<boss_death*>(i); d && d->alive()) return d;
    return nullptr;
}

}  // namespace game::boss
