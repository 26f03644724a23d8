#pragma once
#include <string>

#include "engine/core/MathUtil.h"

namespace lf {

// A picture for UI images: a region of a texture file, or a shape drawn by
// the renderer itself ("shape" names one of its procedural shapes).
class Sprite {
public:
    std::string name;
    std::string texturePath;  // under the content root; empty for a drawn shape
    std::string shape;        // "circle", "rounded", "coin", ... when drawn
    Vec4 rect{0, 0, 1, 1};    // region of the texture in 0..1 units (x, y, w, h)
    Vec4 border{0, 0, 0, 0};  // 9-slice borders in pixels (left, bottom, right, top)
    Vec4 tint{1, 1, 1, 1};
    Vec2 pixelSize{64, 64};
};

}  // namespace lf
