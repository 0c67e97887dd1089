/*
 * Registers the help desk, its five dialogs and the prop under their kind names. The menus name
 * menu_help as their parent, so this runs after menu_help is registered; object336 names no
 * parent.
 */
#include "game/headquarters/desk/register.h"

#include "game/headquarters/desk/desk_dialogs.h"
#include "game/headquarters/desk/menu_help1.h"
#include "game/headquarters/desk/object336.h"

namespace game {

void register_desk(eng::Registry& r) {
    r.add<menu_help1, menu_help>("menu_help1");
    r.add<menu_help_corvex_signup, menu_help>("menu_help_corvex_signup");
    r.add<menu_help_game_credit, menu_help>("menu_help_game_credit");
    r.add<menu_help_game_setting, menu_help>("menu_help_game_setting");
    r.add<menu_help_level_reset, menu_help>("menu_help_level_reset");
    r.add<menu_help_level_reset1, menu_help>("menu_help_level_reset1");
    r.add<object336>("object336");
}

}  // namespace game
