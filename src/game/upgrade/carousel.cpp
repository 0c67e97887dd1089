/*
 * Keeps the upgrade room's choice of item and draws what depends on it. One number, select in
 * object351_main, is the shared state: arrows and neighbours write it through carousel(), while
 * the neighbours, the preview and the description read it again as they step or draw, so a change
 * needs no notification. The centre's on_create() also fills global.equid with sprite numbers;
 * item_picture() tries these first and falls back on the sheet names, so a picture can be found
 * before that table exists.
 */
#include "game/upgrade/carousel.h"

#include <string>

#include "engine/core/game.h"
#include "engine/core/registry.h"
#include "game/globals.h"
#include "game/player/char_draw_gui.h"
#include "game/upgrade/payment.h"
#include "game/upgrade/upgrade_prices.h"

namespace {

using namespace game::upgrade;

// The item pictures, in item order: guns 1 to 4, the heart, the bomb.
constexpr const char* item_sheets[item_count] = {
    "spr_item_gun1", "spr_item_gun2",  "spr_item_gun3",
    "spr_item_gun4", "spr_item_heart", "spr_item_bomb",
};

constexpr eng::Color frame_fill{33, 23, 54, 255};
constexpr double frame_alpha = 0.9;
constexpr double main_item_scale = 1.5;
// the description is read on a phone: three times the font, like the room around it
constexpr double text_scale = 3;

// the header's key leads to the shop, only while the not-enough-coins panel is open
constexpr int header_key_code = eng::key::m;
constexpr double header_key_x = 762, header_key_y = 16, header_key_size = 90;

// An item without a picture is skipped, so a missing sprite leaves an empty frame.
void draw_item(eng::Game& g, int n, double px, double py, double scale) {
    const eng::Sprite* s = item_picture(g, n);
    if (!s) return;
    eng::SpriteDraw how;
    how.xscale = how.yscale = scale;
    g.renderer().draw_sprite(*s, 0, px, py, how);
}

}  // namespace

namespace game::upgrade {

const eng::Sprite* item_picture(eng::Game& g, int n) {
    const int i = object351_main::wrap(n);
    // The table is indexed by item from 1, so it needs more than i entries. If it is too short, or
    // its number finds no sprite, the sheet name decides: n = 7 wraps to 1 and ends at
    // item_sheets[0].
    if (static_cast<int>(global.equid.size()) > i)
        if (const eng::Sprite* s = g.sprites().by_number(global.equid[i])) return s;
    return g.sprites().find(item_sheets[i - 1]);
}

object351_main* carousel(eng::Game& g) {
    // Searched afresh on each call, so callers keep no pointer that could outlive the centre.
    // Being active is not tested, because the centre must still be found while a panel freezes it.
    for (eng::Instance* i : g.ordered())
        if (i->alive() && i->is<object351_main>()) return static_cast<object351_main*>(i);
    return nullptr;
}

int chosen_item(eng::Game& g) {
    const object351_main* m = carousel(g);
    return m ? object351_main::wrap(m->select) : 1;
}

}  // namespace game::upgrade

// ---------------------------------------------------------------- centre

int object351_main::wrap(int n) {
    // one step away at most in play; a far value still lands inside
    n = (n - 1) % item_count;
    // The remainder keeps the sign of its left side: n = 0 gives -1, which becomes 5 here and
    // returns 6. Without this step the result could fall below 1.
    if (n < 0) n += item_count;
    return n + 1;
}

void object351_main::on_create() {
    set_sprite("spr_upgrade_main");
    image_speed = 0;
    // One slot more than there are items, so item numbers index it directly. Slot 0 stays -1, as
    // does an item whose sprite is not found.
    global.equid.assign(item_count + 1, -1);
    for (int i = 1; i <= item_count; ++i)
        if (const eng::Sprite* s = game().sprites().find(item_sheets[i - 1]))
            global.equid[i] = s->number;
    select = item_of_carried_gun(global.gun_num);
}

void object351_main::on_step() {
    // This jumps to the opposite end whatever the distance, unlike wrap(): 9 becomes 1 here, but 3
    // there.
    if (select < 1) select = item_count;
    if (select > item_count) select = 1;
}

void object351_main::on_draw() {
    eng::Renderer& r = game().renderer();
    r.draw_round_rect(x + 2, y + 1, x + 60, y + 46, 4, frame_fill, frame_alpha, false);
    draw_self();
    // Drawn last, so the item lies over both the filled rectangle and the frame sprite.
    draw_item(game(), select, x + 10, y + 6, main_item_scale);
}

// ---------------------------------------------------------------- neighbours

void object351_side::on_create() {
    RoomButton::on_create();
    // If the centre does not exist yet, this counts from item 1; on_draw() works it out again, so
    // an early value does not last.
    work_out();
}

void object351_side::work_out() {
    const int offset = kind().variant<Params>().offset;
    // Wrapping joins the ends: with item 6 chosen the right neighbour is wrap(7) = 1, and with
    // item 1 chosen the left one is wrap(0) = 6.
    a = object351_main::wrap(chosen_item(game()) + offset);
}

void object351_side::on_draw() {
    work_out();
    draw_self();
    draw_item(game(), a, x + 16, y + 12, 1);
}

