/*
 * Turns the queue of device events into one steady picture of keys, pads and pointer for each
 * frame. begin_frame saves the last state as the previous one, applies the queue in order, then
 * adds whatever is still down; the query methods compare the two states. Hardware keys, fingers
 * and pad buttons are kept as they are at this moment, apart from the per-frame state, so short
 * taps aren't lost. set_view_mapping has to be current before begin_frame, as pointer events are
 * converted while the queue is drained.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// Guards the bitset indexing, which does no range check of its own. Code 0 is refused too, so a
// virtual key with that code never holds anything.
bool valid_code(int code) {
    return code > 0 && code < key::count;
}
bool valid_slot(int slot) {
    return slot >= 0 && slot < Input::pad_slots;
}
bool valid_button(int button) {
    return button >= key::pad_first && button <= key::pad_last;
}

// Both edges count as inside, unlike Box, so a finger exactly on an edge shared by two keys holds
// both.
bool inside(const Input::VirtualKey& k, double x, double y) {
    return x >= k.x1 && x <= k.x2 && y >= k.y1 && y <= k.y2;
}

}  // namespace

// held_ is rebuilt here: apply() first sets every code that went down at some moment of
// the queue, then the codes still down are added, so a tap that went down and up between two frames
// still shows as pressed now and released on the next frame.
void Input::begin_frame() {
    // This copy has to come before the reset, since pressed() and released() are found by
    // comparing the two sets.
    prev_ = held_;
    held_.reset();
    for (Pad& p : pads_) {
        p.prev = p.held;
        p.held.reset();
    }
    const bool was_down = pointer_.down;
    // For example, a touch that goes down and up within one queue leaves fingers_ empty, yet the
    // pointer is down and pressed this frame and released on the next.
    bool pointer_down = false;  // down at any moment of the queue, like a key's tap
    while (!queue_.empty()) {
        InputEvent e = std::move(queue_.front());
        queue_.pop_front();
        apply(e);
        const bool down_event = e.type == InputEvent::Type::touch_down ||
                                e.type == InputEvent::Type::mouse_down ||
                                e.type == InputEvent::Type::pointer_down;
        pointer_down = pointer_down || (down_event && !fingers_.empty());
    }
    pointer_down = pointer_down || !fingers_.empty();
    // A key held since an earlier frame has no event in this queue, so only this line keeps it
    // held.
    held_ |= hardware_;
    refresh_virtual();
    for (Pad& p : pads_) p.held |= p.down;

    pointer_.down = pointer_down;
    pointer_.pressed = pointer_down && !was_down;
    pointer_.released = !pointer_down && was_down;

    // Worked out last, once virtual keys and pad buttons have been merged in.
    any_pressed_ = (held_ & ~prev_).any();
    for (const Pad& p : pads_) any_pressed_ = any_pressed_ || (p.held & ~p.prev).any();
}

void Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    auto finger_at = [this](int id) {
        return std::find_if(fingers_.begin(), fingers_.end(),
                            [id](const Finger& f) { return f.id == id; });
    };
    auto finger_down = [&](int id, double x, double y) {
        auto it = finger_at(id);
        // A second down for an id already in the list only moves that finger, so each id appears
        // at most once and a single up removes it.
        if (it == fingers_.end()) {
            fingers_.push_back({id, x, y});
        } else {
            it->x = x;
            it->y = y;
        }
    };
    auto finger_move = [&](int id, double x, double y) {
        auto it = finger_at(id);
        if (it != fingers_.end()) {
            it->x = x;
            it->y = y;
        }
    };
    auto finger_up = [&](int id) {
        auto it = finger_at(id);
        if (it != fingers_.end()) fingers_.erase(it);
    };

    double x = e.x, y = e.y;
    if (e.type == T::pointer_down || e.type == T::pointer_up) {
        // Room pixels become GUI pixels: with the view at x 40 and a scale of 3, room x 100 gives
        // (100 - 40) * 3 = 180.
        x = (e.x - view_x_) * gui_scale_;
        y = (e.y - view_y_) * gui_scale_;
    }
    bool pointer_event = true;
    switch (e.type) {
        case T::key_down:
            pointer_event = false;
            if (!valid_code(e.code)) break;
            // A repeated key_down for a key that is already down leaves last_pressed_ alone.
            if (!hardware_[e.code]) last_pressed_ = e.code;
            hardware_.set(e.code);
            held_.set(e.code);
            break;
        case T::key_up:
            pointer_event = false;
            // held_ keeps its bit until the next frame, so a tap inside this queue still counts as
            // pressed.
            if (valid_code(e.code)) hardware_.reset(e.code);
            break;
        case T::touch_down:
            finger_down(e.finger, x, y);
            break;
        case T::touch_move:
            finger_move(e.finger, x, y);
            break;
        case T::touch_up:
            finger_up(e.finger);
            break;
        case T::mouse_down:
        case T::pointer_down:
            finger_down(-1, x, y);
            break;
        case T::mouse_move:
            finger_move(-1, x, y);
            break;
        case T::mouse_up:
        case T::pointer_up:
            finger_up(-1);
            break;
        case T::pad_connect:
            pointer_event = false;
            if (!valid_slot(e.finger)) break;
            // Starting from a blank Pad drops the button state of whatever used the slot before.
            pads_[e.finger] = Pad{};
            pads_[e.finger].connected = true;
            pads_[e.finger].name = e.name;
            break;
        case T::pad_disconnect:
            pointer_event = false;
            if (!valid_slot(e.finger)) break;
            pads_[e.finger].connected = false;
            pads_[e.finger].name.clear();
            pads_[e.finger].down.reset();
            // prev is kept, so buttons held in the last frame read as released in this one.
            pads_[e.finger].held.reset();
            break;
        case T::pad_down:
        case T::pad_up: {
            pointer_event = false;
            if (!valid_slot(e.finger) || !valid_button(e.code)) break;
            Pad& p = pads_[e.finger];
            if (!p.connected) break;
            // Maps the button code to a bit of the 16-bit sets: 32769 is bit 0 and 32784 is bit
            // 15.
            const auto bit = static_cast<std::size_t>(e.code - key::pad_first);
            if (e.type == T::pad_down) {
                p.down.set(bit);
                p.held.set(bit);
            } else {
                p.down.reset(bit);
            }
            break;
        }
    }
    if (!pointer_event) return;

    // Only the finger that moved can tap a key; the others are counted at the frame's end.
    const bool touching = e.type == T::touch_down || e.type == T::touch_move ||
                          e.type == T::mouse_down || e.type == T::mouse_move ||
                          e.type == T::pointer_down;
    const int mover = e.type == T::touch_down || e.type == T::touch_move ? e.finger : -1;
    if (auto it = finger_at(mover); touching && it != fingers_.end()) {
        for (const VirtualKey& k : vkeys_) {
            if (!valid_code(k.code) || held_[k.code] || !inside(k, it->x, it->y)) continue;
            held_.set(k.code);
            // The code becomes the last pressed one only when it is new: not held last frame, and
            // not down on the hardware, where key_down has already noted it.
            if (!prev_[k.code] && !hardware_[k.code]) last_pressed_ = k.code;
        }
    }

    pointer_.valid = true;
    // The pointer follows the finger that has been down longest; when that one lifts, the next in
    // the list takes over.
    if (!fingers_.empty()) {
        pointer_.gui_x = fingers_.front().x;
        pointer_.gui_y = fingers_.front().y;
    } else if (e.type != T::touch_move) {
        // The mouse is seen while no button is down; a lifted finger leaves its spot.
        pointer_.gui_x = x;
        pointer_.gui_y = y;
    }
}

// Sets the codes of the virtual keys that some finger is on; called at the end of
// begin_frame.
void Input::refresh_virtual() {
    // Catches fingers that rest on a key without sending an event this frame, which apply()
    // doesn't see. It runs after the hardware codes are merged, so codes already held are skipped.
    for (const VirtualKey& k : vkeys_) {
        if (!valid_code(k.code) || held_[k.code]) continue;
        for (const Finger& f : fingers_) {
            if (inside(k, f.x, f.y)) {
                held_.set(k.code);
                if (!prev_[k.code] && !hardware_[k.code]) last_pressed_ = k.code;
                break;
            }
        }
    }
}

bool Input::check(int code) const {
    return valid_code(code) && held_[code];
}

bool Input::pressed(int code) const {
    return valid_code(code) && held_[code] && !prev_[code];
}

bool Input::released(int code) const {
    return valid_code(code) && !held_[code] && prev_[code];
}

// Clearing prev_ as well means that no key reports a release afterwards. Queued events, virtual
// keys, pad connections and last_pressed_ are kept. A key that is physically still down stays
// unheld until another key_down arrives for it.
void Input::clear() {
    hardware_.reset();
    held_.reset();
    prev_.reset();
    fingers_.clear();
    pointer_.down = pointer_.pressed = pointer_.released = false;
    for (Pad& p : pads_) {
        p.down.reset();
        p.held.reset();
        p.prev.reset();
    }
    any_pressed_ = false;
}

VirtualKeyId Input::add_virtual_key(double x1, double y1, double x2, double y2, int code) {
    // Corners may come in any order; inside() needs the smaller one first.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // Ids count up from 1 and aren't handed out again after a delete, so deleting with an old id
    // can't remove a newer key.
    const VirtualKeyId id = next_vkey_++;
    vkeys_.push_back({id, x1, y1, x2, y2, code});
    return id;
}

void Input::delete_virtual_key(VirtualKeyId id) {
    std::erase_if(vkeys_, [id](const VirtualKey& k) { return k.id == id; });
}

bool Input::virtual_key_exists(VirtualKeyId id) const {
    return std::any_of(vkeys_.begin(), vkeys_.end(),
                       [id](const VirtualKey& k) { return k.id == id; });
}

void Input::delete_all_virtual_keys() {
    vkeys_.clear();
}

bool Input::pad_connected(int slot) const {
    return valid_slot(slot) && pads_[slot].connected;
}

std::string Input::pad_description(int slot) const {
    return pad_connected(slot) ? pads_[slot].name : std::string();
}

bool Input::pad_check(int slot, int button) const {
    return valid_slot(slot) && valid_button(button) &&
           pads_[slot].held[static_cast<std::size_t>(button - key::pad_first)];
}

// True for a single frame per press, however long the button stays down. An invalid slot or button
// reads as not pressed.
bool Input::pad_pressed(int slot, int button) const {
    if (!valid_slot(slot) || !valid_button(button)) return false;
    const auto bit = static_cast<std::size_t>(button - key::pad_first);
    return pads_[slot].held[bit] && !pads_[slot].prev[bit];
}

bool Input::pad_released(int slot, int button) const {
    if (!valid_slot(slot) || !valid_button(button)) return false;
    const auto bit = static_cast<std::size_t>(button - key::pad_first);
    return !pads_[slot].held[bit] && pads_[slot].prev[bit];
}

}  // namespace eng
