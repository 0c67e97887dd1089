// The soldier's creation, timers, pause freeze, drawing and GUI fade-in.
#include <cmath>

#include "engine/core/game.h"
#include "engine/input/keycodes.h"
#include "engine/outside/adverts.h"
#include "game/globals.h"
#include "game/headquarters/menu_help.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/player/char_.h"
#include "game/player/char_draw_gui.h"
#include "game/player/physics_tuning.h"
#include "game/player/respawn/screan_move.h"
#include "game/startup/music_controll.h"
#include "game/startup/save_store.h"
#include "game/startup/system_load.h"

namespace {

constexpr const char* arrival_sheet = "sprite55";
constexpr const char* arrival_beam = "sprite56";
constexpr const char* talk_prompt = "sprite8";
constexpr int beam_frames = 6;  // the beam shows over the arrival's first frames

/** The look a table entry may be read for; a stored look outside the twelve shows look 1. */
int look_index(int char_num) {
    return char_num >= 1 && char_num <= 12 ? char_num : 1;
}

/** Guns 5 to 9 of the rack have no overlay of their own and show gun 1's. */
int gun_index(int gun_num) {
    return gun_num >= 1 && gun_num <= 4 ? gun_num : 1;
}

}  // namespace

// Gives the kind name that fire() hands to make_named() for the muzzle effect. Numbers outside 1
// to 4 get no effect, and shot_of() returns null for the same numbers, so the two ranges have to
// change together.
const char* char_::muzzle_of(int gun_num) {
    switch (gun_num) {
        case 1:
            return "gun3effect1";
        case 2:
            return "gun7effect1";
        case 3:
            return "gun8effect1";
        case 4:
            return "gun9effect1";
        default:
            return "";
    }
}

// Each member is paired with its name as a string, so renaming a member does not rename what the
// visitor sees.
void char_::fields(eng::FieldVisitor& v) {
    v("hp", hp)("hpmax", hpmax)("hit", hit)("shader_var", shader_var)("blink_var", blink_var);
    v("jumpactive", jumpactive)("attack", attack)("boom_delay", boom_delay);
    v("phy_joint", phy_joint)("jump_into_watter", jump_into_watter);
    v("x_phy_blacktrack", x_phy_blacktrack)("y_phy_blacktrack", y_phy_blacktrack);
    v("block_x_blacktrack", block_x_blacktrack);
    v("viewx", viewx)("viewy", viewy)("guneffect", guneffect);
    v("C_sprite_run", C_sprite_run)("C_sprite_gethit", C_sprite_gethit);
    v("C_sprite_decoi", C_sprite_decoi)("C_sprite_gun", C_sprite_gun);
    v("subindex", subindex)("black_alpha", black_alpha);
    v("death_x", death_x)("death_y", death_y)("gui_shown", gui_shown);
    v("touch_keys", touch_keys);
}

// Builds the body from the tuned outline, a box with its two lower corners cut off, and places it
// at the current x and y. Since y grows downwards, body_top must be smaller than foot for the
// height to come out positive.
void char_::make_body() {
    namespace t = player_tuning;
    const double w = t::body_half_width, c = t::foot_chamfer, foot = -t::foot_lift;
    eng::ShapeDef shape;
    shape.kind = eng::ShapeDef::Kind::polygon;
    // Six corners as x, y pairs, clockwise on screen from the top left.
    shape.points = {-w,    t::body_top, w,      t::body_top, w,  foot - c,
                    w - c, foot,        -w + c, foot,        -w, foot - c};
    double width = 2 * w, height = foot - t::body_top;
    // With w 8, a height of 20 and c 2 this gives 16 * 20 - 4 = 316 square pixels.
    double area_px = width * height - c * c;  // the two cut corners are half a c x c square each
    double area_m2 =
        area_px / (eng::PhysicsScale::pixels_per_metre * eng::PhysicsScale::pixels_per_metre);
    // Density is worked back from the real area, so he weighs mass_kg whatever the outline. The
    // jump, knock and stomp forces are tuned against that mass, and a wrong area would change how
    // far they throw him.
    shape.density = t::mass_kg / area_m2;
    shape.friction = t::friction;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.category = game::cat::player;
    // Ground is the one category in the mask; explosions, spines, shots and enemies are found by
    // the box queries in damage_tests() instead.
    def.mask = game::cat::ground;
    def.shapes.push_back(shape);
    body = game().physics().create_body(this, def);
}

