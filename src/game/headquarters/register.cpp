#include "game/headquarters/register.h"

#include "game/headquarters/menu_help.h"
#include "game/headquarters/menu_logan.h"

namespace game {

void register_headquarters(eng::Registry& r) {
    // the family root; every dialog member registers after it with menu_help as parent
    r.add<menu_help>("menu_help");
    r.add<menu_logan, menu_help>("menu_logan");
}

}  // namespace game
