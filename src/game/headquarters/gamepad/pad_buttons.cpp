/*
 * Looks up button names and bindings, and changes a binding in the globals and the save store
 * together.
 */
#include "game/headquarters/gamepad/pad_buttons.h"

#include "game/startup/save_store.h"

namespace game::pad {

const char* button_name(int code) {
    for (const ButtonName& b : button_names)
        if (b.code == code) return b.name;
    return nullptr;
}

// Indexes by the enum value, so `bindings` must keep the order of Action.
const Binding& binding_of(Action a) {
    return bindings[static_cast<std::size_t>(a)];
}

int bound(Action a) {
    return global.*binding_of(a).global;
}

bool taken_by_other(Action a, int code) {
    for (const Binding& b : bindings)
        if (b.action != a && global.*b.global == code) return true;
    return false;
}

bool bind(Action a, int code) {
    // Both tests precede the first write. A code missing from button_names, such as 5, is refused,
    // while an action's own current button passes because taken_by_other() skips that action.
    if (!button_name(code) || taken_by_other(a, code)) return false;
    const Binding& b = binding_of(a);
    SaveStore& store = save_store();
    store.set(b.key, code);
    global.*b.global = code;
    store.save();
    return true;
}

bool chosen_connected(const eng::Input& in) {
    return global.game_padnum >= 0 && in.pad_connected(global.game_padnum);
}

std::vector<int> connected_slots(const eng::Input& in) {
    std::vector<int> slots;
    if (!in.pads_supported()) return slots;
    for (int slot = 0; slot < in.pad_count(); ++slot)
        if (in.pad_connected(slot)) slots.push_back(slot);
    return slots;
}

}  // namespace game::pad
