#pragma once
#include <string>
#include <vector>

#include "game/headquarters/menu_help.h"
#include "game/headquarters/rack/rack_prices.h"

/**
 * What the rack's guns and the two stands share: one top-level panel down to y 190
 * with a single row that the item fills in once its message is typed out, and
 * clicks that each item makes or leaves out on its own. Rack items never turn
 * toward the player.
 */
class rack_item : public menu_help {
public:
    static constexpr double panel_bottom = 190;
    static constexpr double row_x = 40, row_y = 140;
    /** In front of the rack's frame, behind the soldier. */
    static constexpr int item_depth = 5;

    /** Called every step: the pause freeze and the back key. */
    void on_step() override;
    /** Called on the GUI layer: the row is read from the store once the message is typed. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override;

    std::string string_gun;  // the row's text
    double gun_buy = 0;      // what the item's save key held when the message was typed

protected:
    void setup_item(const game::rack::Sounds& sounds);
    /** Reads the item's save key into gun_buy and sets string_gun. */
    virtual void refresh() = 0;
    /** Members with a step of their own run this after it; false when it froze or closed. */
    bool pause_and_back_key();

    std::vector<Row> rows() const override;

    /** Takes price from the coin pair and puts the pair into the store (not saved). */
    static void pay(double price);
    void confirm_click() const;
    void short_of_coins() const;
    /** Closes after a selection or purchase, with its own click where the item makes one. */
    void done();

private:
    game::rack::Sounds sounds_;
};
