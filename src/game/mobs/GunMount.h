#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class RocketGun;
class Transform;

// Swings a standing gun's head round to what its bullets fly at, so the
// barrel points where the shots go. It turns only while the gun is armed and
// counts: a gun torn off its mount or broken stays where it was left.
class GunMount : public Component {
public:
    LF_COMPONENT(GunMount)

    Ref<RocketGun> rocketGun;
    Ref<Transform> headT;     // turned whole; its +z is the barrel's way
    float speedRotate = 180;  // degrees per second

    void Update() override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
