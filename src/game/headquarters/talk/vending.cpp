/*
 * Runs the drinks machine as two dialogs that share one sprite. Confirming the row of
 * menu_vending_machine opens menu_vending_machine_buyone, which shows a message and touches
 * neither coins nor health.
 */
#include "game/headquarters/talk/vending.h"

namespace {

// the soldier talking to a member stands in front of it
constexpr int behind_player = 5;
constexpr const char* machine_sprite = "spr_hq_vending";

}  // namespace

void menu_vending_machine::on_create() {
    depth = behind_player;
    Frame f;
    f.y2 = 150;
    f.facing = Facing::square;
    f.close_click = false;
    f.move_click = false;
    setup(f);
    // Matches the single row that rows() returns; a second row would need a higher limit here.
    selectmax = 0;
    message = "Corvex CoCa-Cola! Super energy drink that help you restore 1 health";
    set_sprite(machine_sprite);
    image_speed = 0.1;
}

std::vector<menu_help::Row> menu_vending_machine::rows() const {
    // the only row is always the selected one
    return {{x1 + 20, y1 + 60, "> Buy one", "> Buy one"}};
}

// Makes no click, unlike menu_rocky_help::confirm(), in keeping with the sounds turned off in
// on_create().
void menu_vending_machine::confirm() {
    open_sub<menu_vending_machine_buyone>();
}

void menu_vending_machine_buyone::on_create() {
    Frame f;
    f.top_level = false;
    f.y2 = 110;
    f.layout = Layout::wrapped;
    f.close = CloseTest::held;
    f.close_click = false;
    setup(f);
    message =
        "You just bought 1 Corvex CoCa-Cola. Press (Pause) button to open Game Menu \nbefore "
        "drinking. ";
    set_sprite(machine_sprite);
    image_speed = 0.1;
}
