#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace lf {

class AimMarker;
class RectTransform;

// One of the rocket whip's on-screen marks: while it shows a target it
// follows that mob's main zone across the screen every frame, and it goes
// free by itself once the mob is gone.
class TargetMarker : public Component {
public:
    LF_COMPONENT(TargetMarker)

    Ref<GameObject> targetMarkerGo;
    Ref<RectTransform> targetMarkerRt;
    Ref<AimMarker> target;
    bool isActive = false;
    Vec3 newPosAim{0, 0, 0};  // screen position of the target

    void Active(AimMarker& target);
    void Deactive();

    // Where a screen point lies on the canvas, from the canvas's centre: the
    // position a widget centred on the canvas takes to sit over that point.
    static Vec2 CanvasPoint(const Vec3& screenPoint);

    void Update() override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
