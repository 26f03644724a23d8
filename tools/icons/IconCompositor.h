#pragma once
#include "engine/core/MathUtil.h"
#include "engine/render/gl/PixelImage.h"

namespace lf::tools {

// The picture work after drawing, on the CPU so it is the same on every
// driver: the model drawn once over black and once over white gives its
// colours and its coverage (glows and particles keep their soft edges);
// the drawn part is cropped, centred and scaled down into the icon's square;
// then an outline and a soft drop shadow go behind it.
class IconCompositor {
public:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 one past the last pixel
        bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    };
    struct Look {
        Vec4 outlineColour{1, 1, 1, 1};
        float outlineWidth = 3;
        Vec4 shadowColour{0, 0, 0, 0.5f};
        Vec2 shadowOffset{2, 5};
        float shadowBlur = 4;
    };

    // Straight (not premultiplied) colours with alpha from the two pictures;
    // both must be of one size.
    static PixelImage Unblend(const PixelImage& onBlack, const PixelImage& onWhite);
    // The smallest box holding every pixel whose alpha is above `threshold`.
    static Box ContentBox(const PixelImage& image, float threshold = 0.02f);
    // The solid content, centred in a `size` square with `margin` (a share
    // of the size) free on every side, scaled by area averaging.
    static PixelImage Fit(const PixelImage& image, int size, float margin);
    // The outline and the shadow behind the picture.
    static PixelImage Decorate(const PixelImage& image, const Look& look);
};

}  // namespace lf::tools
