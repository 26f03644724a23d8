#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

// A gun that a section or an enemy arms. Shooting arrives with the gun
// enemies; what a section sets when it arms its guns already lives here.
class RocketGun : public Component {
public:
    LF_COMPONENT(RocketGun)

    bool isActive = false;        // armed
    float timeReolad = 0;         // seconds between shots
    float currentTimeReolad = 0;  // seconds since the last shot

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    void VisitFields(FieldVisitor& v) override {
        v("isActive", isActive);
        v("timeReolad", timeReolad);
        v("currentTimeReolad", currentTimeReolad);
    }
};

}  // namespace lf
