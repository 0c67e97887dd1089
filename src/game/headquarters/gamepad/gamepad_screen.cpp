#include "game/headquarters/gamepad/gamepad_screen.h"

namespace {

constexpr const char* pad_picture = "spr_gamepad_icon";
constexpr double pad_scale = 3;
constexpr double pad_right = menu_help::x2 - 24;  // the picture's right edge, GUI pixels
constexpr double pad_top = menu_help::y1 + 18;

}  // namespace

void gamepad_screen::setup_screen(double y2, CloseTest close) {
    Frame f;
    f.top_level = false;
    f.y2 = y2;
    f.layout = Layout::wrapped;
    f.close = close;
    setup(f);
}

void gamepad_screen::leave() {
    if (!resume_opener()) hand_back_control(game());
    destroy();
}

bool gamepad_screen::typed() const {
    // draw_message grows i up to the length and reports completion the frame after
    return i > 0 && static_cast<std::size_t>(i) >= current_message().size();
}

void gamepad_screen::take_opener_figure() {
    figure_taken_ = true;
    for (eng::Instance* inst : game().ordered()) {
        if (!inst->alive() || inst->active() || inst->kind_name() != opener) continue;
        sprite = inst->sprite;
        image_index = inst->image_index;
        image_speed = 0;
        return;
    }
}

void gamepad_screen::on_draw() {
    // the opener is suspended and so undrawn; its figure must not vanish from the room
    if (!figure_taken_ && !opener.empty()) take_opener_figure();
    if (sprite) draw_self();
}

void gamepad_screen::draw_pad(bool lit) const {
    const eng::Sprite* s = game().sprites().find(pad_picture);
    if (!s) return;
    eng::SpriteDraw d;
    d.xscale = d.yscale = pad_scale;
    const double w = s->width * pad_scale;
    game().renderer().draw_sprite(*s, lit ? 1 : 0, pad_right - w + s->origin_x * pad_scale,
                                  pad_top + s->origin_y * pad_scale, d);
}
