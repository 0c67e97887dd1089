// The respawn after water or a revive: the hold on safe ground and the teleport-in.
#include "game/player/respawn/respawn.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/platforms/trap_move.h"
#include "game/level/swings/trap_swing_block.h"
#include "game/player/char_.h"

namespace {

constexpr int hold_frames = 60;
constexpr int teleport_depth = 201;
constexpr int invulnerable_frames = 100;
constexpr const char* arrival_sheet = "sprite55";
constexpr const char* arrival_beam = "sprite56";
constexpr int beam_frames = 6;  // the beam shows over the sheet's first frames
constexpr double beam_stretch = 12;
constexpr double beam_rise = 64;

// He is put back where the platform stands now: on a swinging one at its origin, on a
// moving one over its middle.
constexpr double moving_middle = 16;

struct Point {
    double x, y;
};

Point physics_position(const eng::Instance& i) {
    return i.body ? Point{i.body->x(), i.body->y()} : Point{i.x, i.y};
}

char_* the_soldier(eng::Game& g) {
    return game::find_player(g);
}

}  // namespace

void blacktrack_setview::fields(eng::FieldVisitor& v) {
    v("ground", ground)("recorded_x", recorded_x)("recorded_y", recorded_y);
    v("offset_x", offset_x);
}

void blacktrack_setview::place(char_& soldier) const {
    Point at{recorded_x, recorded_y};
    if (eng::Instance* g = game().get(ground)) {
        const Point now = physics_position(*g);
        if (g->is<trap_swing_block>())
            at = now;
        else if (g->is<trap_move>())
            at = {now.x + moving_middle, now.y};
        else
            // any other ground carries him along if it moves; ground that stands still
            // leaves him on the recorded point
            at = {now.x + offset_x, now.y};
    }
    // Zeroing the velocity keeps the hold from building up a fall he would land with.
    if (soldier.body) {
        soldier.body->set_position(at.x, at.y);
        soldier.body->set_velocity(0, 0);
    }
    soldier.x = at.x;
    soldier.y = at.y;
}

void blacktrack_setview::on_create() {
    char_* soldier = the_soldier(game());
    if (!soldier) {
        destroy();
        return;
    }
    ground = global.block_backtrack;
    recorded_x = soldier->x_phy_blacktrack;
    recorded_y = soldier->y_phy_blacktrack;
    offset_x = soldier->x_phy_blacktrack - soldier->block_x_blacktrack;
    place(*soldier);
    alarm[0] = hold_frames;
    soldier->jump_into_watter = 0;
}

void blacktrack_setview::on_step() {
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return;
    }
    if (char_* soldier = the_soldier(game())) place(*soldier);
}

void blacktrack_setview::on_alarm(int n) {
    if (n != 0) return;
    if (char_* soldier = the_soldier(game())) {
        const Point at = physics_position(*soldier);
        if (auto* tele = game().create<char_teleport_effect>(at.x, at.y))
            tele->depth = teleport_depth;
    }
    destroy();
}

void char_teleport_effect::on_create() {
    set_sprite(arrival_sheet);
    if (global.sfx == 1) game().audio().play_sound("s_char_teleport", 51, false);
    global.c_camera_controll = 1;
    if (char_* soldier = the_soldier(game())) {
        image_xscale = soldier->image_xscale;
        soldier->hit = 1;
    }
}

void char_teleport_effect::on_step() {
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return;
    }
    if (char_* soldier = the_soldier(game())) {
        const Point at = physics_position(*soldier);
        x = at.x;
        y = at.y;
    }
}

void char_teleport_effect::on_draw() {
    draw_self();
    if (frame() >= beam_frames) return;
    if (const eng::Sprite* beam = game().sprites().find(arrival_beam)) {
        eng::SpriteDraw tall;
        tall.xscale = image_xscale;
        tall.yscale = beam_stretch;
        game().renderer().draw_sprite(*beam, 0, x, y - beam_rise, tall);
    }
}

void char_teleport_effect::on_animation_end() {
    global.c_controll = 1;
    if (char_* soldier = the_soldier(game())) {
        soldier->visible = true;
        soldier->alarm[char_::invulnerable] = invulnerable_frames;
    }
    destroy();
}
