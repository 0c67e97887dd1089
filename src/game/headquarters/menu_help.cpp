/*
 * Runs the shared life of a dialog, from opening and typing to closing and giving control back.
 * Input is read in two events: the step handles pause and the back key, while the GUI event
 * handles cursor moves and confirm. `active` gates both, and `i` counts the characters typed so
 * far, holding back confirm and the rows until the text is complete. Sub-dialogs remember their
 * opener by kind name, and closing one wakes the suspended instances of that kind.
 */
#include "game/headquarters/menu_help.h"

#include <algorithm>

#include "game/globals.h"
#include "game/player/char_.h"

namespace {

constexpr int hand_back_steps = 15;
constexpr int wrapped_line_sep = 30;
constexpr int wrapped_width = 800;

bool key_pressed(eng::Game& g, int key, int pad_button) {
    return g.input().pressed(key) || g.input().pad_pressed(global.game_padnum, pad_button);
}

// Messages may hold accented letters: count and cut by UTF-8 characters, never mid-byte.
bool continuation(unsigned char c) {
    // Bytes of the form 10xxxxxx continue a character: "é" is 0xC3 0xA9, and 0xA9 & 0xC0 is 0x80,
    // so only 0xC3 is counted.
    return (c & 0xC0) == 0x80;
}

int char_count(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!continuation(c)) ++n;
    return n;
}

std::string first_chars(const std::string& s, int n) {
    size_t at = 0;
    for (int k = 0; k < n && at < s.size(); ++k) {
        ++at;
        while (at < s.size() && continuation(static_cast<unsigned char>(s[at]))) ++at;
    }
    return s.substr(0, at);
}

}  // namespace

void menu_help::fields(eng::FieldVisitor& v) {
    v("active", active)("select", select)("selectmax", selectmax)("i", i)("opener", opener);
    v("shown", shown)("resumed_frame", resumed_frame);
}

void menu_help::setup(const Frame& f) {
    frame_ = f;
    active = f.top_level ? 0 : 1;
    select = 0;
    i = 0;
}

void menu_help::click(eng::Game& g) {
    if (global.sfx == 1) g.audio().play_sound("s_char_menu_click", 50, false);
}

void menu_help::hand_back_control(eng::Game& g) {
    if (!g.registry().find(typeid(char_))) return;  // a world without a player
    for (char_* p : g.all<char_>()) p->alarm[char_::hand_back] = hand_back_steps;
}

// ---------------------------------------------------------------- step

void menu_help::on_step() {
    if (!pause_and_close()) return;
    turn_to_player();
}

bool menu_help::pause_and_close() {
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return false;
    }
    // close() destroys this instance, so a caller that gets false must end its step there.
    if (active == 1 && close_test() && close_allowed()) {
        close();
        return false;
    }
    return true;
}

bool menu_help::close_test() const {
    eng::Input& in = game().input();
    switch (frame_.close) {
        case CloseTest::pressed:
            return key_pressed(game(), global.Kkey, global.Kkey_GP);
        case CloseTest::held:
            return in.check(global.Kkey) || in.pad_pressed(global.game_padnum, global.Kkey_GP);
        case CloseTest::keyboard_pressed:
            return in.pressed(global.Kkey);
    }
    return false;
}

void menu_help::turn_to_player() {
    if (frame_.facing == Facing::none) return;
    const eng::KindInfo* player = game().registry().find(typeid(char_));
    if (!player) return;  // a world without a player
    // For a dialog at (100, 50) the square area spans x 84 to 116 and y 34 to 66; the wide one
    // spans x 68 to 132 and y 34 to 50.
    double l = x - 16, r = x + 16, t = y - 16, b = y + 16;
    if (frame_.facing == Facing::wide) {
        l = x - 32;
        r = x + 32;
        b = y;
    }
    if (eng::Instance* p = game().collision().rectangle(l, t, r, b, *player, false, this))
        image_xscale = p->x < x ? 1 : -1;
}

// ---------------------------------------------------------------- closing and sub-dialogs

void menu_help::close() {
    if (frame_.close_click) click(game());
    if (frame_.top_level) {
        // The copy runs its own create event, where setup() leaves it closed with `select` and `i`
        // at 0, ready for the next talk.
        place_dialog(kind_name());
        hand_back_control(game());
    } else if (!resume_opener()) {
        // Nothing to go back to (placed by itself, or its opener was removed):
        // give control back rather than leave the player frozen.
        hand_back_control(game());
    }
    destroy();
}

menu_help* menu_help::place_dialog(const std::string& kind) {
    eng::Instance* made = game().create(kind, x, y);
    auto* d = dynamic_cast<menu_help*>(made);
    if (!d) {
        // An instance of some other class was still created, so it is removed before reporting
        // failure.
        if (made) made->destroy();
        game().debug("menu_help: " + kind + " is not a dialog");
        return nullptr;
    }
    // Set after creation, so these replace whatever depth and facing the new dialog's create event
    // chose.
    d->depth = depth;
    d->image_xscale = image_xscale;
    return d;
}

