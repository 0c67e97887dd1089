#include "game/player/weapons/register.h"

#include "game/player/weapons/bullets.h"
#include "game/player/weapons/char_bomb_explo.h"
#include "game/player/weapons/char_boom.h"
#include "game/player/weapons/impacts.h"
#include "game/player/weapons/muzzles.h"

namespace game {

void register_weapons(eng::Registry& r) {
    // The shot families are only code shared by their kinds, never kinds of their own.
    r.add<char_boom>("char_boom");
    r.add<char_bomb_explo>("char_bomb_explo");

    r.add<gun3effect1>("gun3effect1");
    r.add<gun7effect1>("gun7effect1");
    r.add<gun8effect1>("gun8effect1");
    r.add<gun9effect1>("gun9effect1");
    r.add<gun1effect1>("gun1effect1");
    r.add<gun2effect>("gun2effect");
    r.add<gun4effect1>("gun4effect1");
    r.add<gun5effect1>("gun5effect1");
    r.add<gun6effect1>("gun6effect1");

    r.add<gun3effect2>("gun3effect2");
    r.add<gun7effect2>("gun7effect2");
    r.add<gun8effect2>("gun8effect2");
    r.add<gun9effect2>("gun9effect2");
    r.add<gun1effect2>("gun1effect2");
    r.add<gun2effect2>("gun2effect2");
    r.add<gun4effect2>("gun4effect2");
    r.add<gun4effect22>("gun4effect22");
    r.add<gun4effect21>("gun4effect21");
    r.add<gun5effect2>("gun5effect2");
    r.add<gun6effect2>("gun6effect2");

    r.add<gun3effect3>("gun3effect3");
    r.add<gun7effect3>("gun7effect3");
    r.add<gun8effect3>("gun8effect3");
    r.add<gun9effect3>("gun9effect3");
    r.add<gun1effect3>("gun1effect3");
    r.add<gun2effect3>("gun2effect3");
    r.add<gun4effect3>("gun4effect3");
    r.add<gun5effect3>("gun5effect3");
    r.add<gun6effect3>("gun6effect3");
}

}  // namespace game
