#pragma once
#include "game/ui/room_button.h"

/**
 * The shop and upgrade rooms' controller, which is also their BACK button: it
 * fits the camera, runs the advert gate once, keeps the advert clock going,
 * draws a small HUD and fades back to the title, once.
 */
class object338 final : public game::RoomButton {
public:
    object338() : RoomButton(Look::hover) {}
    /** Called when the room starts. */
    void on_create() override;
    /** Called every frame: the advert clock. */
    void on_step() override;
    /** Called on the GUI layer: hearts, look icon and coins. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override { v("active", active); }

    int active = 0;  // 1 once BACK has started the fade

    /** The title room in the room order. */
    static constexpr int title_room = 3;

protected:
    const char* sprite_name() const override { return "spr_shop_back"; }
    void act() override;

private:
    void fit_camera();
};
