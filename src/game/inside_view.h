#pragma once
#include "engine/core/game.h"

namespace game {

/** Whether (px, py) lies strictly inside the camera view; far-off bangs stay silent by it. */
inline bool inside_view(eng::Game& g, double px, double py) {
    const eng::View& v = g.view();
    return v.x < px && px < v.x + v.width && v.y < py && py < v.y + v.height;
}

}  // namespace game
