// The death photo: a square of the screen around the soldier, framed and saved.
#include "game/player/death/death_photo.h"
#include "engine/core/game.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int wait_frames = 5;
// The soldier stands this far from the crop's left edge and above its bottom.
constexpr int soldier_from_left = 240;
constexpr int soldier_from_top = 350;
constexpr const char* frame_picture = "sprite351";
constexpr double frame_scale = 2;
constexpr int frame_drop = 16;
constexpr const char* photo_name = "spr_facebook";
constexpr double screen_scale = 3;  // screen-picture pixels per room pixel

int clamp_crop(double at, int picture_size) {
    const int most = std::max(0, picture_size - game::death_photo_size);
    return std::clamp(static_cast<int>(std::lround(at)), 0, most);
}

}  // namespace

namespace game {

// The photo lives in the game's sprite bank so it outlives rooms and goes with the
// game; every new photo is written into the same sprite, which releases the old
// picture in the renderer.
const eng::Sprite* death_photo(eng::Game& g) {
    const eng::Sprite* s = g.sprites().find(photo_name);
    return s && s->frame_count() > 0 ? s : nullptr;
}

void forget_death_photo(eng::Game& g) {
    if (const eng::Sprite* s = g.sprites().find(photo_name))
        const_cast<eng::Sprite*>(s)->frames.clear();  // the bank owns it mutable
}

}  // namespace game

void char_take_picture::on_create() {
    sur = 0;
    alarm[0] = wait_frames;
}

void char_take_picture::on_alarm(int n) {
    if (n == 0) copy_screen();
}

bool char_take_picture::copy_screen() {
    eng::Renderer& r = game().renderer();
    if (sur != 0 && r.surface_exists(sur)) r.free_surface(sur);
    sur = r.create_surface(r.app_surface_width(), r.app_surface_height());
    if (sur == 0 || !r.surface_exists(sur)) {
        sur = 0;
        return false;
    }
    r.copy_app_surface(sur, 0, 0);
    return true;
}

void char_take_picture::on_draw_gui() {
    if (sur != 0) take();
}

void char_take_picture::take() {
    eng::Game& g = game();
    eng::Renderer& r = g.renderer();
    // A device reset since the copy took it away: the screen still shows the same
    // place, so a fresh copy serves.
    if (!r.surface_exists(sur) && !copy_screen()) return;

    xw = clamp_crop((x - g.view().x) * screen_scale - soldier_from_left, r.surface_width(sur));
    yw = clamp_crop((y - g.view().y) * screen_scale - soldier_from_top, r.surface_height(sur));

    if (const eng::Sprite* mark = g.sprites().find(frame_picture)) {
        eng::SpriteDraw how;
        how.xscale = how.yscale = frame_scale;
        r.set_target(sur);
        r.draw_sprite(*mark, 0, xw, yw + frame_drop, how);
        r.reset_target();
    }

    const int side = game::death_photo_size;
    eng::Sprite* photo = nullptr;
    if (const eng::Sprite* held = g.sprites().find(photo_name)) {
        photo = const_cast<eng::Sprite*>(held);
        if (!r.sprite_from_surface(sur, xw, yw, side, side, *photo)) photo = nullptr;
    } else {
        eng::Sprite fresh;
        fresh.name = photo_name;
        if (r.sprite_from_surface(sur, xw, yw, side, side, fresh))
            photo = const_cast<eng::Sprite*>(g.sprites().add(std::move(fresh)));
    }
    if (photo) {
        part = g.data_dir() + "/" + game::death_photo_file;
        if (!r.save_sprite_png(*photo, 0, part)) g.debug("death photo: cannot save " + part);
    }
    r.free_surface(sur);
    sur = 0;
}

void char_take_picture::on_destroy() {
    if (sur != 0) game().renderer().free_surface(sur);
    sur = 0;
}
