#include "game/shop/register.h"

#include "game/shop/object338.h"

namespace game {

void register_shop(eng::Registry& r) {
    r.add<object338>("object338");
}

}  // namespace game
