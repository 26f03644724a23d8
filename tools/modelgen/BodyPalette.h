#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf::tools {

// The colours of a character's body as swatches of one small texture: every
// vertex of a part points at its swatch, so one material (and one draw)
// serves the whole body, and a recoloured kind is just another image.
enum class TypeSwatch { Skin, Shirt, ShirtDark, Pants, Belt, Shoe, Glove, Metal, MetalDark, Wood, Sole, Buckle, kCount };

struct BodyColors {
    Vec3 skin{0.95f, 0.76f, 0.61f};
    Vec3 shirt{0.85f, 0.27f, 0.23f};
    Vec3 shirtDark{0.62f, 0.18f, 0.16f};
    Vec3 pants{0.23f, 0.29f, 0.42f};
    Vec3 belt{0.29f, 0.19f, 0.12f};
    Vec3 shoe{0.17f, 0.17f, 0.19f};
    Vec3 glove{0.95f, 0.76f, 0.61f};
    Vec3 metal{0.66f, 0.70f, 0.75f};
    Vec3 metalDark{0.40f, 0.44f, 0.49f};
    Vec3 wood{0.62f, 0.42f, 0.22f};
    Vec3 sole{0.85f, 0.83f, 0.78f};
    Vec3 buckle{0.93f, 0.78f, 0.25f};
};

class BodyPalette {
public:
    static constexpr int kCells = 4;     // per side
    static constexpr int kCellSize = 16;  // pixels
    static constexpr int kSize = kCells * kCellSize;

    // The texture coordinate of a swatch's centre (bottom row first, as
    // this runtime's textures are).
    static Vec2 Uv(TypeSwatch swatch);
    // RGBA8 pixels, top row first (as image files are written), with a soft
    // vertical shade inside each swatch so flat parts are not dead flat.
    static std::vector<uint8_t> Paint(const BodyColors& colors);
};

}  // namespace lf::tools
