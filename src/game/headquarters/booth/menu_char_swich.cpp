/*
 * Runs the booth as a small state machine over open, open2, a and b. on_step() drives opening(),
 * which lifts and lowers the door and then sets open, and that lets the carousel panel be drawn.
 * confirm() turns the carousel, buys a look or selects one. Selecting and the back key both pass
 * through start_closing(), after which closing() repeats the travel, creates a fresh booth and
 * destroys this one.
 */
#include "game/headquarters/booth/menu_char_swich.h"

#include <string>

#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/player/char_.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"

namespace {

constexpr const char* booth_picture = "spr_char_booth";
constexpr const char* title =
    "-----------------------------Character Select----------------------------";
constexpr double picture_scale = 5;
constexpr double picture_gap = 96;
constexpr double dim = 0.1;

// Adding looks before the remainder keeps the sum from going negative for n down to -11. So 0
// gives 11 % 12 + 1 = 12, and 13 gives 24 % 12 + 1 = 1.
int wrap_look(int n) {
    return (n - 1 + menu_char_swich::looks) % menu_char_swich::looks + 1;
}

// Needs the save keys of the looks to follow C1 without gaps: look 3 becomes C1 + 2.
game::save_key owned_key(int look) {
    return static_cast<game::save_key>(static_cast<int>(game::save_key::C1) + look - 1);
}

void sound(eng::Game& g, const char* name) {
    if (global.sfx == 1) g.audio().play_sound(name, 50, false);
}

// Gives -1 for an index outside the table, so a table that is still empty is never read past its
// end. Callers take a negative number as "no picture".
int table_entry(const std::vector<int>& table, int look) {
    return look >= 0 && static_cast<std::size_t>(look) < table.size()
               ? table[static_cast<std::size_t>(look)]
               : -1;
}

}  // namespace

// Only looks 2, 3 and 4 depend on the save store. Numbers outside 1 to 12 are refused before
// owned_key() could turn them into some other key.
bool menu_char_swich::owned(int look) {
    if (look == 1 || (look >= 5 && look <= looks)) return true;
    if (look < 1 || look > looks) return false;
    return game::save_store().get(owned_key(look)) == game::look_owned;
}

// The shown look lands at index 3, which draw_carousel() relies on. With middle 1 the row is 10,
// 11, 12, 1, 2, 3, 4.
std::vector<int> menu_char_swich::carousel(int middle) {
    std::vector<int> out;
    for (int k = -3; k <= 3; ++k) out.push_back(wrap_look(middle + k));
    return out;
}

void menu_char_swich::fields(eng::FieldVisitor& v) {
    menu_help::fields(v);
    v("open", open)("open2", open2)("a", a)("b", b)("olddepth", olddepth);
    v("char_select", char_select);
}

void menu_char_swich::on_create() {
    Frame f;
    f.y2 = panel_bottom;
    f.facing = Facing::square;
    setup(f);
    selectmax = 2;
    message = title;
    set_sprite(booth_picture);
    image_speed = 0;
    depth = booth_depth;
    olddepth = depth;
    char_select = global.char_num;

    eng::BodyDef def = eng::body_at(eng::BodyType::static_body, x, y);
    // the soldier walks into the booth: its body is only a place to read
    def.category = game::cat::effect;
    def.mask = 0;
    const eng::Box box = bbox();
    eng::ShapeDef shape;
    shape.width = box.right - box.left;
    shape.height = box.bottom - box.top;
    // The shape is placed relative to the instance's own position: a box from 90 to 130 with x at
    // 100 gives an offset of 10.
    shape.offset_x = (box.left + box.right) / 2 - x;
    shape.offset_y = (box.top + box.bottom) / 2 - y;
    shape.sensor = true;
    def.shapes.push_back(shape);
    body = game().physics().create_body(this, def);
}

void menu_char_swich::on_step() {
    if (global.c_gamepause == 1) {
        if (body) body->set_active(false);
        game().deactivate(*this);
        return;
    }
    if (body) body->set_active(true);
    // start_closing() clears active and sets open2, so the tests below skip opening() and run the
    // first step of closing() at once.
    if (active == 1 && open == 1 && close_test()) {
        click(game());
        start_closing();
    }
    turn_to_player();
    if (active == 1 && open == 0 && open2 == 0) opening();
    if (open2 == 1) closing();
}

// Opening left a and b at 27, so both restart at 0 for the second travel. Clearing active also
// takes the panel off the screen.
void menu_char_swich::start_closing() {
    active = 0;
    open2 = 1;
    a = 0;
    b = 0;
}

