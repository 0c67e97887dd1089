#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace eng {

/** One frame's pixel shape: bit (x, y) set where the pixel is opaque enough to collide. */
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> bits;  // width * height, row-major, 0 or 1
    bool at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return bits[static_cast<size_t>(y) * width + x] != 0;
    }
};

/** RGBA pixels of one frame, kept so any renderer (window or headless) can upload them. */
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;  // 0xRRGGBBAA per pixel, row-major
};

/**
 * A named sprite: equal-sized frames sharing one origin and bounding box. The
 * bounding box is in frame pixels, half-open, relative to the frame's top-left.
 */
struct Sprite {
    std::string name;
    int number = -1;  // position in the sprite list (the look tables index by it)
    int width = 0, height = 0;
    double origin_x = 0, origin_y = 0;
    int bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
    bool precise = false;  // the index asks for per-pixel masks
    double speed = 1.0;    // frames advanced per step at image_speed 1
    std::vector<Pixels> frames;
    std::vector<Mask> masks;  // one per frame (empty when not precise)
    int frame_count() const { return static_cast<int>(frames.size()); }
    int renderer_id = -1;  // set by the renderer that uploaded it
};

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/** Every sprite of the game by name and by number, loaded from the sprite index. */
class SpriteBank {
public:
    /** Loads `index.json` from dir and the PNG sheets it names; throws AssetError naming the file
     * and reason. */
    void load_dir(const std::string& dir);
    /** Adds a sprite built in code (fixtures and tests). */
    const Sprite* add(Sprite sprite);
    /** nullptr when absent. */
    const Sprite* find(const std::string& name) const;
    /** Throws AssetError naming the sprite when absent. */
    const Sprite& get(const std::string& name) const;
    const Sprite* by_number(int number) const;
    const std::map<std::string, std::unique_ptr<Sprite>>& all() const { return sprites_; }
    void clear();

private:
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<int, Sprite*> numbers_;
};

}  // namespace eng
