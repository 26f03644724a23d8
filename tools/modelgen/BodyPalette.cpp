/*
 * Lays the body's colours out on a square grid of swatches. Uv and Paint share one numbering, the
 * enum value counted along each row from the bottom, so a change to it must reach both, and images
 * painted earlier no longer fit new coordinates.
 */
#include "tools/modelgen/BodyPalette.h"

#include <algorithm>

namespace lf::tools {

namespace {

Vec3 ColorOf(const BodyColors& c, int swatch) {
    switch (static_cast<TypeSwatch>(swatch)) {
        case TypeSwatch::Skin: return c.skin;
        case TypeSwatch::Shirt: return c.shirt;
        case TypeSwatch::ShirtDark: return c.shirtDark;
        case TypeSwatch::Pants: return c.pants;
        case TypeSwatch::Belt: return c.belt;
        case TypeSwatch::Shoe: return c.shoe;
        case TypeSwatch::Glove: return c.glove;
        case TypeSwatch::Metal: return c.metal;
        case TypeSwatch::MetalDark: return c.metalDark;
        case TypeSwatch::Wood: return c.wood;
        case TypeSwatch::Sole: return c.sole;
        case TypeSwatch::Buckle: return c.buckle;
        // Magenta fills the cells that have no swatch, 12 to 15.
        default: return Vec3(1, 0, 1);
    }
}

}  // namespace

Vec2 BodyPalette::Uv(TypeSwatch swatch) {
    // Belt is 4, so column 0 and row 1, which gives (0.125, 0.375).
    const int i = static_cast<int>(swatch);
    const float cell = 1.0f / kCells;
    return {(static_cast<float>(i % kCells) + 0.5f) * cell, (static_cast<float>(i / kCells) + 0.5f) * cell};
}

std::vector<uint8_t> BodyPalette::Paint(const BodyColors& colors) {
    std::vector<uint8_t> px(static_cast<size_t>(kSize * kSize * 4), 255);
    for (int y = 0; y < kSize; ++y) {
        const int row = kSize - 1 - y;  // bottom row first in texture space
        for (int x = 0; x < kSize; ++x) {
            const int swatch = (row / kCellSize) * kCells + x / kCellSize;
            const float inCell = static_cast<float>(row % kCellSize) / (kCellSize - 1);
            // Brightness climbs from 0.94 at a swatch's bottom to 1.02 at its top, hence the clamp
            // below.
            const Vec3 c = ColorOf(colors, swatch) * (0.94f + 0.08f * inCell);
            uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255 + 0.5f);
        }
    }
    return px;
}

}  // namespace lf::tools
