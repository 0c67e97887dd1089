// The death body and the level-failed menu.
#include "game/player/death/char_die.h"

#include <algorithm>
#include <vector>

#include "engine/core/game.h"
#include "engine/input/keycodes.h"
#include "engine/outside/outside.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/player/death/ads_reward.h"
#include "game/player/death/death_photo.h"
#include "game/player/physics_tuning.h"
#include "game/startup/ads_clock.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"

namespace {

using game::LevelMenuPanel;

// Steps from the death to the darkened screen and the revive offer.
constexpr int fall_frames = 80;
constexpr const char* failed_title = "LEVEL FAILED";
constexpr double failed_title_x = 360;

// The same code as the revive offer's No, which is why the button needs arming.
constexpr int code_upgrade = eng::key::n;
constexpr int code_share = eng::key::left_system;
// The upgrade button and its label, top right, at three times their size.
constexpr double upgrade_x = 762, upgrade_y = 3;
constexpr double upgrade_key_y = 16, upgrade_key_size = 90;
constexpr double label_x = 534, label_y = 63;
constexpr double art_scale = 3;
// The share card: the photo at half size in a rounded frame, its button below it.
constexpr double card_half = 0.5;
// The photo's 384 pixels at half size make 192, and 5 more for the border give 197, measured from
// the photo's corner.
constexpr double card_border = 5, card_outer = 197;
constexpr double share_dx = 40, share_dy = 165, share_w = 111, share_h = 60;

// A sprite missing from the bank is skipped, so the menu still works without its picture.
void draw_art(eng::Game& g, const char* name, int frame, double x, double y) {
    const eng::Sprite* s = g.sprites().find(name);
    if (!s) return;
    eng::SpriteDraw how;
    how.xscale = how.yscale = art_scale;
    g.renderer().draw_sprite(*s, frame, x, y, how);
}

}  // namespace

double char_die::card_x() {
    return 40;
}

double char_die::card_y() {
    // A view height of 160 gives 240 - 150 = 90; a height of 200 gives 150.
    return global.heigh * 3.0 / 2.0 - 150;
}

void char_die::on_create() {
    eng::Game& g = game();
    make_body();
    if (!global.music_track.empty()) g.audio().stop_sound(global.music_track);
    if (global.sfx == 1) g.audio().play_sound("s_char_die", 52, false);
    // Whatever he chooses next, the coins he picked up in this attempt stay his.
    game::SaveStore& store = game::save_store();
    // The coins go into the store first; save() then writes them out.
    game::coins_store(store);
    store.save();
    // Counts deaths since the last rewarded revive, which sets it back to 0.
    global.ads_count += 1;
    alarm[0] = fall_frames;
    panel.select = 0;
    panel.selectmax = 3;
    // Only the codes are chosen here. The touch keys are registered in open_menu(), so the slots
    // cannot be touched during the fall or the offer.
    panel.codes = game::LevelMenuPanel::slot_codes;
    panel.icons = {"spr_retry", "spr_sfx", "spr_music", "spr_exit"};
}

// The same box and mass as the soldier's, so the death hop lifts it as far as a jump.
void char_die::make_body() {
    namespace t = player_tuning;
    eng::ShapeDef shape;
    shape.kind = eng::ShapeDef::Kind::box;
    shape.width = 2 * t::body_half_width;
    // The box reaches from body_top, a negative offset, down to foot_lift above the origin. With a
    // top of -20 and a lift of 2, for example, the height is 18 and the centre -11, so it spans
    // -20 to -2.
    shape.height = -t::body_top - t::foot_lift;
    shape.offset_y = t::body_top / 2 - t::foot_lift / 2;
    const double ppm = eng::PhysicsScale::pixels_per_metre;
    // Density is mass over area in square metres, hence the division by pixels per metre squared.
    // The body then weighs mass_kg whatever the box's size.
    shape.density = t::mass_kg / (shape.width * shape.height / (ppm * ppm));
    shape.friction = 0.5;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.category = game::cat::effect;
    // The mask holds only the ground, so the body lands on it and passes through everything else.
    def.mask = game::cat::ground;
    def.shapes.push_back(shape);
    body = game().physics().create_body(this, def);
}

void char_die::on_step() {
    if (global.c_gamepause == 1) {
        // The physics body is switched off along with the instance, or it could go on falling
        // during the pause. The first step after the pause switches it on again.
        if (body) body->set_active(false);
        game().deactivate(*this);
        return;
    }
    if (body) body->set_active(true);
}

void char_die::on_alarm(int n) {
    if (n == 0) {
        // The offer may decide in its on_create() to step aside, so alarm 1 can already be set
        // when create() returns.
        if (auto* offer = game().create<ads_reward>(x, y)) offer->depth = depth - 1;
        // An offer that steps aside at once set alarm 1 inside this alarm phase, which
        // still counts it down this frame: the menu comes a full 20 steps later.
        if (alarm[1] > 0) alarm[1] += 1;
        black_draw = 1;
    } else if (n == 1) {
        // Alarm 1 is set by the offer, both when it steps aside and when it closes without a
        // revive.
        open_menu();
    }
}

