#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl/PixelImage.h"

namespace lf {

class Font;

// Draws the icons named by sprites' `shape`: the content carries no art
// files, so icons are painted from distance fields. White shapes take the
// image's colour as a tint; the coin, gem and chest carry their own colours.
// "glyph:X" paints the character X from the font.
class SpritePainter {
public:
    static const std::vector<std::string>& Shapes();
    static bool IsKnown(std::string_view shape);
    // A `size` x `size` picture. An unknown shape paints a magenta and black
    // checker so a typo in content shows on screen instead of an empty box.
    static PixelImage Paint(std::string_view shape, int size, Font* font = nullptr);
};

}  // namespace lf