// The carousel is set back to the look in use on each call, so it starts there. Calls 1 to 27
// raise a, calls 28 to 54 raise b, and call 55 sets open.
void menu_char_swich::opening() {
    char_select = global.char_num;
    if (a < door_travel) {
        ++a;
    } else if (b < door_travel) {
        // the door comes down in front of the soldier, shutting him in
        if (char_* p = game::find_player(game())) depth = p->depth - 1;
        ++b;
    } else {
        open = 1;
    }
}

void menu_char_swich::closing() {
    if (a < door_travel) {
        ++a;
    } else if (b < door_travel) {
        depth = olddepth;
        ++b;
    } else {
        // The replacement starts with its own counters and flags at zero, which makes the booth
        // usable again. It also gets olddepth, because its own closing() restores the depth from
        // there.
        if (eng::Instance* fresh = game().create(kind_name(), x, y)) {
            fresh->depth = depth;
            fresh->image_xscale = image_xscale;
            if (auto* booth = dynamic_cast<menu_char_swich*>(fresh)) booth->olddepth = depth;
        }
        active = 0;
        hand_back_control(game());
        destroy();
    }
}

void menu_char_swich::on_draw() {
    if (!sprite) return;
    // Subtracting a lifts the picture and adding b lowers it: at 27 and 0 it is 27 pixels up, at
    // 27 and 27 it is back at y.
    game().renderer().draw_sprite(*sprite, 0, x, y - a + b, eng::SpriteDraw{});
}

std::vector<menu_help::Row> menu_char_swich::rows() const {
    const double row_y = panel_bottom - 60;
    const std::string middle = owned(char_select) ? "> Select" : "> Unlock (500 Gold)";
    return {
        {x1 + 100, row_y, "> Previous", " Previous"},
        {x1 + 380, row_y, middle, middle},
        {x2 - 170, row_y, "> Next", " Next"},
    };
}

void menu_char_swich::confirm() {
    click(game());
    switch (select) {
        case 0:
            char_select = wrap_look(char_select - 1);
            break;
        case 2:
            char_select = wrap_look(char_select + 1);
            break;
        default:
            if (owned(char_select)) {
                select_look();
            } else {
                unlock_look();
            }
    }
}

// The choice is stored before the player is looked up, so it is kept even when there is no player
// or the look tables are empty. Only the change of the figure in the room is skipped then.
void menu_char_swich::select_look() {
    global.char_num = char_select;
    start_closing();
    game::SaveStore& store = game::save_store();
    store.set(game::save_key::char_num, char_select);
    store.save();
    char_* p = game::find_player(game());
    if (!p) return;
    const int run = table_entry(global.char_run_aray, char_select);
    if (run < 0) return;  // the look tables are filled at the game's start
    p->C_sprite_run = run;
    p->C_sprite_gethit = table_entry(global.char_gethit_aray, char_select);
    p->C_sprite_decoi = table_entry(global.char_decoi_array, char_select);
    if (const eng::Sprite* s = game().sprites().by_number(run)) p->sprite = s;
}

void menu_char_swich::unlock_look() {
    // The price itself is enough: 499 coins are refused, 500 are accepted.
    if (global.coina < unlock_price) {
        sound(game(), "s_char_menu_click_error");
        return;
    }
    // The balance changes first, so that coins_store() puts the reduced amount in the store.
    // Payment and ownership then go out in the same save().
    game::coin_change(-unlock_price);
    game::SaveStore& store = game::save_store();
    game::coins_store(store);
    store.set(owned_key(char_select), game::look_owned);
    store.save();
    click(game());
}

void menu_char_swich::on_draw_gui() {
    if (active != 1 || open != 1 || open2 != 0) return;
    menu_help::on_draw_gui();
    // The state is tested again because the base call may have changed it; a booth that began to
    // close there draws no carousel.
    if (active == 1 && open2 == 0 && alive()) draw_carousel();
}

void menu_char_swich::draw_carousel() const {
    const std::vector<int> row = carousel(char_select);
    for (std::size_t k = 0; k < row.size(); ++k) {
        const int picture = table_entry(global.char_shop_arays, row[k]);
        const eng::Sprite* s = game().sprites().by_number(picture);
        if (!s) continue;
        eng::SpriteDraw d;
        d.xscale = d.yscale = picture_scale;
        d.alpha = k == 3 ? 1 : dim;
        // The middle look has k = 3, and 3 * 96 = 288 cancels the subtraction, which centres it on
        // the panel. A change to picture_gap needs the 288 changed with it.
        const double px = x1 + (x2 - x1) / 2 - 288 + picture_gap * static_cast<double>(k);
        game().renderer().draw_sprite(*s, 0, px, y1 + 150, d);
    }
}
