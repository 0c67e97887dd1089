#pragma once
#include "game/ui/room_button.h"

/**
 * A character slot of the shop's character tab: slot k shows look k on page 1
 * and look k + 6 on page 2. A tap selects an owned look and buys one that is
 * not yet owned. It keeps nothing of its own: it reads the tab, the page, the
 * selected look and the save store every time.
 */
class buy_char final : public game::RoomButton {
public:
    struct Params {
        int slot;     // 1 to 6
        bool clicks;  // clicks on every tap, before anything else
    };

    buy_char() : RoomButton(Look::still) {}
    /** Called when the room starts: hidden, as the room opens on the coin tab. */
    void on_create() override;
    /** Called every frame: shown while the character tab is current. */
    void on_step() override;
    /** Called in the room draw pass: the slot and the look it shows. */
    void on_draw() override;
    /** Called on the GUI layer: the slot's label. */
    void on_draw_gui() override;

    /** The look the slot shows now. */
    int look() const;

    /** Looks per page. */
    static constexpr int per_page = 6;

protected:
    const char* sprite_name() const override { return "spr_shop_slot"; }
    void act() override;

private:
    void buy(int look);
};

namespace game {

/** Whether a look is the player's: looks without a sale always, the others once bought. */
bool owns_look(int look);
/**
 * The coin integrity test before a payment: a pair that no longer matches is
 * reported (on Android) and both coins become 0, and the payment goes on.
 */
void coin_integrity_test(eng::Game& g);

}  // namespace game
