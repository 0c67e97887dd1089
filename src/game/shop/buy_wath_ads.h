#pragma once
#include "game/ui/room_button.h"

/**
 * The coin tab's video button: plays a rewarded video when one is ready, and
 * pays for each one watched to the end, also after the player changed tab.
 */
class buy_wath_ads final : public game::RoomButton {
public:
    buy_wath_ads() : RoomButton(Look::still) {}
    /** Called when the room starts: shown, as the room opens on the coin tab. */
    void on_create() override;
    /** Called every frame: shown while the coin tab is current. */
    void on_step() override;
    /** Called in the room draw pass: the button and its picture. */
    void on_draw() override;
    /** Called on the GUI layer: whether a video can be watched. */
    void on_draw_gui() override;
    /** Called for each advert callback, shown or hidden. */
    void on_async(const eng::AsyncEvent& e) override;

protected:
    const char* sprite_name() const override { return "spr_shop_video"; }
    void act() override;

private:
    bool video_ready() const;
    void reward();
};
