#pragma once
#include <functional>
#include <string>

#include "engine/core/game.h"

namespace test {

/** How a test sprite looks: size, origin, frame count and which pixels are solid. */
struct Shape {
    int width = 16, height = 16;
    double origin_x = 0, origin_y = 0;
    int frames = 1;
    bool precise = false;
    std::function<bool(int x, int y)> solid = [](int, int) { return true; };
};

/** Frames of solid red where the shape says, boxed over the whole frame, masks when precise. */
eng::Sprite shape_sprite(const std::string& name, const Shape& shape);
/** The named sprite, added to the game's bank the first time it is asked for. */
const eng::Sprite* shape_sprite(eng::Game& g, const std::string& name, const Shape& shape);

}  // namespace test
