/*
 * Turns key, pad and touch input into one chosen slot and draws the box and icons around it. A
 * menu fills in codes and icons and calls open(), which registers touch keys that send those
 * codes, so update() reads a touch like a key press. The menu acts on the returned slot itself or
 * passes it to apply_switch(), which changes the global switches that draw_icons() and click()
 * read. The menu must call close() before it goes, because nothing here deletes the keys
 * otherwise.
 */
#include "game/player/level_menu_panel.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/startup/save_store.h"

namespace game {

namespace {

bool pressed(eng::Game& g, int key, int pad_button) {
    eng::Input& in = g.input();
    return in.pressed(key) || in.pad_pressed(global.game_padnum, pad_button);
}

void flip_and_save(int& sw, save_key key) {
    // Any value other than 1 counts as off and becomes 1. The change is saved at once.
    sw = sw == 1 ? 0 : 1;
    SaveStore& store = save_store();
    store.set(key, sw);
    store.save();
}

}  // namespace

double LevelMenuPanel::shift() {
    // A height of 160 or less gives 0; a height of 200 gives 80, which moves the box's top from
    // 160 to 240.
    return global.heigh > 160 ? 2.0 * (global.heigh - 160) : 0.0;
}

void LevelMenuPanel::open(eng::Game& g) {
    // Registering twice would overwrite the ids in keys_, and the first keys could no longer be
    // deleted.
    if (open_) return;
    for (int i = 0; i < slot_count; ++i) {
        keys_[i] = 0;
        // A slot with code 0 gets no touch key but can still be selected and confirmed.
        if (codes[i] == 0) continue;
        keys_[i] = g.input().add_virtual_key(slot_x[i], slot_y(), slot_x[i] + key_size,
                                             slot_y() + key_size, codes[i]);
    }
    open_ = true;
}

void LevelMenuPanel::close(eng::Game& g) {
    if (!open_) return;
    for (eng::VirtualKeyId& id : keys_) {
        if (id != 0) g.input().delete_virtual_key(id);
        id = 0;
    }
    open_ = false;
}

int LevelMenuPanel::update(eng::Game& g) {
    if (pressed(g, global.Dkey, global.Dkey_GP)) {
        // Wraps at the ends: with selectmax 3, right from 3 goes to 0 and left from 0 goes to 3.
        select = select >= selectmax ? 0 : select + 1;
        click(g);
    }
    if (pressed(g, global.Akey, global.Akey_GP)) {
        select = select <= 0 ? selectmax : select - 1;
        click(g);
    }
    // A direct code returns at once, without a click and without moving the selection.
    for (int i = 0; i < slot_count; ++i)
        if (codes[i] != 0 && g.input().pressed(codes[i])) return i;
    if (pressed(g, global.Jkey, global.Jkey_GP)) {
        click(g);
        // Uses the selection as moved above, so a move and a confirm in the same frame act on the
        // new slot.
        return select;
    }
    return none;
}

bool LevelMenuPanel::back_pressed(eng::Game& g) {
    return pressed(g, global.Kkey, global.Kkey_GP);
}

void LevelMenuPanel::draw_box(eng::Game& g, std::string_view title, double title_x) const {
    eng::Renderer& r = g.renderer();
    double top = y1(), bottom = y2();
    r.draw_rect(x1, top, x2, bottom, eng::colors::black, 0.3, false);
    r.draw_line(x1, top, x2, top, 3, eng::colors::white, 1);
    r.draw_line(x2, top, x2, bottom, 3, eng::colors::white, 1);
    r.draw_line(x2, bottom, x1, bottom, 3, eng::colors::white, 1);
    r.draw_line(x1, bottom, x1, top, 3, eng::colors::white, 1);
    eng::TextStyle style;
    style.font = title_font;
    style.color = eng::colors::white;
    r.draw_text(title_x, title_y(), title, style);
}

void LevelMenuPanel::draw_icons(eng::Game& g) const {
    for (int i = 0; i < slot_count; ++i) {
        if (icons[i].empty()) continue;
        // Only slots 1 and 2 have an off picture, whatever icons the menu put there.
        bool off = (i == 1 && global.sfx != 1) || (i == 2 && global.music != 1);
        eng::SpriteDraw how;
        how.xscale = how.yscale = 3;
        how.tint = item_color(i);
        g.renderer().draw_sprite(g.sprites().get(icons[i]), off ? 1 : 0, slot_x[i], slot_y(), how);
    }
}

bool LevelMenuPanel::apply_switch(int slot) {
    if (slot == 1)
        flip_and_save(global.sfx, save_key::sfx);
    else if (slot == 2)
        flip_and_save(global.music, save_key::music);
    else
        return false;
    return true;
}

void LevelMenuPanel::draw_darkening(eng::Game& g) {
    g.renderer().draw_rect(0, 0, g.gui_width(), g.gui_height(), eng::colors::black, 0.7, false);
}

void LevelMenuPanel::click(eng::Game& g) {
    if (global.sfx == 1) g.audio().play_sound("s_char_menu_click", 50, false);
}

}  // namespace game
