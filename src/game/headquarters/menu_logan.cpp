#include "game/headquarters/menu_logan.h"

void menu_logan::on_create() {
    depth = 5;  // behind the soldier who talks to him
    Frame f;
    f.y2 = 100;  // one line of advice, no rows
    f.facing = Facing::wide;
    setup(f);
    message = "Remember to collect your coins in battle. You can upgrade your HP with that.";
    // another look of the soldier, standing
    set_sprite("c9run");
    image_speed = 0;
}
