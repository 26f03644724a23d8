#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace lf {

// A rectangle in its parent rectangle. The anchors are fractions of the
// parent's rectangle; the pivot is the fraction of this rectangle that sits at
// the anchored position. With both anchors at one point the size is
// sizeDelta; with spread anchors the rectangle stretches with the parent and
// sizeDelta adds to that.
//
// The object's Transform carries the result: its local x and y are kept at
// the anchored position in the parent's space, so world positions of UI
// objects are screen pixels (origin bottom left, y up). A move of the
// Transform itself is taken back into anchoredPosition, as a move of any
// other object would be.
class RectTransform : public Component {
public:
    LF_COMPONENT(RectTransform)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    void VisitFields(FieldVisitor& v) override;
    void Awake() override { Sync(); }

    // Setters apply at once; plain field writes (content, animation) apply
    // at the next query or layout pass.
    void SetAnchoredPosition(const Vec2& p);
    void SetSizeDelta(const Vec2& s);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& p);
    void SetSizeWithCurrentAnchors(int axis, float size);

    // In this object's own space: the corner at (x, y), size (width, height).
    struct Rect {
        Vec2 min{0};
        Vec2 size{0};
        Vec2 max() const { return min + size; }
        Vec2 center() const { return min + size * 0.5f; }
        bool Contains(const Vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    };
    Rect rect();
    Vec2 size() { return rect().size; }
    // Bottom left, top left, top right, bottom right, in world space (screen pixels).
    std::array<Vec3, 4> GetWorldCorners();
    // The world-space bounding box of the corners.
    Rect ScreenRect();
    // Whether a screen point falls inside the rectangle, rotation and scale included.
    bool ContainsScreenPoint(const Vec2& screenPoint);
    // The world position of the pivot; setting it moves anchoredPosition.
    Vec3 position();
    void SetPosition(const Vec3& worldPosition);

    // Brings the Transform in line with the fields, parents first.
    void Sync();
    // The same for the whole tree below, for a frame's layout pass.
    void SyncTree();

    RectTransform* parentRect() const;

private:
    // Sizes and positions of the tree below, parents already placed.
    void PlaceTree();
    void Place(const RectTransform* parent);
    Vec2 AnchorReference(const RectTransform* parent) const;

    Vec2 size_{0};  // as of the last Place
    Vec2 writtenXy_{0};
    bool hasWritten_ = false;
};

}  // namespace lf
