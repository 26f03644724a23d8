#pragma once
#include "engine/render/gl/PixelImage.h"

namespace lf {

// How far a rendered picture is from a reference. Software rasterisers differ
// by a level here and there between builds, so a pixel only counts as
// different beyond a per-channel tolerance.
class ImageComparison {
public:
    ImageComparison(const PixelImage& actual, const PixelImage& expected, int channelTolerance);

    bool isSameSize() const { return isSameSize_; }
    int differingPixels() const { return differingPixels_; }
    float differingFraction() const { return differingFraction_; }
    float meanChannelDifference() const { return meanChannelDifference_; }  // 0..255
    // Red where pixels differ beyond the tolerance, the expected picture dimmed elsewhere.
    const PixelImage& differenceImage() const { return difference_; }

private:
    bool isSameSize_ = false;
    int differingPixels_ = 0;
    float differingFraction_ = 1;
    float meanChannelDifference_ = 255;
    PixelImage difference_;
};

}  // namespace lf
