/*
 * Turns renders of a model into icon pictures. Unblend recovers colour and transparency from the
 * same view drawn over black and over white, Fit scales the solid part into a square with a
 * margin, and Decorate puts an outline and a soft shadow beneath. Pictures go in and out with
 * straight alpha, while averaging and blending weight colours by alpha on the way. The outline and
 * shadow are worked out on single-channel planes of coverage, stored row by row.
 */
#include "tools/icons/IconCompositor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lf::tools {

namespace {

using Plane = std::vector<float>;

Plane Alpha(const PixelImage& image) {
    Plane a(static_cast<size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) a[size_t(y) * image.width() + x] = image.At(x, y).a;
    }
    return a;
}

float At(const Plane& p, int w, int h, int x, int y) {
    // Everything outside the picture counts as uncovered, so the loops of Dilate and BlurShifted
    // can run past the edges.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return p[size_t(y) * w + x];
}

// Every pixel within `radius` of a covered one, with a soft rim one pixel wide.
Plane Dilate(const Plane& a, int w, int h, float radius) {
    Plane out(a.size(), 0);
    const int r = static_cast<int>(std::ceil(radius + 0.5f));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r && best < 1; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    // With a radius of 2, a covered pixel gives full coverage at distance 1, half
                    // at distance 2 and none at distance 3. The half pixel added to the radius
                    // centres the soft rim on it.
                    const float reach = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    if (reach > 0) best = std::max(best, At(a, w, h, x + dx, y + dy) * reach);
                }
            }
            out[size_t(y) * w + x] = best;
        }
    }
    return out;
}

// A separable Gaussian blur of the plane, moved by `offset` pixels.
Plane BlurShifted(const Plane& a, int w, int h, float sigma, Vec2 offset) {
    // The kernel reaches 2.5 sigma to each side: a sigma of 2 gives r = 5 and 11 weights. A sigma
    // of 0 gives the weights 0, 1, 0, which leave the plane unblurred.
    const int r = std::max(1, static_cast<int>(std::ceil(sigma * 2.5f)));
    std::vector<float> kernel(size_t(2 * r + 1));
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += kernel[size_t(i + r)] = sigma > 0 ? std::exp(-0.5f * i * i / (sigma * sigma)) : (i == 0);
    // With weights that add up to 1, a fully covered area stays at full coverage.
    for (float& k : kernel) k /= sum;
    const int ox = static_cast<int>(std::lround(offset.x));
    const int oy = static_cast<int>(std::lround(offset.y));
    Plane row(a.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float s = 0;
            // The shift is rounded to whole pixels and applied in this pass alone; the vertical
            // pass works on the moved rows, so adding it there would move the shadow twice.
            for (int i = -r; i <= r; ++i) s += kernel[size_t(i + r)] * At(a, w, h, x - ox + i, y - oy);
            row[size_t(y) * w + x] = s;
        }
    }
    Plane out(a.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float s = 0;
            for (int i = -r; i <= r; ++i) s += kernel[size_t(i + r)] * At(row, w, h, x, y + i);
            out[size_t(y) * w + x] = s;
        }
    }
    return out;
}

// Source-over of a straight-alpha colour onto a straight-alpha pixel.
Vec4 Over(const Vec4& top, const Vec4& under) {
    // Two layers of alpha 0.5 give 0.5 + 0.5 * 0.5 = 0.75. The colour is divided by that sum to
    // make it straight again, which is why a sum of zero returns early.
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return Vec4(0);
    const Vec3 c = (Vec3(top) * top.a + Vec3(under) * under.a * (1 - top.a)) / a;
    return Vec4(c, a);
}

}  // namespace

PixelImage IconCompositor::Unblend(const PixelImage& onBlack, const PixelImage& onWhite) {
    PixelImage out(onBlack.width(), onBlack.height());
    // Pictures of different sizes cannot be compared pixel by pixel, so the output is returned
    // unfilled.
    if (onWhite.width() != onBlack.width() || onWhite.height() != onBlack.height()) return out;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const Vec3 b = Vec3(onBlack.At(x, y));
            const Vec3 w = Vec3(onWhite.At(x, y));
            // Over black a pixel is colour * alpha; over white the background adds (1 - alpha).
            const Vec3 rest = glm::clamp(w - b, Vec3(0), Vec3(1));
            // A channel value of 0.3 over black and 0.8 over white leaves 0.5, so alpha is 0.5 and
            // the colour 0.3 / 0.5 = 0.6. The three channels are averaged into one alpha.
            const float a = std::clamp(1 - (rest.r + rest.g + rest.b) / 3, 0.0f, 1.0f);
            // Less than one 8-bit step of alpha counts as empty, which also keeps the division
            // below away from zero.
            if (a < 1.0f / 255) continue;
            out.Set(x, y, Vec4(glm::clamp(b / a, Vec3(0), Vec3(1)), a));
        }
    }
    return out;
}