void char_die::on_draw_end() {
    if (!sprite) return;
    eng::Renderer& r = game().renderer();
    eng::SpriteDraw how;
    how.xscale = image_xscale;
    how.yscale = image_yscale;
    how.alpha = image_alpha;
    r.draw_sprite(*sprite, frame(), x, y, how);
    if (const eng::Sprite* gun = game().sprites().by_number(C_sprite_gun)) {
        // The gun takes only the direction of the body's horizontal scale, not its size; vertical
        // scale and alpha carry over unchanged.
        how.xscale = image_xscale > 0 ? 1 : -1;
        // A gun with fewer frames wraps round: body frame 5 on a three-frame gun shows frame 2.
        // The max keeps an empty sprite from dividing by zero.
        r.draw_sprite(*gun, frame() % std::max(1, gun->frame_count()), x, y, how);
    }
}

void char_die::open_menu() {
    eng::Game& g = game();
    active = 1;
    upgrade_armed = 0;
    panel.open(g);
    eng::Input& in = g.input();
    // An id other than 0 means the key exists already; registering it again would lose the first
    // id and leave that key behind.
    if (upgrade_key_ == 0)
        upgrade_key_ = in.add_virtual_key(upgrade_x, upgrade_key_y, upgrade_x + upgrade_key_size,
                                          upgrade_key_y + upgrade_key_size, code_upgrade);
    if (share_key_ == 0) {
        const double sx = card_x() + share_dx, sy = card_y() + share_dy;
        share_key_ = in.add_virtual_key(sx, sy, sx + share_w, sy + share_h, code_share);
    }
}

// Can be called repeatedly, since the ids are cleared: retry and leaving call it, then
// on_destroy() again. It leaves active at 1, so the menu is still drawn until the room changes,
// but the closed panel makes menu() skip its choices.
void char_die::close_menu() {
    eng::Game& g = game();
    panel.close(g);
    if (upgrade_key_ != 0) g.input().delete_virtual_key(upgrade_key_);
    if (share_key_ != 0) g.input().delete_virtual_key(share_key_);
    upgrade_key_ = share_key_ = 0;
}

void char_die::on_draw_gui() {
    if (black_draw == 1) LevelMenuPanel::draw_darkening(game());
    if (active == 1) menu();
}

void char_die::menu() {
    eng::Game& g = game();
    eng::Input& in = g.input();
    panel.draw_box(g, failed_title, failed_title_x);
    share_card();
    draw_art(g, "spr_textbuy", 1, label_x, label_y);
    if (in.pressed(code_upgrade)) upgrade_armed = 1;
    const bool upgrade_down = upgrade_armed == 1 && in.check(code_upgrade);
    draw_art(g, "sprite3521", upgrade_down ? 1 : 0, upgrade_x, upgrade_y);
    if (!panel.is_open()) {  // on the way out of the room
        panel.draw_icons(g);
        return;
    }

    if (upgrade_armed == 1 && in.released(code_upgrade)) {
        upgrade_armed = 0;
        leave_for("upgrade");
        // Each way out of this method draws the icons, so they do not vanish for a frame.
        panel.draw_icons(g);
        return;
    }
    // The upgrade button returned above, so a frame never leads to both it and a slot. When
    // nothing is chosen the slot is -1, which apply_switch() ignores.
    const int slot = panel.update(g);
    if (slot == 0) {
        retry();
    } else if (slot == 3) {
        leave_for("cover");
    } else {
        LevelMenuPanel::apply_switch(slot);
    }
    panel.draw_icons(g);
}

void char_die::share_card() {
    eng::Game& g = game();
    const eng::Sprite* photo = game::death_photo(g);
    // Without a photo there is no card, and a release on its touch key does nothing.
    if (!photo) return;
    eng::Renderer& r = g.renderer();
    const double cx = card_x(), cy = card_y();
    r.draw_round_rect(cx - card_border, cy - card_border, cx + card_outer, cy + card_outer, 8,
                      eng::colors::white, 1, true);
    eng::SpriteDraw half;
    half.xscale = half.yscale = card_half;
    r.draw_sprite(*photo, 0, cx, cy, half);
    eng::Input& in = g.input();
    draw_art(g, "spr_facebook_share_button", in.check(code_share) ? 1 : 0, cx + share_dx,
             cy + share_dy);
    if (!in.released(code_share)) return;
    if (g.system() == eng::System::android) {
        // The latest photo of this attempt; every photo goes to the same file anyway.
        const std::vector<char_take_picture*> holders = g.all<char_take_picture>();
        // Goes from the last holder back, skipping those whose path is still empty, and shares one
        // picture at most.
        for (auto it = holders.rbegin(); it != holders.rend(); ++it) {
            if ((*it)->part.empty()) continue;
            g.outside().share_image((*it)->part, "");
            g.outside().analytics("Share_App", "", "", "");
            break;
        }
    }
    LevelMenuPanel::click(g);
}

void char_die::retry() {
    eng::Game& g = game();
    game::interstitial_gate(g);
    close_menu();
    // A new attempt may offer a revive again. This has to be cleared before the room restarts, as
    // the global outlives the room's instances.
    global.Admob_reward_reborn = 0;
    g.restart_room();
}

void char_die::leave_for(const char* room) {
    // Keys stay while the room cannot be entered, so the menu still works.
    if (game().goto_room(room)) close_menu();
}

void char_die::on_destroy() {
    close_menu();
}