// Copies the stored bomb damage, look and gun into the globals. The muzzle name comes last because
// it is derived from the gun number just read.
void char_::read_build() {
    game::SaveStore& store = game::save_store();
    global.boom_dame = store.get_int(game::save_key::bomb_dame);
    global.char_num = store.get_int(game::save_key::char_num);
    global.gun_num = store.get_int(game::save_key::gun_num);
    guneffect = muzzle_of(global.gun_num);
}

// Places the touch areas in GUI coordinates, so the GUI size must be set first. The returned ids
// are kept for on_destroy().
void char_::add_touch_keys() {
    eng::Input& in = game().input();
    const double W = game().gui_width(), H = game().gui_height();
    struct Key {
        double x, y, w, h;
        int code;
    };
    // Position and size, turned into two corners below: with H 540 the first key covers 0, 360 to
    // 135, 540. draw_overlays() places the button sprites with its own numbers, so moving a key
    // here means moving its sprite there.
    const Key keys[] = {
        {0, H - 180, 135, 180, eng::key::a},       {135, H - 180, 135, 180, eng::key::d},
        {W - 240, H - 105, 93, 99, eng::key::j},   {W - 140, H - 105, 113, 99, eng::key::k},
        {W / 2 - 42, H - 75, 96, 48, eng::key::p}, {W - 120, H - 225, 93, 99, eng::key::i},
        {W - 64, 0, 64, 48, eng::key::f8},  // the store page
    };
    for (const Key& k : keys)
        touch_keys.push_back(in.add_virtual_key(k.x, k.y, k.x + k.w, k.y + k.h, k.code));
}

// Order matters here: the body before its position is read, the look tables and read_build()
// before the sprite numbers are picked, and the view and GUI sizes before the camera start and the
// touch keys. He starts without control, which on_animation_end() hands over.
void char_::on_create() {
    game::SaveStore& store = game::save_store();
    global.Gun1_dame = store.get_int(game::save_key::Gun1_dame);
    global.Gun2_dame = store.get_int(game::save_key::Gun2_dame);
    global.Gun3_dame = store.get_int(game::save_key::Gun3_dame);
    global.Gun4_dame = store.get_int(game::save_key::Gun4_dame);

    eng::View& view = game().view();
    view.width = global.width;
    view.height = global.heigh;

    game().adverts().load_interstitial();
    if (game().system() == eng::System::android)
        game().adverts().load_rewarded(global.Admob_reward);
    global.Admob_reward_reborn = 0;

    // The HUD starts hidden and is switched on by the first on_draw() after the arrival phase.
    if (char_draw_gui* hud = make<char_draw_gui>(x, y, -999)) hud->visible = false;

    if (global.sfx == 1) game().audio().play_sound("s_char_teleport", 51, false);
    // Not set_look_sprite(), which would set the phase to in_play and end the arrival at once.
    set_sprite(arrival_sheet);
    phase = Phase::arriving;
    depth = 201;

    game().physics().set_gravity(player_tuning::gravity);
    make_body();
    // Seeds the fall-back position, so there is one even before record_safe_ground() first finds a
    // block.
    x_phy_blacktrack = body->x();
    y_phy_blacktrack = body->y();

    game::fill_look_tables();
    // The GUI layer is three times the view, matching the threefold scale of draw_gui_sprite().
    game().set_gui_size(3 * global.width, 3 * global.heigh);

    global.block_backtrack = eng::Handle{};
    hp = hpmax = global.char_hp;
    // A phy_joint of 0 means that no joint is held, which ride() needs before it makes the first
    // one.
    hit = shader_var = blink_var = jumpactive = attack = boom_delay = phy_joint = 0;
    black_alpha = 1;

    read_build();

    global.c_camera_controll = 1;
    global.c_controll = 0;
    global.c_draw_gui = 0;
    global.c_gamepause = 0;
    global.c_boss_hp = 0;

    // The substitution affects the table lookups alone; global.char_num and global.gun_num keep
    // their stored values.
    const int look_n = look_index(global.char_num);
    C_sprite_run = global.char_run_aray[look_n];
    C_sprite_gun = global.char_gun_aray[gun_index(global.gun_num)];
    C_sprite_gethit = global.char_gethit_aray[look_n];
    C_sprite_decoi = global.char_decoi_array[look_n];

    // Keyboard codes are fixed and equal those of the touch keys, while the pad buttons come from
    // the store.
    global.Kkey = eng::key::k;
    global.Jkey = eng::key::j;
    global.Akey = eng::key::a;
    global.Dkey = eng::key::d;
    global.Pkey = eng::key::p;
    global.Ikey = eng::key::i;
    global.Kkey_GP = store.get_int(game::save_key::Kkey_GP);
    global.Jkey_GP = store.get_int(game::save_key::Jkey_GP);
    global.Akey_GP = store.get_int(game::save_key::Akey_GP);
    global.Dkey_GP = store.get_int(game::save_key::Dkey_GP);
    global.Pkey_GP = store.get_int(game::save_key::Pkey_GP);
    global.Ikey_GP = store.get_int(game::save_key::Ikey_GP);

    add_touch_keys();

    // With a screan_move in the room the camera starts at the bottom: a room 600 high and a view
    // 180 high give 420. camera() then steers towards the offset instead of following his height.
    if (game().count<obj_screan_move>() > 0) {
        global.screan_move_take_over = 1;
        viewy = game().room_height() - view.height;
        global.screan_move_take_over_offset = viewy;
    } else {
        global.screan_move_take_over = 0;
    }

    make<music_controll>(x, y, depth);
    make<block_cant_go>(-16, y, depth);
    make<block_cant_go>(game().room_width(), y, depth);
}

