// The marker that switches the camera between the two screens of a tall room.
#include "game/player/respawn/screan_move.h"

#include <algorithm>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/player/char_.h"

namespace {

// The rooms are laid out for a view this high: the marker sits this far above the room's bottom.
constexpr double screen_height = 160;
// The two tests overlap in the band this deep below the line; there the lower screen wins.
constexpr double above_margin = 16;

}  // namespace

obj_screan_move::Screens obj_screan_move::screens() const {
    const double view_h = game().view().height;
    const double max_y = std::max(0.0, game().room_height() - view_h);
    // A taller view keeps its bottom edge where a 160-high one has it, the room's bottom,
    // and shows more of the screen above instead.
    const double lower = std::clamp(y + screen_height - view_h, 0.0, max_y);
    const double upper = std::clamp(y - screen_height, 0.0, lower);
    return {upper, lower};
}

void obj_screan_move::on_create() {
    visible = false;
    // A soldier placed before the marker found no marker at his creation: he gets the
    // start at the bottom of the room now.
    if (global.screan_move_take_over == 0) {
        if (char_* soldier = game::find_player(game())) {
            const double bottom = game().room_height() - game().view().height;
            soldier->viewy = bottom;
            global.screan_move_take_over_offset = bottom;
        }
    }
    global.screan_move_take_over = 1;
}

void obj_screan_move::on_step() {
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return;
    }
    const char_* soldier = game::find_player(game());
    if (!soldier) return;
    const Screens s = screens();
    double& offset = global.screan_move_take_over_offset;
    if (soldier->y - above_margin < y && offset == s.lower) offset = s.upper;
    if (soldier->y >= y && offset == s.upper) offset = s.lower;
}
