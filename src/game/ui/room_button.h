#pragma once
#include "engine/core/instance.h"

namespace eng {
class Game;
}

namespace game {

/**
 * A placed button of the menu rooms (title, shop, upgrade). It acts when the
 * pointer is released over it, and only while it is shown: a button that hides
 * itself may still lie under the pointer. What its frame does is the look the
 * subclass gives the constructor; the sprite is set and its animation stopped
 * at creation.
 */
class RoomButton : public eng::Instance {
public:
    /** How the frame follows the pointer. */
    enum class Look {
        pressed,  // frame 1 while pressed or under the pointer, 0 on leaving and on release
        hover,    // frame 1 while under the pointer, 0 on leaving; a press or release keeps it
        still,    // the frame never follows the pointer
    };

    explicit RoomButton(Look look = Look::pressed) : look_(look) {}

    /** Called when the room starts: the sprite on frame 0, animation stopped. */
    void on_create() override;
    void on_pointer_pressed() override;
    void on_pointer_entered() override;
    void on_pointer_left() override;
    /** Called when the pointer is released over it: act() while shown. */
    void on_pointer_released() override;

protected:
    virtual const char* sprite_name() const = 0;
    /** The button's action. */
    virtual void act() = 0;

private:
    Look look_;
};

/** Plays a menu sound at the menus' priority, when sound effects are on. */
void menu_sound(eng::Game& g, const char* sound);

}  // namespace game
