#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/globals.h"
#include "game/startup/save_keys.h"

// The pad's sixteen buttons as the set-up screens name them, and the six actions
// a button can be bound to.
namespace game::pad {

struct ButtonName {
    int code;
    const char* name;
};

inline constexpr std::array<ButtonName, 16> button_names{{
    {32769, "gp_face1"},
    {32770, "gp_face2"},
    {32771, "gp_face3"},
    {32772, "gp_face4"},
    {32773, "gp_shoulderl"},
    {32774, "gp_shoulderr"},
    {32775, "gp_shoulderlb"},
    {32776, "gp_shoulderrb"},
    {32777, "gp_select"},
    {32778, "gp_start"},
    {32779, "gp_stickl"},
    {32780, "gp_stickr"},
    {32781, "gp_padu"},
    {32782, "gp_padd"},
    {32783, "gp_padl"},
    {32784, "gp_padr"},
}};

/** The name shown for a button code; null for a code that is no pad button. */
const char* button_name(int code);

/**
 * The order in which a capture screen reads the buttons: the face buttons, each
 * shoulder before its trigger, then select, start, the sticks and the cross.
 * Of several pressed in one step the last in this order is kept.
 */
inline constexpr std::array<int, 16> capture_order{
    32769, 32770, 32771, 32772, 32773, 32775, 32774, 32776,
    32777, 32778, 32779, 32780, 32781, 32782, 32783, 32784,
};

/** The six bindable actions, in the order of the gamepad menu's rows 1 to 6. */
enum class Action { turn_left, turn_right, jump, attack, drop_bomb, pause };

struct Binding {
    Action action;
    const char* menu_label;     // "Turn Left" on the gamepad menu
    const char* capture_label;  // " Turn left:" on its capture screen
    save_key key;
    int Globals::*global;
};

inline constexpr std::array<Binding, 6> bindings{{
    {Action::turn_left, "Turn Left", " Turn left:", save_key::Akey_GP, &Globals::Akey_GP},
    {Action::turn_right, "Turn Right", " Turn right:", save_key::Dkey_GP, &Globals::Dkey_GP},
    {Action::jump, "Jump", " Jump:", save_key::Kkey_GP, &Globals::Kkey_GP},
    {Action::attack, "Attack", " Attack:", save_key::Jkey_GP, &Globals::Jkey_GP},
    {Action::drop_bomb, "Drop Bomb", " Drop Bomb:", save_key::Ikey_GP, &Globals::Ikey_GP},
    {Action::pause, "Pause", " Pause:", save_key::Pkey_GP, &Globals::Pkey_GP},
}};

const Binding& binding_of(Action a);
/** The button the action is bound to now. */
int bound(Action a);
/** Whether any action but a has the button. */
bool taken_by_other(Action a, int code);
/**
 * Binds the button to the action: the global, its save key and the saved store
 * together. Refused, with nothing changed, when another action has it.
 */
bool bind(Action a, int code);

/** Whether the chosen pad is plugged in; no slot (-99) is never asked. */
bool chosen_connected(const eng::Input& in);

/** The connected slots, lowest first. */
std::vector<int> connected_slots(const eng::Input& in);

}  // namespace game::pad
