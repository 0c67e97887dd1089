/*
 * Registers the gamepad menu, the device list and six capture kinds that share one class and
 * differ in the action they carry.
 */
#include "game/headquarters/gamepad/register.h"

#include "game/headquarters/gamepad/menu_help_gamepad.h"
#include "game/headquarters/gamepad/menu_help_gamepad_capture.h"
#include "game/headquarters/gamepad/menu_help_gamepadset_device.h"

namespace game {

void register_gamepad(eng::Registry& r) {
    using game::pad::Action;
    r.add<menu_help_gamepad, menu_help>("menu_help_gamepad");
    r.add<menu_help_gamepadset_device, menu_help>("menu_help_gamepadset_device");
    // menu_help_gamepad_capture::kind_for() searches these rows by action and returns the first
    // match, so each action needs exactly one row: without one the search gives null, and a second
    // would not be reached.
    r.add_variants<menu_help_gamepad_capture, menu_help>(
        "menu_help_gamepad_capture", {
                                         {"menu_help_gamepad_attack", {Action::attack}},
                                         {"menu_help_gamepad_drop_bomb", {Action::drop_bomb}},
                                         {"menu_help_gamepad_jump", {Action::jump}},
                                         {"menu_help_gamepad_pause", {Action::pause}},
                                         {"menu_help_gamepad_tunrleft", {Action::turn_left}},
                                         {"menu_help_gamepad_tunright", {Action::turn_right}},
                                     });
}

}  // namespace game
