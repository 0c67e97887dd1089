#include "game/headquarters/register.h"

#include "game/headquarters/booth/register.h"
#include "game/headquarters/desk/register.h"
#include "game/headquarters/gamepad/register.h"
#include "game/headquarters/menu_help.h"
#include "game/headquarters/menu_logan.h"
#include "game/headquarters/rack/register.h"
#include "game/headquarters/talk/register.h"

namespace game {

void register_headquarters(eng::Registry& r) {
    // the family root; every dialog member registers after it with menu_help as parent
    r.add<menu_help>("menu_help");
    r.add<menu_logan, menu_help>("menu_logan");
    register_rack(r);
    register_booth(r);
    register_gamepad(r);
    register_desk(r);
    register_talk(r);
}

}  // namespace game
