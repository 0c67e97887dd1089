/*
 * Takes the level-end booth through closed, opening, open and leaving, told apart by active, close
 * and the tele_light handle. Once active is 1 the step plays the door; the end of its sheet sets
 * close, and from then on the GUI draw shows the menu and reads its choices. A choice to leave
 * saves progress and creates the beam, whose existence silences both the menu and the back-out.
 * Backing out replaces the booth with a closing door, which ends by creating a fresh booth.
 */
#include "game/player/teleporter/tele_port_putton_room.h"

#include <cmath>
#include <limits>

#include "engine/outside/outside.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "game/player/char_draw_gui.h"
#include "game/player/teleporter/level_exit.h"
#include "game/player/teleporter/tele_effect.h"
#include "game/player/weapons/char_boom.h"

namespace {

using game::LevelMenuPanel;

constexpr const char* booth_sprite = "spr_tele_booth";
constexpr const char* background_sprite = "spr_tele_background";
constexpr int booth_depth = 298;
constexpr int player_inside_depth = 299;  // between the door and the back wall
constexpr int background_depth = 300;
constexpr double opening_speed = 1.5;
constexpr double closing_speed = -2;
constexpr double beam_rise = 32;  // the beam stands over the booth's middle

// A frozen instance no longer steps, so it cannot wake itself; pause_::resume does that with
// activate_all.
void freeze(eng::Instance& self) {
    self.game().deactivate(self);
}

}  // namespace

// ---------------------------------------------------------------- booth

void tele_port_putton_room::on_create() {
    set_sprite(booth_sprite);
    visible = false;
    image_index = 0;
    image_speed = 0;
    depth = booth_depth;
    if (eng::Instance* back = game().create<teleport_background>(x, y)) {
        back->depth = background_depth;
        background = back->handle();
    }
    panel.select = select = 0;
    panel.selectmax = selectmax = 3;
    panel.codes = game::LevelMenuPanel::slot_codes;
    panel.icons = {"spr_pause", "spr_sfx", "spr_music", "spr_exit"};
    // registered now, open or not, so a touch on the first frame of the menu counts
    panel.open(game());
}

// The handle is looked up at each call, so this turns false again once the beam has destroyed
// itself after fading back.
bool tele_port_putton_room::beam_started() const {
    return game().get(tele_light) != nullptr;
}

void tele_port_putton_room::on_step() {
    eng::Game& g = game();
    if (global.c_gamepause == 1) {
        freeze(*this);
        return;
    }
    // Backing out needs a fully open door and no beam, so it cannot cut into the opening or undo a
    // choice to leave.
    if (active == 1 && close == 1 && !beam_started() && LevelMenuPanel::back_pressed(g)) {
        LevelMenuPanel::click(g);
        // The closing door looks for the back wall itself, which is why this booth leaves its
        // background alive when it goes.
        if (eng::Instance* door = g.create<tele_port_close>(x, y)) door->depth = depth;
        panel.close(g);
        destroy();
        return;
    }
    if (active == 1 && close == 0) {
        visible = true;
        image_speed = opening_speed;
        if (char_* p = game::find_player(g)) p->depth = player_inside_depth;
    }
    if (eng::Instance* back = g.get(background)) back->image_index = image_index;
    // a bomb left at the door would go off under the open menu
    if (active == 1)
        for (char_boom* bomb : g.all<char_boom>()) bomb->destroy();
}

void tele_port_putton_room::on_animation_end() {
    image_index = open_frame;
    image_speed = 0;
    // Set together with the stop: while close is 0 the next step would put the speed back to 1.5.
    close = 1;
}

int tele_port_putton_room::next_room() const {
    return game::next_room(game());
}

void tele_port_putton_room::on_draw_gui() {
    if (active != 1 || close != 1 || beam_started()) return;
    eng::Game& g = game();
    double hp = 0, hpmax = 0;
    if (const char_* p = game::find_player(g)) {
        hp = p->hp;
        hpmax = p->hpmax;
    }
    game::draw_hud_hearts(g, hp, hpmax);
    game::draw_hud_coins(g);
    LevelMenuPanel::draw_darkening(g);
    panel.draw_box(g, "LEVEL COMPLETE", 335);
    // The booth keeps its own select beside the panel's, so it is copied in before the update and
    // back out after it.
    panel.select = select;
    int slot = panel.update(g);
    select = panel.select;
    if (slot == 0 || slot == 3)
        leave(slot == 0);
    else
        LevelMenuPanel::apply_switch(slot);
    // Asked again because leave may have created the beam a moment ago, in this same call.
    if (!beam_started()) panel.draw_icons(g);
}

void tele_port_putton_room::leave(bool next_level) {
    eng::Game& g = game();
    panel.close(g);
    int next = next_room();
    // Tested before the save, so -1 never reaches Save_Room from here.
    if (next < 0) return;  // the menu stays; backing out still works

    // Runs for both choices: leaving room 5 stores 6 whether the beam then heads for room 6 or for
    // the title.
    game::save_level_exit(next);

    if (g.system() == eng::System::android) {
        const std::string& room = g.room_name();
        g.outside().analytics("Level_Complete_" + room, room, room, room);
    }

    if (auto* beam = g.create<tele_effect>(x, y - beam_rise)) {
        beam->depth = player_inside_depth;
        beam->room_go = next_level ? next : g.room_index_of("cover");
        tele_light = beam->handle();
    }
    for (char_draw_gui* hud : g.all<char_draw_gui>()) hud->visible = false;
}

void tele_port_putton_room::on_destroy() {
    panel.close(game());
}

void tele_port_putton_room::fields(eng::FieldVisitor& v) {
    menu_help::fields(v);
    v("close", close)("tele_light", tele_light)("background", background);
}

// ---------------------------------------------------------------- background

void teleport_background::on_create() {
    set_sprite(background_sprite);
    image_speed = 0;
    depth = background_depth;
}

void teleport_background::on_step() {
    if (global.c_gamepause == 1) freeze(*this);
}

// ---------------------------------------------------------------- closing door

void tele_port_close::on_create() {
    set_sprite(booth_sprite);
    image_index = tele_port_putton_room::open_frame;
    image_speed = closing_speed;
    // Picks the nearest back wall. Starting from infinity lets the first one found count, and with
    // none the handle stays empty and the later lookups skip it.
    double best = std::numeric_limits<double>::infinity();
    for (teleport_background* back : game().all<teleport_background>()) {
        double d = std::hypot(back->x - x, back->y - y);
        if (d < best) {
            best = d;
            background = back->handle();
        }
    }
}

void tele_port_close::on_step() {
    if (global.c_gamepause == 1) {
        freeze(*this);
        return;
    }
    if (eng::Instance* back = game().get(background)) back->image_index = image_index;
}

void tele_port_close::on_animation_end() {
    eng::Game& g = game();
    // The new booth makes its own back wall on creation, so two stand here until the old one,
    // known by its handle, is destroyed below.
    if (eng::Instance* booth = g.create<tele_port_putton_room>(x, y)) booth->image_index = 0;
    menu_help::hand_back_control(g);
    // Undoes the depth of 299 that the opening booth gave him to stand between door and wall.
    if (char_* p = game::find_player(g)) p->depth = 0;
    if (eng::Instance* back = g.get(background)) back->destroy();
    destroy();
}
