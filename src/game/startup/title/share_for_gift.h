#pragma once
#include "engine/input/keycodes.h"
#include "game/startup/title/modal_overlay.h"
#include "game/startup/title/title_screen.h"

/** The title's share-for-gift button; gone for good once look 12 has been given. */
class object376 final : public game::RoomButton {
public:
    /** Called when the room starts. */
    void on_create() override;
    /** Called every frame: the button leaves as soon as the gift is saved. */
    void on_step() override;

protected:
    const char* sprite_name() const override { return "spr_gift_button"; }
    void act() override;
};

namespace game {

/** The two share-for-gift panels: the title's objects frozen behind, a close key and an action key.
 */
class GiftPanel : public ModalOverlay {
public:
    /** Called on the GUI layer: the shade, the panel and its button. */
    void on_draw_gui() override;

    static constexpr int key_close = eng::key::print_screen;
    static constexpr int key_action = eng::key::delete_key;

protected:
    double sx() const;
    double sy() const;
    /** The close and action keys, at the same places on both panels. */
    void add_gift_keys();
    virtual const char* panel_sprite() const = 0;
    virtual const char* button_sprite() const = 0;
};

}  // namespace game

/** Asks for one share of the game; 40 frames after it the claim panel takes over. */
class facebook_share final : public game::GiftPanel {
public:
    /** Called when the share-for-gift button opens it. */
    void on_create() override;
    /** Called every frame while it is open. */
    void on_step() override;
    /** Alarm 0: the claim panel takes over. */
    void on_alarm(int n) override;
    void fields(eng::FieldVisitor& v) override {
        GiftPanel::fields(v);
        v("active", active);
    }

    int active = 0;  // 1 once shared

    /** Frames between the share and the claim panel. */
    static constexpr int claim_delay = 40;

protected:
    const char* panel_sprite() const override { return "spr_facebook_share"; }
    const char* button_sprite() const override { return "spr_facebook_share_button"; }
};

/** Look 12 is given: selected and saved as it opens. */
class facebook_claim final : public game::GiftPanel {
public:
    /** Called when the share panel hands over. */
    void on_create() override;
    /** Called every frame while it is open. */
    void on_step() override;

protected:
    const char* panel_sprite() const override { return "spr_claim_gift_button1"; }
    const char* button_sprite() const override { return "spr_claim_gift_button"; }
};
