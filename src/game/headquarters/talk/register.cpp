/*
 * Puts the talking characters, the drinks machine and the gift giver into the registry, with
 * menu_help as the parent that must already be there. Characters with nothing but a line to say
 * share talker and differ by row, while those that answer a confirm have classes of their own.
 */
#include "game/headquarters/talk/register.h"

#include "game/headquarters/talk/menu_gift.h"
#include "game/headquarters/talk/talker.h"
#include "game/headquarters/talk/vending.h"

namespace game {

void register_talk(eng::Registry& r) {
    // Each row gives the message, the panel bottom and the sprite, in the order of talker::Params.
    r.add_variants<talker, menu_help>(
        "talker",
        {
            {"menu_help2",
             {"You can switch to different character in that Redbooth...\nChoose the one you "
              "like!",
              110, "spr_hq_booth_guide"}},
            {"menu_help3",
             {"If you need more fire power, you can unlock new guns in here.\nThose gun is "
              "amazing, they never run out of ammo!",
              130, "spr_hq_gunsmith"}},
            {"menu_endgame",
             {"Congratulation! You had completed the game. Thank you for playing!", 100,
              "spr_hq_general"}},
            {"menu_army_guy",
             {"This game support gamepad. So if you have one hook it up! \nPlay with gamepad "
              "way more easier.",
              110, "spr_hq_army_guy"}},
        });
    // Its confirm opens the next kind by type, so both are needed here.
    r.add<menu_rocky_help, menu_help>("menu_rocky_help");
    r.add<menu_help_how_to_play, menu_help>("menu_help_how_to_play");
    r.add<menu_vending_machine, menu_help>("menu_vending_machine");
    r.add<menu_vending_machine_buyone, menu_help>("menu_vending_machine_buyone");
    r.add<menu_gift, menu_help>("menu_gift");
}

}  // namespace game
