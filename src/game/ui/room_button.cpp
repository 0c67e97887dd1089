/*
 * Turns pointer events on a menu button into frame changes and, for a release while it is shown,
 * into the subclass's act().
 */
#include "game/ui/room_button.h"

#include "engine/core/game.h"
#include "game/globals.h"

namespace game {

void RoomButton::on_create() {
    set_sprite(sprite_name());
    image_index = 0;
    // With any other speed the animation would move the frame that the pointer handlers set.
    image_speed = 0;
}

void RoomButton::on_pointer_pressed() {
    if (look_ == Look::pressed && visible) image_index = 1;
}

void RoomButton::on_pointer_entered() {
    if (look_ != Look::still && visible) image_index = 1;
}

void RoomButton::on_pointer_left() {
    // also while hidden, so it never comes back looking pressed
    if (look_ != Look::still) image_index = 0;
}

void RoomButton::on_pointer_released() {
    if (!visible) return;
    if (look_ == Look::pressed) image_index = 0;
    act();
}

void menu_sound(eng::Game& g, const char* sound) {
    if (global.sfx == 1) g.audio().play_sound(sound, 50, false);
}

}  // namespace game
