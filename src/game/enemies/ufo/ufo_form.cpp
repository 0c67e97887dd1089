/*
 * Holds what the flying ufos share: their defaults, a kinematic body, the hum and the values
 * handed from form to form. on_create must finish before a carried speed or yset is written, since
 * it sets both. The hum is checked again after each step's stages.
 */
#include "game/enemies/ufo/ufo_form.h"

#include "engine/audio/audio.h"
#include "engine/core/game.h"
#include "game/enemies/ufo/obj_ufo_flip.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/player/char_.h"

namespace game {

namespace {

// The saucer's box, standing on the origin.
constexpr double body_width = 20, body_height = 10;

}  // namespace

void UfoHum::keep(eng::Audio& audio, const char* name, int priority, bool on_now) {
    // Acts only on a change, so calling it every step does not start the loop again.
    if (on_now == on()) return;
    if (!on_now) {
        stop();
        return;
    }
    audio_ = &audio;
    id_ = audio.play_sound(name, priority, true);
}

void UfoHum::stop() {
    // Both on_destroy and the destructor may call this; the second call finds nothing to stop.
    if (!audio_) return;
    audio_->stop_sound(id_);
    audio_ = nullptr;
    id_ = 0;
}

bool ufo_may_target(const char_& p) {
    const eng::Game& g = p.game();
    // x 0 is inside and x equal to the room's width is outside; a soldier above the room's top
    // still counts.
    return p.hp > 0 && p.x >= 0 && p.x < g.room_width() && p.y <= g.room_height();
}

void UfoForm::on_create() {
    speed = -1;
    image_xscale = -1;
    hp = start_hp;
    hit = 0;
    flip = 0;
    boom = 0;
    depth = form_depth;
    set_sprite(sprite_name);
    // It flies only by the velocity it is given: gravity and pushes leave it be.
    eng::BodyDef def = eng::body_at(eng::BodyType::kinematic, x, y);
    def.category = cat::enemy;
    def.mask = cat::ground | cat::bomb;
    eng::ShapeDef box;
    box.width = body_width;
    box.height = body_height;
    // Half the height up, so the box spans from y - 10 to y.
    box.offset_y = -body_height / 2;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
    // A first height only: become() and carry_back overwrite it with the one carried over.
    yset = body->y();
    hum();
}

void UfoForm::on_step() {
    Enemy::on_step();
    // A stage may have destroyed it during this step, and a ufo that is gone must not start
    // humming again.
    if (alive()) hum();
}

void UfoForm::on_destroy() {
    hum_.stop();
}

void UfoForm::hum() {
    const eng::Box b = bbox();
    const eng::View& v = game().view();
    const bool seen =
        b.right > v.x && b.left < v.x + v.width && b.bottom > v.y && b.top < v.y + v.height;
    // Frozen by the pause it falls silent, and picks up again when play goes on.
    hum_.keep(game().audio(), hum_sound, hum_priority, seen && active() && global.sfx == 1);
}

void UfoForm::carry_into(Enemy& form) {
    // Holds only while every flying form's other_form is obj_ufo_flip.
    auto& down = static_cast<obj_ufo_flip&>(form);
    down.speed = speed;
    down.yset = yset;
}

void UfoForm::fields(eng::FieldVisitor& v) {
    obj_dog::fields(v);
    v("yset", yset);
}

}  // namespace game