IconCompositor::Box IconCompositor::ContentBox(const PixelImage& image, float threshold) {
    // Starts inside out, so the first pixel above the threshold sets all four sides. x1 and y1 lie
    // one past the last such pixel, so differences give widths directly.
    Box box{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.At(x, y).a <= threshold) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x + 1);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
    if (box.isEmpty()) return Box{};
    return box;
}

PixelImage IconCompositor::Fit(const PixelImage& image, int size, float margin) {
    PixelImage out(size, size);
    // Faint glow and sparks may run into the margin; the solid model decides the fit.
    const Box box = ContentBox(image, 0.3f);
    if (box.isEmpty() || size <= 0) return out;
    const float inner = static_cast<float>(size) * (1 - 2 * margin);
    const float side = static_cast<float>(std::max(box.x1 - box.x0, box.y1 - box.y0));
    // For a size of 100 and a margin of 0.1, inner is 80; a box 400 pixels long gives a scale of
    // 5, and the whole icon covers 500 source pixels. The margin has to stay below 0.5 for inner
    // to be positive.
    const float scale = side / inner;  // source pixels per icon pixel
    const Vec2 centre{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f};
    // Places the middle of the box at the middle of the icon; the origin can be negative when the
    // margin reaches past the source picture.
    const Vec2 origin = centre - Vec2(size * 0.5f * scale);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Area average in premultiplied colour, so the transparent
            // surroundings do not darken the edges.
            const Vec2 from = origin + Vec2(x, y) * scale;
            const Vec2 to = from + Vec2(scale);
            Vec4 sum(0);
            float weight = 0;
            for (int sy = static_cast<int>(std::floor(from.y)); sy < static_cast<int>(std::ceil(to.y)); ++sy) {
                // The part of this source row that the icon pixel covers: a span from 1.5 to 3.0
                // takes half of row 1 and all of row 2.
                const float wy = std::min(to.y, sy + 1.0f) - std::max(from.y, float(sy));
                for (int sx = static_cast<int>(std::floor(from.x)); sx < static_cast<int>(std::ceil(to.x)); ++sx) {
                    const float wx = std::min(to.x, sx + 1.0f) - std::max(from.x, float(sx));
                    const Vec4 c = image.At(sx, sy);
                    const float wgt = wx * wy;
                    sum += Vec4(Vec3(c) * c.a, c.a) * wgt;
                    weight += wgt;
                }
            }
            if (weight <= 0 || sum.a <= 0) continue;
            // Glow running into the margin fades out before the edge instead of being cut off.
            const float edge = static_cast<float>(std::min({x, y, size - 1 - x, size - 1 - y}));
            // With a size of 100 and a margin of 0.1, alpha is 0 on the border, half at 5 pixels
            // in and full from 10. The lower limit of 1 avoids dividing by zero when there is no
            // margin.
            const float fade = std::clamp(edge / std::max(1.0f, margin * static_cast<float>(size)), 0.0f, 1.0f);
            const float a = sum.a / weight * fade;
            // Colour is divided by the summed alpha to make it straight again, while alpha itself
            // was averaged over the covered area.
            out.Set(x, y, Vec4(Vec3(sum) / sum.a, a));
        }
    }
    return out;
}

PixelImage IconCompositor::Decorate(const PixelImage& image, const Look& look) {
    const int w = image.width();
    const int h = image.height();
    const Plane alpha = Alpha(image);
    const Plane outline = look.outlineWidth > 0 ? Dilate(alpha, w, h, look.outlineWidth) : alpha;
    // The shadow is cast from the widened shape, so it follows the outline and not just the
    // picture.
    const Plane shadow = BlurShifted(outline, w, h, look.shadowBlur, look.shadowOffset);
    PixelImage out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            // Layers are stacked from the bottom up: shadow, outline, picture. The outline plane
            // also covers the inside of the shape, so its colour shows through half-transparent
            // parts of the picture.
            Vec4 c(Vec3(look.shadowColour), look.shadowColour.a * shadow[i]);
            c = Over(Vec4(Vec3(look.outlineColour), look.outlineColour.a * outline[i]), c);
            c = Over(image.At(x, y), c);
            out.Set(x, y, c);
        }
    }
    return out;
}

}  // namespace lf::tools