void char_::on_destroy() {
    for (int id : touch_keys) game().input().delete_virtual_key(id);
    // Emptied so that no deleted id stays in the list.
    touch_keys.clear();
}

void char_::on_alarm(int n) {
    switch (n) {
        case jump_lock:
            jumpactive = 0;
            break;
        case fire_lock:
            attack = 0;
            break;
        // Set by hurt() for 10 steps. It also frees the jump, which some damage sources lock along
        // with the pose.
        case hit_pose:
            jumpactive = 0;
            set_look_sprite(C_sprite_run);
            break;
        // Ends the 60 steps of protection. The alpha has to be restored here because the blinking
        // in on_draw() leaves it at 0.4 or 0.8.
        case invulnerable:
            hit = 0;
            image_alpha = 1;
            blink_var = 0;
            depth = 0;
            break;
        case hand_back:
            global.c_draw_gui = 1;
            global.c_controll = 1;
            break;
        // The firing pose lasts 3 steps, then fire_pose_end puts the run sheet back.
        case fire_pose:
            set_look_sprite(C_sprite_decoi);
            alarm[fire_pose_end] = 3;
            break;
        case fire_pose_end:
            set_look_sprite(C_sprite_run);
            break;
        case bomb_lock:
            boom_delay = 0;
            break;
        default:
            break;
    }
}

// The body is switched separately from the instance. Activating it on every unpaused end step lets
// a body stopped by a pause move again without remembering that it was stopped.
void char_::on_end_step() {
    if (global.c_gamepause == 0) {
        if (body) body->set_active(true);
    } else {
        if (body) body->set_active(false);
        game().deactivate(*this);
    }
}

void char_::on_animation_end() {
    // Other sheets reach their end as well and must not hand over control, which talk() or die()
    // may have taken away.
    if (phase != Phase::arriving) return;
    // Without a run sheet the arrival sheet stays on and he is still arriving, so it
    // plays again and hands over control again at its next end.
    set_look_sprite(C_sprite_run);
    global.c_controll = 1;
    depth = 0;
}