menu_help* menu_help::open_sub(const std::string& kind) {
    menu_help* sub = place_dialog(kind);
    if (!sub) return nullptr;
    sub->opener = kind_name();
    // Suspended only once the sub-dialog exists; if creation fails, this dialog simply stays open.
    game().deactivate(*this);
    return sub;
}

// The next dialog inherits the opener instead of getting this one: if A opened B and B hands over
// to C, closing C resumes A. When C cannot be created, A is resumed at once.
menu_help* menu_help::hand_over(const std::string& kind) {
    menu_help* next = place_dialog(kind);
    if (next)
        next->opener = opener;
    else if (!resume_opener())
        hand_back_control(game());
    destroy();
    return next;
}

bool menu_help::resume_opener() {
    if (opener.empty()) return false;
    bool any = false;
    for (eng::Instance* inst : game().ordered()) {
        if (!inst->alive() || inst->active() || inst->kind_name() != opener) continue;
        game().activate(*inst);
        if (auto* d = dynamic_cast<menu_help*>(inst))
            d->resumed_frame = static_cast<double>(game().frame_count());
        any = true;
    }
    return any;
}

// ---------------------------------------------------------------- GUI

bool menu_help::takes_input() const {
    // The key that closed a sub-dialog still counts as pressed in that frame. An opener woken in
    // frame 200 ignores input while drawing frame 200 and reads it again in 201.
    return resumed_frame != static_cast<double>(game().frame_count());
}

void menu_help::moved(int dir) {
    if (rows().empty()) return;
    if (frame_.move_click) click(game());
    select += dir;
    // Wraps at both ends: with selectmax 2, right from 2 gives 0 and left from 0 gives 2.
    if (select > selectmax) select = 0;
    if (select < 0) select = selectmax;
}

void menu_help::on_draw_gui() {
    if (active != 1) return;
    draw_panel();
    bool input = takes_input();
    if (input) {
        // right before left, as the keys are read in that order
        if (key_pressed(game(), global.Dkey, global.Dkey_GP)) moved(1);
        if (key_pressed(game(), global.Akey, global.Akey_GP)) moved(-1);
    }
    bool complete = draw_message();
    bool first_frame = shown == 0;
    // Counted while the text is still being typed too, so only a message complete in its very
    // first frame, such as an empty one, is held back by this.
    if (shown < 2) ++shown;
    if (!complete) return;
    // the press that opened the dialog is never a confirm, whatever the message's length
    if (input && !first_frame && key_pressed(game(), global.Jkey, global.Jkey_GP)) {
        confirm();
        // confirm() may have closed or suspended this dialog; drawing on would put its hint and
        // rows over whatever took its place.
        if (!alive() || !eng::Instance::active() || active != 1) return;
    }
    draw_exit_hint();
    draw_rows();
}

void menu_help::draw_panel() const {
    eng::Renderer& r = game().renderer();
    const double y2 = frame_.y2;
    r.draw_rect(x1, y1, x2, y2, eng::colors::black, 0.7, false);
    r.draw_line(x1, y1, x2, y1, border, eng::colors::white, 1);
    r.draw_line(x1, y1, x1, y2, border, eng::colors::white, 1);
    r.draw_line(x2, y1, x2, y2, border, eng::colors::white, 1);
    r.draw_line(x1, y2, x2, y2, border, eng::colors::white, 1);
}

bool menu_help::draw_message() {
    const std::string text = current_message();
    const int length = char_count(text);
    // current_message() may change between frames: if `i` is 40 and the new text has 25
    // characters, `i` drops to 25 and the text counts as complete.
    i = std::clamp(i, 0, length);
    eng::TextStyle style;
    style.font = "font0";
    style.color = eng::colors::white;
    if (frame_.layout == Layout::wrapped) {
        style.line_sep = wrapped_line_sep;
        style.wrap_width = wrapped_width;
    }
    game().renderer().draw_text(x1 + 20, y1 + 10, first_chars(text, i), style);
    // One character is added per frame. A text of 10 characters returns false for ten frames,
    // showing 0 to 9 of them, and true on the eleventh with all 10 drawn.
    if (i < length) {
        ++i;
        return false;
    }
    return true;
}

void menu_help::draw_exit_hint() const {
    eng::TextStyle style;
    style.font = "font0";
    style.color = eng::colors::white;
    game().renderer().draw_text(x2 - 160, frame_.y2 - 20, "Press (B) to exit", style);
}

void menu_help::draw_rows() const {
    const std::vector<Row> list = rows();
    for (size_t k = 0; k < list.size(); ++k) {
        // A `select` outside the list highlights no row.
        const bool on = static_cast<int>(k) == select;
        eng::TextStyle style;
        style.font = "font0";
        style.color = on ? eng::colors::yellow : eng::colors::white;
        game().renderer().draw_text(list[k].x, list[k].y,
                                    on ? list[k].selected : list[k].unselected, style);
    }
}