void object351_side::act() {
    // The choice may have moved since the last draw, so the neighbour is worked out again before
    // it is chosen.
    work_out();
    if (object351_main* m = carousel(game())) m->select = a;
}

// ---------------------------------------------------------------- arrows

void object356::on_create() {
    RoomButton::on_create();
    // one picture for both: the right arrow is the left one mirrored
    image_xscale = kind().variant<Params>().step < 0 ? 1 : -1;
}

void object356::act() {
    click_sound(game());
    if (object351_main* m = carousel(game()))
        m->select = object351_main::wrap(m->select + kind().variant<Params>().step);
}

// ---------------------------------------------------------------- preview

const char* upgrade_char_main::gun_picture(int gun) {
    static constexpr const char* guns[gun_count] = {"spr_gun1", "spr_gun2", "spr_gun3", "spr_gun4"};
    // A number outside the four guns shows gun 1, which keeps the index within 0 to 3.
    return guns[(gun >= 1 && gun <= gun_count ? gun : 1) - 1];
}

void upgrade_char_main::on_create() {
    set_sprite("spr_upgrade_stand");
    image_speed = 0;
    select = item_of_carried_gun(global.gun_num);
}

void upgrade_char_main::on_step() {
    const object351_main* m = carousel(game());
    // Moving from gun 4 to the heart, item 5, fails this test, so select stays 4.
    if (m && m->select >= 1 && m->select <= gun_count) select = m->select;
}

void upgrade_char_main::on_draw() {
    eng::Game& g = game();
    draw_self();
    // Looks run from 1 to 12 and index the table directly; any other number falls back to look 1.
    // If the table has no entry for the look, the soldier is left out and the stand and gun are
    // still drawn.
    const int look = global.char_num >= 1 && global.char_num <= 12 ? global.char_num : 1;
    const eng::Sprite* run = static_cast<int>(global.char_run_aray.size()) > look
                                 ? g.sprites().by_number(global.char_run_aray[look])
                                 : nullptr;
    eng::SpriteDraw how;
    if (run) g.renderer().draw_sprite(*run, 0, x + 16, y + 31, how);
    if (const eng::Sprite* gun = g.sprites().find(gun_picture(select)))
        g.renderer().draw_sprite(*gun, 0, x + 16, y + 31, how);
}

// ---------------------------------------------------------------- description

namespace game::upgrade {

std::vector<DescriptionLine> description(int item) {
    // All the lines are drawn from the same point, so their leading breaks set the row: one break
    // for the value, two for the next level. The bomb has an extra line, which moves its value to
    // two breaks and its next level to three.
    const std::string next = "\n\n  Next Level: ";
    std::vector<DescriptionLine> out;
    const int v = current_value(item);
    const Ladder* l = ladder_of(item);
    // The null test must come first, since an item without a ladder has no cap to read. At the cap
    // the next level line is left out.
    const bool below_cap = l && v < l->cap;
    if (item >= 1 && item <= gun_count) {
        static constexpr const char* titles[gun_count] = {"M-Weapon ", "M-Weapon ", "L-Weapon ",
                                                          "SS-Weapon "};
        out.push_back({titles[item - 1], true});
        out.push_back({"\n  Dame: " + std::to_string(v)});
        if (below_cap) out.push_back({next + std::to_string(v + l->step)});
    } else if (item == heart_item) {
        out.push_back({"Heart ", true});
        out.push_back({"\n  HP: " + std::to_string(v)});
        if (below_cap) out.push_back({next + "Max HP " + std::to_string(v + l->step)});
    } else if (item == bomb_item) {
        out.push_back({"Bomp ", true});
        out.push_back({"\n  Special: Very Dangerous and powerful weapon!"});
        out.push_back({"\n\n  Dame: " + std::to_string(v)});
        if (below_cap) out.push_back({"\n\n\n  Next Level: " + std::to_string(v + l->step)});
    }
    return out;
}

}  // namespace game::upgrade

void object354::on_create() {
    set_sprite("spr_upgrade_desc");
    image_speed = 0;
    // Taken once: the GUI layer does not follow the view, so the text needs its height within the
    // view, which on_draw_gui() then triples.
    y_offset = y - game().view().y;
}

void object354::on_draw_gui() {
    eng::TextStyle style;
    style.font = "font021";
    style.xscale = style.yscale = text_scale;
    for (const DescriptionLine& line : description(chosen_item(game()))) {
        style.color = line.title ? eng::Color{255, 255, 0, 255} : eng::colors::white;
        game().renderer().draw_text(3 * x, 3 * y_offset, line.text, style);
    }
}

// ---------------------------------------------------------------- header

void object3341::on_create() {
    // This object only lays out the touch area and does not poll the key. The open panel reads the
    // same code, m, as its key_shop and changes the room.
    touch_key =
        game().input().add_virtual_key(header_key_x, header_key_y, header_key_x + header_key_size,
                                       header_key_y + header_key_size, header_key_code);
}

void object3341::delete_key() {
    // Zero means no key is held, so a second call does nothing.
    if (touch_key != 0) game().input().delete_virtual_key(touch_key);
    touch_key = 0;
}

void object3341::on_destroy() {
    delete_key();
}

void object3341::on_draw_gui() {
    game::draw_gui_sprite(game(), "spr_upgrade_header", 0, global.width * 3.0 / 2, 0);
}
