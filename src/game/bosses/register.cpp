#include "game/bosses/register.h"

#include "game/bosses/building/register.h"
#include "game/bosses/framework/register.h"
#include "game/bosses/wheel/register.h"

namespace game {

void register_bosses(eng::Registry& r) {
    register_boss_framework(r);
    register_wheel(r);
    register_building(r);
}

}  // namespace game