void char_::on_draw() {
    eng::Renderer& r = game().renderer();
    const bool white = shader_var > 0;
    // Counts drawn frames: the 5 set by hurt() gives five white ones.
    if (white) --shader_var;
    if (hit == 1) {
        // A cycle of five draws: blink_var 0, 1 and 2 show 0.4, then 3 and 4 show 0.8.
        image_alpha = blink_var <= 2 ? 0.4 : 0.8;
        blink_var = blink_var >= 4 ? 0 : blink_var + 1;
    }
    eng::SpriteDraw how;
    how.xscale = image_xscale;
    how.yscale = image_yscale;
    how.angle = image_angle;
    how.tint = image_blend;
    how.alpha = image_alpha;
    how.white = white;
    if (sprite) r.draw_sprite(*sprite, frame(), x, y, how);

    if (phase == Phase::arriving) {
        // Frames 0 to 5 show the beam, stretched tenfold in height from 64 pixels above him.
        if (frame() < beam_frames) {
            if (const eng::Sprite* beam = game().sprites().find(arrival_beam)) {
                eng::SpriteDraw tall;
                tall.yscale = 10;
                tall.white = white;
                r.draw_sprite(*beam, 0, x, y - 64, tall);
            }
        }
    } else {
        // A latch, so the HUD is made visible once and later changes to its visibility are not
        // overwritten.
        if (!gui_shown) {
            gui_shown = 1;
            for (char_draw_gui* h : game().all<char_draw_gui>()) h->visible = true;
        }
        if (const eng::Sprite* gun = look(C_sprite_gun)) {
            const eng::Sprite* pose = look(C_sprite_decoi);
            // Recoil: in the firing pose the gun shifts one pixel against his facing, to x - 1
            // when he faces right and x + 1 when he faces left.
            double d = sprite && sprite == pose ? image_xscale : 0;
            eng::SpriteDraw g;
            g.xscale = image_xscale;
            g.alpha = image_alpha;
            g.white = white;
            // The gun sheet may have fewer frames than his own, so the frame wraps: frame 7 on a
            // six-frame sheet shows 1.
            r.draw_sprite(*gun, frame() % gun->frame_count(), x - d, y, g);
        }
    }

    if (global.c_controll == 1 && on_line<menu_help>(x, y, x, y - 16, false)) {
        subindex += 0.1;
        // Ten additions of 0.1 give slightly less than 1 in floating point; without the tolerance
        // the wrap would come one draw late.
        if (subindex >= 1 - 1e-9) subindex = 0;
        if (const eng::Sprite* prompt = game().sprites().find(talk_prompt)) {
            eng::SpriteDraw p;
            p.white = white;
            // Rounding shows frame 0 for five draws and frame 1 for the next five; the remainder
            // keeps a one-frame sheet on frame 0.
            int f = static_cast<int>(std::lround(subindex)) % prompt->frame_count();
            r.draw_sprite(*prompt, f, x, bbox().top - 5, p);
        }
    }
}

void char_::on_draw_gui() {
    if (black_alpha <= 0) return;
    game().renderer().draw_rect(0, 0, game().gui_width(), game().gui_height(), eng::colors::black,
                                black_alpha, false);
    black_alpha -= 0.02;
    // Falling by 0.02 a draw from 1, the alpha first drops below 0.05 on the 48th draw, so the HUD
    // appears just before the black is gone.
    if (black_alpha < 0.05) global.c_draw_gui = 1;
}

// ---- shared helpers

const eng::Sprite* char_::look(int number) const {
    return game().sprites().by_number(number);
}

void char_::set_look_sprite(int number) {
    // a look whose sheet is missing keeps the current one rather than losing his shape
    const eng::Sprite* s = look(number);
    if (!s) return;
    sprite = s;
    // any look shown ends the arrival, whichever timer or hurt showed it
    phase = Phase::in_play;
}

// Whole-pixel edges, with right and bottom inclusive: a box from 10 to 26 gives 10 and 25. Tests
// for touching neighbours therefore add or subtract 1.
char_::Edges char_::edges() const {
    eng::Box b = bbox();
    return {std::round(b.left), std::round(b.top), std::round(b.right) - 1,
            std::round(b.bottom) - 1};
}

// Returns null for an unregistered kind or a failed creation, so callers must check the result.
eng::Instance* char_::make_named(const std::string& kind, double px, double py, int at_depth) {
    const eng::KindInfo* k = game().registry().find(kind);
    if (!k) return nullptr;
    eng::Instance* i = game().create(*k, px, py);
    if (i) i->depth = at_depth;
    return i;
}

// Moves body and instance together, so that box and line tests later in the same step already see
// the new place.
void char_::move_to(double px, double py) {
    if (body) body->set_position(px, py);
    x = px;
    y = py;
}
