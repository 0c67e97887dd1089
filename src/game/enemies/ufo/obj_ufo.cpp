/*
 * Flies a ufo sideways with a beam under it. Each step measures the beam first; motion() then
 * turns at walls, kills and hurts along that length, and sets the velocity. Drawing uses the same
 * length, so what is seen and what hurts agree.
 */
#include "game/enemies/ufo/obj_ufo.h"

#include "engine/core/game.h"
#include "engine/render/renderer.h"
#include "game/enemies/kill_write.h"
#include "game/enemies/ufo/obj_ufo_flip.h"
#include "game/enemies/ufo/obj_ufo_up.h"
#include "game/enemies/ufo/ufo_beam.h"
#include "game/level/block.h"
#include "game/player/char_.h"

using game::sign_of;

void obj_ufo::on_create() {
    UfoForm::on_create();
    leng = game::ufo_beam_length(*this);
}

void obj_ufo::on_step() {
    // Must come before the stages: motion() reads the length through beam_bottom().
    leng = game::ufo_beam_length(*this);
    UfoForm::on_step();
}

const game::EnemyRules& obj_ufo::rules() const {
    static const game::EnemyRules r{.order = game::family_order,
                                    .knock_up = 0,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = game::Remains{},
                                    .other_form = game::kind_of<obj_ufo_flip>};
    return r;
}

double obj_ufo::beam_bottom() const {
    // With leng 2.5 the beam ends 40 px below y.
    return y + game::ufo_beam_piece * leng;
}

void obj_ufo::motion() {
    if (speed > 0 && wall_beside(1)) speed = -speed;
    // Tests the speed as the line above left it: with walls on both sides it turns twice and keeps
    // its old direction.
    if (speed < 0 && wall_beside(-1)) speed = -speed;

    if (place_meeting<jet_stop_block>(x, y)) {
        become<obj_ufo_up_gone>();
        // This ufo has just been replaced and destroyed, so it must not kill, hurt or move any
        // more.
        return;
    }

    game::kill_write(game(), x, y, x, beam_bottom(), this);
    beam_hurt();

    if (body) body->set_velocity(speed, 0);
    if (speed != 0) image_xscale = sign_of(speed);
}

void obj_ufo::beam_hurt() {
    char_* p = collision_rectangle<char_>(x - beam_half_width, y, x + beam_half_width,
                                          beam_bottom(), false, true);
    if (!p || !game::ufo_may_target(*p)) return;
    HurtSource src;
    // A soldier exactly at the ufo's x is pushed right.
    src.force_x = p->x < x ? -knock : knock;
    src.force_y = -knock;
    src.release_joint = false;  // he stays on the platform he rides
    src.needs_control = true;
    p->hurt(src);
}

void obj_ufo::on_draw() {
    const eng::SpriteBank& bank = game().sprites();
    eng::Renderer& r = game().renderer();
    const auto piece = [&](const char* name, double py) {
        const eng::Sprite& s = bank.get(name);
        // The saucer's frame is wrapped to each piece's own frame count, as the sheets may differ
        // in length.
        r.draw_sprite(s, frame() % s.frame_count(), x, py, eng::SpriteDraw{});
    };
    piece(beam_head, y);
    if (leng > 1) {
        // With leng 3.5 the middles stand 16 and 32 px down and the end piece 40 px down,
        // overlapping the last middle so that the beam stops at exactly 56 px. At leng 1 or less
        // only the head is drawn.
        for (int i = 1; i < leng - 1; ++i) piece(beam_middle, y + game::ufo_beam_piece * i);
        piece(beam_end, y + game::ufo_beam_piece * (leng - 1));
    }
    Enemy::on_draw();
}

void obj_ufo::fields(eng::FieldVisitor& v) {
    UfoForm::fields(v);
    v("leng", leng);
}
