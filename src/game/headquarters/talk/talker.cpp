/*
 * Sets up the characters that speak a fixed text. Each on_create() fills a Frame, passes it to
 * setup() and then gives the words and the look, which talker takes from its registered row.
 * Confirming at menu_rocky_help leads to menu_help_how_to_play, a sub-dialog that closes on the
 * held back key.
 */
#include "game/headquarters/talk/talker.h"

namespace {

// the soldier talking to a member stands in front of it
constexpr int behind_player = 5;
// Shared by the character and his sub-dialog, so the picture stays the same when one replaces the
// other.
constexpr const char* rocky_sprite = "spr_hq_rocky";

}  // namespace

void talker::on_create() {
    depth = behind_player;
    const Params& p = kind().variant<Params>();
    Frame f;
    f.y2 = p.y2;
    f.facing = Facing::wide;
    setup(f);
    message = p.message;
    set_sprite(p.sprite);
    image_speed = 0;
}

void menu_rocky_help::on_create() {
    depth = behind_player;
    Frame f;
    f.y2 = 110;
    f.facing = Facing::square;
    setup(f);
    message = "We use this machine to teleport to battlefield.";
    set_sprite(rocky_sprite);
    image_speed = 0;
}

void menu_rocky_help::confirm() {
    click(game());
    open_sub<menu_help_how_to_play>();
}

void menu_help_how_to_play::on_create() {
    Frame f;
    f.top_level = false;
    f.y2 = 220;
    f.layout = Layout::wrapped;
    f.close = CloseTest::held;
    setup(f);
    message =
        "To become a Corvex soldier takes hard work, skill, intellect, talent and years of "
        "grinding, training and preparation, and you must always remember these rules:\n"
        "-Shoot everything that moves.\n"
        "-Jump on enemy's head will knock them out.\n"
        "-Watch out for booby traps. ";
    // stands where the soldier stood while he is suspended
    set_sprite(rocky_sprite);
    image_speed = 0;
}
