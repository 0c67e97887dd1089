#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sprite/sprite.h"

namespace eng {

/**
 * A bitmap font: one sprite whose frames are the glyphs of printable ASCII
 * (32 to 126, frame = code - 32), each with its own advance width.
 */
struct Font {
    std::string name;
    Sprite glyphs;             // frames share the sheet's cell size
    std::vector<int> advance;  // per glyph, in font pixels
    int line_height = 0;
    int first = 32;
    const Pixels* glyph(unsigned char c) const {
        int i = static_cast<int>(c) - first;
        if (i < 0 || i >= glyphs.frame_count()) i = '?' - first;
        return &glyphs.frames[i];
    }
    int advance_of(unsigned char c) const {
        int i = static_cast<int>(c) - first;
        if (i < 0 || i >= static_cast<int>(advance.size())) i = '?' - first;
        return advance[i];
    }
};

/** One laid-out line of text: a view into the source text and its width in font pixels. */
struct TextLine {
    std::string_view text;
    int width = 0;
};

/**
 * Splits text at '\n' and, when wrap_width > 0, between words so no line is
 * wider than wrap_width (a word wider than that stays whole on its own line).
 */
std::vector<TextLine> layout_text(const Font& font, std::string_view text, int wrap_width);

class FontBank {
public:
    /** Loads `index.json` in dir and the glyph sheets it names; throws AssetError. */
    void load_dir(const std::string& dir);
    Font* add(Font font);
    const Font* find(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<Font>>& all() const { return fonts_; }

private:
    std::map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace eng
