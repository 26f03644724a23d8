#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace lf {

enum class TypeImage { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

// A sprite, or a plain colour without one, stretched over the rectangle.
// A filled image shows the part fillAmount (0..1) gives, cut by fillMethod
// from fillOrigin.
class Image : public Graphic {
public:
    LF_COMPONENT(Image)

    Asset<Sprite> sprite;
    TypeImage imageType = TypeImage::Simple;  // "type" names the component in content
    TypeFillMethod fillMethod = TypeFillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Above 0 the picture is drawn as a solid cut-out: opaque where its
    // coverage reaches this, clear elsewhere, so loose sparks and soft
    // shadows drop out of a silhouette.
    float alphaCutoff = 0;

    void VisitFields(FieldVisitor& v) override;

    // Clamped to 0..1; not a number counts as empty.
    void SetFillAmount(float amount);
    void SetSprite(Asset<Sprite> s) { sprite = std::move(s); }
    // The rectangle drawn in, in the object's own space: the whole rectangle,
    // or the sprite's shape fitted into it about the pivot.
    RectTransform::Rect DrawRect() const;
    // What is drawn, as a fan polygon in the object's own space.
    std::vector<Vec2> DrawPolygon() const;
};

}  // namespace lf
