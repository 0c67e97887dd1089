/*
 * Makes sprites in memory from a Shape, so that tests can choose exact sizes and solid pixels
 * without image files.
 */
#include "support/shape_sprite.h"

namespace test {

eng::Sprite shape_sprite(const std::string& name, const Shape& shape) {
    const int w = shape.width, h = shape.height;
    eng::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.origin_x = shape.origin_x;
    s.origin_y = shape.origin_y;
    s.bbox_right = w;
    s.bbox_bottom = h;
    s.precise = shape.precise;
    eng::Pixels px;
    px.width = w;
    px.height = h;
    eng::Mask m;
    m.width = w;
    m.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool on = shape.solid(x, y);
            px.rgba.push_back(on ? 0xff0000ffu : 0u);
            m.bits.push_back(on ? 1 : 0);
        }
    // All frames are copies of one picture. Masks are added one per frame or, when the shape isn't
    // precise, not at all.
    for (int f = 0; f < shape.frames; ++f) {
        s.frames.push_back(px);
        if (shape.precise) s.masks.push_back(m);
    }
    return s;
}

const eng::Sprite* shape_sprite(eng::Game& g, const std::string& name, const Shape& shape) {
    // The name alone decides: if it is already in the bank, the given shape is ignored.
    if (const eng::Sprite* s = g.sprites().find(name)) return s;
    return g.sprites().add(shape_sprite(name, shape));
}

}  // namespace test
