#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/sprite/sprite.h"

namespace rtest {

/** Decoded RGBA image, one 0xRRGGBBAA per pixel. */
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;
    uint32_t at(int x, int y) const { return rgba[static_cast<size_t>(y) * width + x]; }
};

constexpr uint32_t rgba(eng::Color c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

/**
 * A sprite from rows of characters, one per pixel: '.' transparent, and each
 * other character looked up in the palette (char, 0xRRGGBBAA) pairs.
 */
eng::Sprite art_sprite(const std::string& name, const std::vector<std::string>& rows,
                       const std::vector<std::pair<char, uint32_t>>& palette, double origin_x = 0,
                       double origin_y = 0);
/** A w x h sprite of one colour. */
eng::Sprite solid_sprite(const std::string& name, int w, int h, uint32_t color);

/** A 5x7 white font named "tiny" with advance 6 and line height 8; unknown letters show a box. */
eng::Font tiny_font();

Image load_png(const std::string& path);
void save_png(const Image& image, const std::string& path);

/** A fresh empty folder under the system temp folder. */
std::string temp_dir(const std::string& tag);

}  // namespace rtest
