#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class AimMarker;

// The flesh on the body's side of a cut: `stumpGo` shows once the severed
// part of `aimMarker` has come loose, so a cut limb or head leaves a red
// stump on the body while a whole one shows nothing there.
class CutStump : public Component {
public:
    LF_COMPONENT(CutStump)

    Ref<AimMarker> aimMarker;  // the zone that can be cut
    Ref<GameObject> stumpGo;   // hidden until the cut

    void LateUpdate() override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
