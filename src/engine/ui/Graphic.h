#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace lf {

class Canvas;
class RectTransform;

// Something drawn in a UI rectangle. A raycast target catches the pointer
// over its rectangle, hiding whatever lies under it.
class Graphic : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;

    RectTransform& rectTransform() const;
    // The canvas the graphic is drawn on, or nullptr outside any canvas.
    Canvas* canvas() const;
    // The colour as drawn: alpha faded by the canvas groups above.
    Vec4 drawColor() const;
    // Whether a pointer at `screenPoint` stops at this graphic.
    virtual bool Raycast(const Vec2& screenPoint) const;

protected:
    Graphic() = default;
};

}  // namespace lf
