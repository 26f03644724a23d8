/*
 * Turns anchors, pivot and size into a Transform position, and takes outside moves of the
 * Transform back into anchoredPosition. Place() does the work for one rectangle and needs its
 * parent's size_ to be current; Sync() ensures that by going up the parents first, and PlaceTree()
 * carries the result downwards. Queries sync before they read. Place() tells an outside move by
 * comparing the Transform with writtenXy_, the position it last wrote.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace lf {

void RectTransform::VisitFields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
    v("pivot", pivot);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetAnchoredPosition(const Vec2& p) {
    // Takes in any pending move of the Transform first. Otherwise the second Sync would see that
    // move and overwrite the new value with it.
    Sync();
    anchoredPosition = p;
    Sync();
}

void RectTransform::SetSizeDelta(const Vec2& s) {
    sizeDelta = s;
    SyncTree();
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    // A pending move has to be measured against the old anchors, before they change the reference
    // point.
    Sync();
    anchorMin = min;
    anchorMax = max;
    SyncTree();
}

void RectTransform::SetPivot(const Vec2& p) {
    Sync();
    pivot = p;
    SyncTree();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    // Also brings the parent's size_ up to date, which is read below.
    Sync();
    RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->size_[axis] : 0.0f;
    // Solves the size formula in Place for sizeDelta: for 300 in a parent of 400 with anchors 0
    // and 1, it is 300 - 400 = -100.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
    SyncTree();
}

Vec2 RectTransform::AnchorReference(const RectTransform* parent) const {
    if (!parent) return Vec2(0);
    // Parent space has its origin at the parent's pivot. A 400x200 parent with pivot 0.5 starts at
    // (-200, -100), so an anchor at (1, 1) refers to (200, 100).
    const Vec2 parentMin = -parent->pivot * parent->size_;
    const Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentMin + parent->size_ * anchor;
}

void RectTransform::Place(const RectTransform* parent) {
    // A root canvas takes its rectangle from the screen, so its own fields are overwritten, not
    // read.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        size_ = canvas->DriveRoot(*this);
        return;
    }
    const Vec2 parentSize = parent ? parent->size_ : Vec2(0);
    size_ = parentSize * (anchorMax - anchorMin) + sizeDelta;
    const Vec2 reference = AnchorReference(parent);
    const Vec3 local = transform().localPosition();
    const Vec2 current(local.x, local.y);
    // On the first placement the fields win, since nothing has been written yet. Later, with the
    // reference at 0 and 10 written, a Transform found at 25 makes anchoredPosition 25.
    if (hasWritten_ && current != writtenXy_) anchoredPosition = current - reference;
    const Vec2 wanted = reference + anchoredPosition;
    // Only x and y are laid out; the local z is kept.
    if (current != wanted) transform().SetLocalPosition(Vec3(wanted, local.z));
    writtenXy_ = wanted;
    hasWritten_ = true;
}

void RectTransform::Sync() {
    RectTransform* parent = parentRect();
    if (parent) parent->Sync();
    Place(parent);
}

void RectTransform::PlaceTree() {
    for (Transform* child : transform().children()) {
        auto* r = child->gameObject().GetComponent<RectTransform>();
        // The walk stops at a child without a rectangle, and nothing beneath that child is placed
        // by this pass.
        if (!r) continue;
        r->Place(this);
        r->PlaceTree();
    }
}

void RectTransform::SyncTree() {
    // PlaceTree reads this rectangle's size_, so it has to be placed first.
    Sync();
    PlaceTree();
}

RectTransform::Rect RectTransform::rect() {
    Sync();
    return Rect{-pivot * size_, size_};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint(Vec3(r.min, 0)), t.TransformPoint(Vec3(r.min.x, r.max().y, 0)),
            t.TransformPoint(Vec3(r.max(), 0)), t.TransformPoint(Vec3(r.max().x, r.min.y, 0))};
}

RectTransform::Rect RectTransform::ScreenRect() {
    const auto corners = GetWorldCorners();
    Vec2 lo(corners[0]);
    Vec2 hi(corners[0]);
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return Rect{lo, hi - lo};
}

// The screen looks down +z at the canvas: the point's ray meets the
// rectangle's plane, and the meeting point must fall between its edges.
bool RectTransform::ContainsScreenPoint(const Vec2& screenPoint) {
    const auto corners = GetWorldCorners();
    const Vec3 up = corners[1] - corners[0];
    const Vec3 across = corners[3] - corners[0];
    const Vec3 normal = glm::cross(up, across);
    // Seen edge-on, or with no width or height, the rectangle has no plane to hit. Returning here
    // also keeps zero lengths out of the divisions below.
    if (std::abs(normal.z) < 1e-6f) return false;
    const Vec3 origin(screenPoint, 0);
    const float t = glm::dot(normal, corners[0] - origin) / normal.z;
    const Vec3 offset = origin + Vec3(0, 0, t) - corners[0];
    // Projecting onto each side gives the hit as a fraction of that side, 0 at the bottom left
    // corner and 1 at the far end.
    const float u = glm::dot(offset, across) / glm::dot(across, across);
    const float v = glm::dot(offset, up) / glm::dot(up, up);
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

Vec3 RectTransform::position() {
    Sync();
    return transform().position();
}

void RectTransform::SetPosition(const Vec3& worldPosition) {
    // Without a first placement on record, the closing Sync would put the old anchoredPosition
    // back; with one, it takes the new position in.
    Sync();
    transform().SetPosition(worldPosition);
    Sync();
}

}  // namespace lf
