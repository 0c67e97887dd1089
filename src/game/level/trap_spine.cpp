#include "game/level/trap_spine.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/block.h"

void trap_spine::on_create() {
    is_boss = 0;
    set_sprite("spine");
    // A placed root never stays: the strip the player meets is a trap_spine1.
    trap_spine1* strip = game().create<trap_spine1>(x, y);
    // Its own creation has already moved it one step back from depth 0.
    strip->depth += depth;
    destroy();
}

void trap_spine::on_step() {
    pause_freeze();
}

bool trap_spine::pause_freeze() {
    if (global.c_gamepause != 1) return false;
    game().deactivate(*this);
    return true;
}

void trap_spine::fields(eng::FieldVisitor& v) {
    v("is_boss", is_boss)("active", active);
}

void trap_spine1::on_create() {
    is_boss = 0;
    set_sprite("spine");
    depth += 1;
}

void trap_spine11::on_create() {
    set_sprite("spine11");
    depth += 1;
    is_boss = 0;
}

void trap_spine12::on_create() {
    is_boss = 0;
    set_sprite("spine12");
    depth -= 1;
}

void trap_spine2::on_create() {
    set_sprite("spine21");
    image_speed = 0;
    // The tile under the spikes is solid ground; the picture is ours, so it stays hidden.
    block* tile = game().create<block>(x, y);
    tile->depth = depth;
    tile->visible = false;
    is_boss = 0;
}

void trap_spine2::on_draw() {
    const eng::Sprite* picture = game().sprites().find("spine211");
    if (!picture) return;
    eng::SpriteDraw how;
    how.xscale = image_xscale;
    how.yscale = image_yscale;
    how.angle = image_angle;
    how.alpha = image_alpha;
    game().renderer().draw_sprite(*picture, 0, x, y, how);
}
