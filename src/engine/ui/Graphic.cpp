/*
 * Base behaviour of drawn UI elements: a rectangle is made sure of, the colour is faded by the
 * canvas groups, and pointer hits are decided from the rectangle and those same groups.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace lf {

void Graphic::VisitFields(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
}

// A graphic needs a rectangle to be drawn in; content need not say so.
void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    auto* r = GetComponent<RectTransform>();
    if (!r) r = &gameObject().AddComponent<RectTransform>();
    return *r;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Vec4 Graphic::drawColor() const {
    Vec4 c = color;
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

bool Graphic::Raycast(const Vec2& screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    // The whole rectangle is tested, not the shape drawn, so the unfilled part of an Image still
    // catches the pointer.
    if (!rectTransform().ContainsScreenPoint(screenPoint)) return false;
    return CanvasGroup::BlocksRaycasts(gameObject());
}

}  // namespace lf
