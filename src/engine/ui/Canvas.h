#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace lf {

class RectTransform;

enum class TypeScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// The root of a UI tree drawn over the screen. Its rectangle covers the
// screen; with ScaleWithScreenSize its units are those of the reference
// resolution, scaled by a blend of the width and height ratios (in log
// space, so a screen twice as wide and half as high at 0.5 keeps scale 1).
class Canvas : public Component {
public:
    LF_COMPONENT(Canvas)

    TypeScaleMode scaleMode = TypeScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height
    float scaleFactor = 1;         // for ConstantPixelSize
    int sortingOrder = 0;          // higher canvases are drawn and hit above lower ones

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen size in pixels: the platform's, unless a size was set here
    // (tools and tests that lay out for a given screen).
    Vec2 screenSize() const;
    void SetScreenSize(const Vec2& pixels) { screenOverride_ = pixels; }
    float scale() const;
    bool isRootCanvas() const;

    // Lays out the whole tree below; the UI event system calls it before
    // pointer events and again after the late updates.
    void Layout();
    // Places the root rectangle over the screen; returns its size in canvas units.
    Vec2 DriveRoot(RectTransform& root);

private:
    Vec2 screenOverride_{0};
    bool isRegistered_ = false;
};

}  // namespace lf
