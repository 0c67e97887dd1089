/*
 * Runs the tank's two guns from a shared count of frames with the soldier in sight. At thirty the
 * gun's at_thirty starts a firing animation, and from then on the animation's ends, not the steps,
 * release the shots and finish the volley. Each gun finds its partner through the hull's handles
 * and sets its count back.
 */
#include "game/bosses/tank/boss_tank_guns.h"

#include "game/bosses/tank/boss_tank_mob.h"
#include "game/bosses/tank/boss_tank_shots.h"
#include "game/bosses/tank/boss_tank_wheleup.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

namespace {

template <class T>
void fire(eng::Instance& gun, double height) {
    // At scale 1 the tank looks left, so a gun at x 100 fires from 82; at scale -1 it fires from
    // 118.
    const double s = gun.image_xscale;
    T* shot = gun.game().create<T>(gun.x - tank_gun::muzzle_ahead * s, gun.y - height);
    shot->depth = gun.depth + 1;
    shot->image_xscale = s;
}

}  // namespace

void tank_gun::on_step() {
    if (game::pause_freeze(*this)) return;
    auto* h = game().get<boss_tank_wheleup>(hull);
    if (!game().all<boss_tank_mob>().empty()) {
        // Frames out of sight do not lower the count, so the thirty need not be in a row.
        if (h && h->active == 1 && count < frames_to_fire && sees_player()) count += 1;
        if (count == frames_to_fire) at_thirty();
    }
    if (h) active = h->active;
}

bool tank_gun::sees_player() const {
    const double s = image_xscale, ly = y - sight_height();
    return collision_line<char_>(x - sight_from * s, ly, x - sight_to * s, ly, false, true) !=
           nullptr;
}

tank_gun* tank_gun::other() const {
    auto* h = game().get<boss_tank_wheleup>(hull);
    if (!h) return nullptr;
    // The hull holds both handles: if its cannon is this gun, the partner is the head gun,
    // otherwise the cannon.
    return dynamic_cast<tank_gun*>(game().get(h->cannon == handle() ? h->head_gun : h->cannon));
}

void tank_gun::fields(eng::FieldVisitor& v) {
    boss_part::fields(v);
    v("count", count)("bullet", bullet)("hull", hull);
}

void boss_tank_dau::on_create() {
    boss_part::on_create();
    set_sprite("sprite194");
    image_speed = 1;
    count = bullet = 0;
}

void boss_tank_dau::at_thirty() {
    const eng::Sprite* firing = game().sprites().find("sprite1941");
    // This runs in each step while count is 30; without the test the animation would restart at
    // frame 0 and never reach its end.
    if (sprite != firing) {
        sprite = firing;
        image_index = 0;
    }
    if (tank_gun* cannon = other()) cannon->count = 0;
}

void boss_tank_dau::on_animation_end() {
    if (sprite != game().sprites().find("sprite1941")) return;
    bullet += 1;
    // The fifth bullet resets the gun first and is still fired below.
    if (bullet >= volley) {
        count = 0;
        set_sprite("sprite194");
        bullet = 0;
    }
    fire<boss_bullet2>(*this, muzzle_height);
}

void boss_tank_than::on_create() {
    boss_part::on_create();
    set_sprite("sprite195");
    image_index = 0;
    image_speed = 0;
    count = bullet = 0;
}

void boss_tank_than::at_thirty() {
    // A moving barrel means a volley is under way, so the head gun's count is set back once, at
    // the start.
    if (image_speed != 0) return;
    image_index = 0;
    image_speed = barrel_speed;
    if (tank_gun* head = other()) head->count = 0;
}

void boss_tank_than::on_animation_end() {
    const eng::Sprite* barrel = game().sprites().find("sprite195");
    // Forward end: the barrel is out. The sprite changes here, so the last test in this method
    // fires the first shell in the same call.
    if (sprite == barrel && image_speed > 0) {
        set_sprite("sprite1951");
        image_index = 0;
        image_speed = 1;
    } else if (sprite == barrel && image_speed < 0) {
        // Backward end: the barrel is in again, and only now can the count start towards a new
        // volley.
        image_index = 0;
        image_speed = 0;
        bullet = 0;
        count = 0;
    }
    if (sprite == game().sprites().find("sprite1951")) fire_shell();
}

void boss_tank_than::fire_shell() {
    bullet += 1;
    fire<boss_bullet_b_1>(*this, muzzle_height);
    if (bullet >= volley) {
        set_sprite("sprite195");
        // The same sheet is played backwards from this frame to draw the barrel in.
        image_index = barrel_out_frame;
        image_speed = -barrel_speed;
    }
}
