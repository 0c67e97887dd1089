#pragma once
#include <vector>

#include "engine/input/keycodes.h"
#include "game/startup/title/modal_overlay.h"

/**
 * The not-enough-coins panel: opens over the frozen upgrade room when a payment fails,
 * with a close key and a key that leads straight to the shop room. The header stays
 * awake behind it, so its own key leads to the shop as well.
 */
class obj_buy_coin_link final : public game::ModalOverlay {
public:
    /** Called when a failed payment opens it at the button's place. */
    void on_create() override;
    /** Called every frame while it is open. */
    void on_step() override;
    /** Called in the room draw pass: the frozen room, drawn as it stood. */
    void on_draw() override;
    /** Called on the GUI layer: the copy of the screen, the HUD, the shade and the panel. */
    void on_draw_gui() override;

    static constexpr int key_close = eng::key::v;
    static constexpr int key_shop = eng::key::m;
    static constexpr int panel_depth = -99999;

    /** The panel's top-left corner, GUI pixels. */
    double px() const;
    double py() const;

private:
    // the room's objects as they stood, in drawing order
    std::vector<eng::Handle> frozen_;
};
