#pragma once
// The hoppers in small rooms drawn as text, on the enemies' test world.
#include <string>

#include "enemies/enemy_room.h"
#include "engine/core/game.h"
#include "engine/sprite/sprite.h"
#include "game/enemies/hoppers/hopper.h"

namespace hopper_test {

inline int sounds(enemy_test::World& w, const std::string& name) {
    int n = 0;
    for (const auto& c : w.game().audio().calls())
        if (c.name == name) ++n;
    return n;
}

inline bool shows(const eng::Instance& i, const std::string& sprite) {
    return i.sprite && i.sprite->name == sprite;
}

/** The frame count of a sheet as the sprite index gives it. */
inline int frames_of(enemy_test::World& w, const std::string& sprite) {
    const eng::Sprite* s = w.game().sprites().find(sprite);
    return s ? s->frame_count() : -1;
}

inline obj_hopper* hopper(eng::Instance* i) {
    return dynamic_cast<obj_hopper*>(i);
}

/** Removed instances are freed at the end of a phase, so liveness goes by handle. */
inline bool exists(enemy_test::World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

}  // namespace hopper_test
