/*
 * Fits a UI tree to the screen. screenSize() feeds scale(), and DriveRoot() turns both into the
 * root rectangle's fields and Transform. Layout() starts a pass through RectTransform::SyncTree,
 * whose placing step calls back into DriveRoot() when no other canvas sits above this one. Between
 * enable and disable the canvas is registered with its scene's UiEventSystem, and isRegistered_
 * keeps the add and the remove paired.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace lf {

void Canvas::VisitFields(FieldVisitor& v) {
    v("scaleMode", scaleMode);
    if (scaleMode != TypeScaleMode::ConstantPixelSize && scaleMode != TypeScaleMode::ScaleWithScreenSize) {
        v.Reject("scaleMode", "expected 0 (constant pixel size) or 1 (scale with screen size)");
    }
    v("referenceResolution", referenceResolution);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        v.Reject("referenceResolution", "a reference resolution is above 0 in both directions");
    }
    v("matchWidthOrHeight", matchWidthOrHeight);
    if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1) v.Reject("matchWidthOrHeight", "expected 0..1");
    v("scaleFactor", scaleFactor);
    if (scaleFactor <= 0) v.Reject("scaleFactor", "a scale factor is above 0");
    v("sortingOrder", sortingOrder);
}

// A canvas is a rectangle too; content need not say so.
void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (isRegistered_) return;
    UiEventSystem::Of(gameObject().scene()).AddCanvas(*this);
    isRegistered_ = true;
}

void Canvas::OnDisable() {
    if (!isRegistered_) return;
    UiEventSystem::Of(gameObject().scene()).RemoveCanvas(*this);
    isRegistered_ = false;
}

Vec2 Canvas::screenSize() const {
    // The override counts only with both sides above 0, so setting a zero size goes back to the
    // platform's.
    if (screenOverride_.x > 0 && screenOverride_.y > 0) return screenOverride_;
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

float Canvas::scale() const {
    // DriveRoot divides by the scale, so a factor of 0 or less written from code falls back to 1.
    if (scaleMode == TypeScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    const Vec2 screen = screenSize();
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2160x1920 screen over a 1080x1920 reference has logs 1 and 0: match 0 gives 2, match 1
    // gives 1, and 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (p->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Vec2 Canvas::DriveRoot(RectTransform& root) {
    const Vec2 screen = screenSize();
    const float s = scale();
    root.anchorMin = Vec2(0.5f);
    root.anchorMax = Vec2(0.5f);
    root.pivot = Vec2(0.5f);
    root.anchoredPosition = Vec2(0);
    // Size in units times scale is the screen again: 2160x1920 at scale 2 becomes 1080x960 units.
    root.sizeDelta = screen / s;
    Transform& t = root.transform();
    const Vec3 centre(screen * 0.5f, 0);
    // Each Transform value is written only when it differs, so a pass with nothing changed leaves
    // the Transform alone.
    if (t.position() != centre) t.SetPosition(centre);
    if (t.localScale() != Vec3(s, s, 1)) t.SetLocalScale(Vec3(s, s, 1));
    if (t.localRotation() != Quat(1, 0, 0, 0)) t.SetLocalRotation(Quat(1, 0, 0, 0));
    return root.sizeDelta;
}

void Canvas::Layout() {
    if (auto* r = GetComponent<RectTransform>()) r->SyncTree();
}

}  // namespace lf
