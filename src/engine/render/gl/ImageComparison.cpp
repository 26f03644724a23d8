/*
 * Compares two images channel by channel, gathering a count of differing pixels, their fraction,
 * the mean channel difference and a picture of where they lie. Images of different size, or empty
 * ones, end the comparison before any pixel is read.
 */
#include "engine/render/gl/ImageComparison.h"

#include <cstdlib>

namespace lf {

ImageComparison::ImageComparison(const PixelImage& actual, const PixelImage& expected, int channelTolerance) {
    isSameSize_ = actual.width() == expected.width() && actual.height() == expected.height();
    if (!isSameSize_ || actual.isEmpty()) return;
    difference_ = PixelImage(expected.width(), expected.height());
    const auto& a = actual.bytes();
    const auto& e = expected.bytes();
    long long total = 0;
    for (size_t px = 0; px < a.size() / 4; ++px) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            const int d = std::abs(int(a[px * 4 + c]) - int(e[px * 4 + c]));
            total += d;
            if (d > worst) worst = d;
        }
        const int x = static_cast<int>(px % expected.width());
        const int y = static_cast<int>(px / expected.width());
        // The largest channel difference decides: differences 3, 0, 9, 0 at tolerance 8 mark the
        // pixel, while all 12 go into the total either way.
        if (worst > channelTolerance) {
            ++differingPixels_;
            difference_.Set(x, y, Vec4(1, 0, 0, 1));
        } else {
            // Matching pixels show the expected picture dimmed to 30 percent, so the red ones
            // stand out.
            difference_.Set(x, y, Vec4(Vec3(expected.At(x, y)) * 0.3f, 1));
        }
    }
    const double pixels = static_cast<double>(a.size() / 4);
    differingFraction_ = static_cast<float>(differingPixels_ / pixels);
    // Divided by the number of bytes, four per pixel, so this is a mean per channel that also
    // includes differences within tolerance.
    meanChannelDifference_ = static_cast<float>(static_cast<double>(total) / static_cast<double>(a.size()));
}

}  // namespace lf
