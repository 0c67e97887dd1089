#include "game/startup/fades.h"

#include <algorithm>
#include <string>

#include "engine/core/game.h"

namespace {
// Fades draw over every other GUI drawing.
constexpr int fade_depth = -100000;
}  // namespace

void object2671::on_create() {
    set_sprite("spr_splash");
    image_speed = 0;
    fill = 0;
}

void object2671::on_step() {
    if (fill < 1)
        fill += 0.01;
    else if (game().count<add_black>() == 0) {
        auto* fade = game().create<add_black>(x, y);
        fade->depth = -99;
    }
}

void object2671::on_draw() {
    draw_self();
    eng::SpriteDraw how;
    how.xscale = fill < 1 ? fill : 1;
    game().renderer().draw_sprite(game().sprites().get("sprite31211"), 0, x + 3, y, how);
}

void add_black::on_step() {
    alpha += 0.05;
    if (alpha > 1 && !armed) {
        armed = true;
        alarm[1] = 30;
    }
}

void add_black::on_alarm(int n) {
    if (n == 1) game().goto_room("cover");
}

void add_black::on_draw() {
    // The room's first 300 x 160 and whatever a taller view shows around it, so a tall
    // screen fades wholly to black too.
    const eng::View& v = game().view();
    double x1 = std::min(0.0, v.x), y1 = std::min(0.0, v.y);
    double x2 = std::max(300.0, v.x + v.width), y2 = std::max(160.0, v.y + v.height);
    game().renderer().draw_rect(x1, y1, x2, y2, eng::colors::black, alpha > 1 ? 1 : alpha, false);
}

void enter_room_black::on_create() {
    alpha = 1;
    depth = fade_depth;
}

void enter_room_black::on_step() {
    if (alpha > 0) alpha -= 0.02;
}

void enter_room_black::on_draw_gui() {
    if (alpha > 0) game().renderer().draw_rect(0, 0, 900, 1200, eng::colors::black, alpha, false);
}

void room_go_to_black::on_create() {
    alpha = 0;
    depth = fade_depth;
}

void room_go_to_black::on_step() {
    // a refused room clears the screen again; its creator takes control back once it is gone
    if (refused) {
        alpha -= 0.05;
        if (alpha <= 0) destroy();
        return;
    }
    if (alpha < 1) {
        alpha += 0.05;
        return;
    }
    // asked again each step until the room changes
    if (!game().goto_room(room_go)) {
        refused = true;
        game().debug("room_go_to_black: room " + std::to_string(room_go) +
                     " cannot be entered; fading back");
    }
}

void room_go_to_black::on_draw_gui() {
    if (alpha > 0)
        game().renderer().draw_rect(0, 0, 900, 1200, eng::colors::black, std::min(alpha, 1.0),
                                    false);
}
