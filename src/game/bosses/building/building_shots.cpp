/*
 * Moves the boss's bullet and shell by setting their body's velocity each step, while overlap
 * tests on blocks and the soldier decide when they burst. The tests run before the velocity is
 * set, and each ending returns at once, so a spent shot is not driven further.
 */
#include "game/bosses/building/building_shots.h"

#include "engine/core/game.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/bosses/tank/boss_tank_shots.h"
#include "game/enemies/kamikaze/obj_bomb_explo.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

namespace {

/** A body that meets nothing and feels no gravity: the shot's own tests end it. */
void make_body(eng::Instance& self) {
    // The box is measured from the sprite, so set_sprite() has to come before this call; without a
    // sprite the shot gets no body and does not move.
    if (!self.sprite) return;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, self.x, self.y);
    def.gravity = false;
    def.category = game::cat::shell;
    def.mask = 0;
    const eng::Sprite& s = *self.sprite;
    eng::ShapeDef box;
    box.width = s.bbox_right - s.bbox_left;
    box.height = s.bbox_bottom - s.bbox_top;
    // The offset runs from the sprite's origin to the middle of its box: edges 2 and 10 with the
    // origin at 4 give 6 - 4 = 2.
    box.offset_x = (s.bbox_left + s.bbox_right) / 2.0 - s.origin_x;
    box.offset_y = (s.bbox_top + s.bbox_bottom) / 2.0 - s.origin_y;
    def.shapes.push_back(box);
    self.body = self.game().physics().create_body(&self, def);
}

bool above_room(const eng::Instance& self) {
    return self.bbox().bottom <= 0;
}

}  // namespace

void boss_bullet21::on_create() {
    set_sprite("spr_boss_bullet21");
    make_body(*this);
}

void boss_bullet21::on_step() {
    if (game::pause_freeze(*this)) return;
    if (game::boss::remove_if_out_of_room(*this)) return;
    const eng::Box b = bbox();
    char_* player =
        collision_rectangle<char_>(b.left + spare_left, b.top, b.right, b.bottom, false, false);
    if (player || place_meeting<block>(x, y)) {
        destroy();
        auto* impact = game().create<boss_bullet3>(x, y);
        impact->depth = -100;
        impact->image_xscale = image_xscale;
        if (player) game::boss::shot_hits_player(*player, *this);
        return;
    }
    // The scale picks the direction: 1 flies left at 3, -1 flies right.
    if (body) body->set_velocity(-speed * image_xscale, 0);
}

void boss_building_object175::on_create() {
    set_sprite("spr_building_shell");
    speed = 0;
    clear = 0;
    make_body(*this);
}

void boss_building_object175::on_step() {
    if (game::pause_freeze(*this)) return;
    if (game::boss::remove_if_out_of_room(*this)) return;
    // A shell that has wholly passed the room's top goes without a blast.
    if (above_room(*this)) {
        destroy();
        return;
    }
    const eng::Box b = bbox();
    const bool ground = collision_line<block>(b.left, b.bottom, b.right, b.bottom, false, false);
    // a rising shell starts in the roof under its cannon
    if (!ground) clear = 1;
    const bool player = collision_line<char_>(b.left, b.bottom, b.right, b.bottom, false, false);
    // The soldier bursts the shell even while clear is 0; ground has to wait until one step has
    // found the bottom edge free.
    if (player || (ground && clear == 1)) {
        auto* blast = game().create<obj_bomb_explo>(x, y);
        blast->depth = depth;
        blast->image_index = 1;
        destroy();
        return;
    }
    if (body) body->set_velocity(0, speed);
}

void boss_building_object175::fields(eng::FieldVisitor& v) {
    v("speed", speed)("clear", clear);
}
