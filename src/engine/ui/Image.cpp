/*
 * Works out where and in what shape an image is drawn. DrawRect() takes the laid-out rectangle and
 * may shrink it to the sprite's proportions; DrawPolygon() hands the result to ImageFill, which
 * cuts it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"

namespace lf {

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("sprite", sprite);
    v("imageType", imageType);
    if (static_cast<int>(imageType) < 0 || static_cast<int>(imageType) > 3) {
        v.Reject("imageType", "expected 0 (simple), 1 (sliced), 2 (tiled) or 3 (filled)");
    }
    v("fillMethod", fillMethod);
    if (static_cast<int>(fillMethod) < 0 || static_cast<int>(fillMethod) > 4) {
        v.Reject("fillMethod", "expected 0 (horizontal), 1 (vertical), 2 (radial 90), 3 (radial 180) or 4 (radial 360)");
    }
    v("fillOrigin", fillOrigin);
    if (fillOrigin < 0 || fillOrigin > 3) v.Reject("fillOrigin", "expected 0..3");
    v("fillAmount", fillAmount);
    // Written as a negated range test so that not a number, which fails both comparisons, is
    // rejected too.
    if (!(fillAmount >= 0 && fillAmount <= 1)) v.Reject("fillAmount", "expected 0..1");
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
    v("alphaCutoff", alphaCutoff);
    if (!(alphaCutoff >= 0 && alphaCutoff < 1)) v.Reject("alphaCutoff", "expected 0 (off) up to, not including, 1");
}

// NaN is caught first because std::clamp would pass it through.
void Image::SetFillAmount(float amount) { fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

RectTransform::Rect Image::DrawRect() const {
    RectTransform& rt = rectTransform();
    RectTransform::Rect r = rt.rect();
    const bool isFitted = preserveAspect && sprite && (imageType == TypeImage::Simple || imageType == TypeImage::Filled);
    // An empty sprite or rectangle has no usable aspect, so the rectangle is returned as it is.
    if (!isFitted || sprite->pixelSize.x <= 0 || sprite->pixelSize.y <= 0 || r.size.x <= 0 || r.size.y <= 0) return r;
    const float spriteAspect = sprite->pixelSize.x / sprite->pixelSize.y;
    const float rectAspect = r.size.x / r.size.y;
    // The rectangle is wider than the sprite: a 64x64 sprite in 200x100 gets width 100, and at
    // pivot 0.5 the left edge moves in by 50. At pivot 0 it would stay put.
    if (rectAspect > spriteAspect) {
        const float width = r.size.y * spriteAspect;
        r.min.x += (r.size.x - width) * rt.pivot.x;
        r.size.x = width;
    } else {
        const float height = r.size.x / spriteAspect;
        r.min.y += (r.size.y - height) * rt.pivot.y;
        r.size.y = height;
    }
    return r;
}

std::vector<Vec2> Image::DrawPolygon() const {
    const RectTransform::Rect r = DrawRect();
    // Other image types go through the same path with amount 1, which yields the four corners of
    // the whole rectangle.
    if (imageType != TypeImage::Filled) return ImageFill::Polygon(r.min, r.size, TypeFillMethod::Horizontal, 0, 1, true);
    return ImageFill::Polygon(r.min, r.size, fillMethod, fillOrigin, fillAmount, fillClockwise);
}

}  // namespace lf
