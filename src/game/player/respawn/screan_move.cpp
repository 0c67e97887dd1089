// The marker that switches the camera between the two screens of a tall room.
#include "game/player/respawn/screan_move.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/player/char_.h"

namespace {

constexpr double screen_height = 160;
// The two tests overlap in the band this deep below the line; there the lower screen wins.
constexpr double above_margin = 16;

}  // namespace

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
    double& offset = global.screan_move_take_over_offset;
    if (soldier->y - above_margin < y && offset == y) offset = y - screen_height;
    if (soldier->y >= y && offset == y - screen_height) offset = y;
}
