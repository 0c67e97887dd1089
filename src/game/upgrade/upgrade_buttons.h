#pragma once
#include "game/ui/room_button.h"

/** Equips the chosen gun; shown for an owned gun that is not the carried one. */
class object358 final : public game::RoomButton {
public:
    /** Called every frame: shown or hidden by the chosen item. */
    void on_step() override;

    /** Whether the button shows for item 1 to 6 now. */
    static bool offered(int item);

protected:
    const char* sprite_name() const override { return "spr_upgrade_equip"; }
    void act() override;
};

/** Raises the chosen item one step for coins, by the price tables. */
class object3581 final : public game::RoomButton {
public:
    /** Called every frame: shown while the chosen item has an upgrade on offer. */
    void on_step() override;
    /** Called on the GUI layer: "Up: " and the price. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override { v("price", price); }

    int price = 0;  // the price last worked out

protected:
    const char* sprite_name() const override { return "spr_upgrade_up"; }
    void act() override;
};

/** Buys gun 2; shown while gun 2 is chosen and not owned. */
class obj_buy final : public game::RoomButton {
public:
    /** Called every frame: shown or hidden by the chosen item. */
    void on_step() override;
    /** Called on the GUI layer: the price label. */
    void on_draw_gui() override;

protected:
    const char* sprite_name() const override { return "spr_upgrade_buy"; }
    void act() override;
};

namespace game::upgrade {
/** The GUI point of the buttons' price labels, under the carousel's chosen item. */
void label_point(eng::Game& g, double& lx, double& ly);
}  // namespace game::upgrade
