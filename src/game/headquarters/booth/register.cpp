/*
 * Adds the booth to the registry with menu_help as its parent.
 */
#include "game/headquarters/booth/register.h"

#include "game/headquarters/booth/menu_char_swich.h"

namespace game {

void register_booth(eng::Registry& r) {
    r.add<menu_char_swich, menu_help>("menu_char_swich");
}

}  // namespace game
