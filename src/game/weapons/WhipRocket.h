#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/weapons/Whip.h"

namespace lf {

class Rocket;
class TargetMarker;

// The rocket whip, the weapon of bonus levels. It never hurts anything
// itself: at contact the lash picks up a homing rocket. A tap fires it at
// the nearest mob; a hold keeps it on the lash while the player sweeps the
// view over enemies to mark up to countTargets of them, and the release
// fires one rocket after another at the marked ones. No new strike starts
// while it marks or fires.
class WhipRocket : public Whip {
public:
    LF_COMPONENT(WhipRocket)

    Ref<GameObject> rocketGo;  // the rocket shown on the whip while it is ready
    Ref<Transform> rocketParentT;
    Ref<Rocket> rocket;  // the last one made
    std::vector<Ref<AimMarker>> targets;  // the marked mobs' main zones
    bool isAimTarget = false;             // a held rocket marks enemies
    float speedMultiAtack = 0;            // the animator's speed factor while marking
    int countRocket = 0;                  // made since the whip was equipped
    Ref<AimMarker> selectTarget;
    std::vector<std::string> layerMask;  // layers the marking ray tests
    int countTargets = 0;                // most marks one hold takes
    int currentCountTargets = 0;
    Vec3 newPosAim{0, 0, 0};  // screen position of the marking ray's hit
    bool isMultiAtackActive = false;

    static constexpr float kMarkDistance = 25;

    void Active() override;
    void StartAttack(const Vec3& targetPosition, bool isTarget) override;
    void StartAttack(AimMarker& targetAimMarker, const Vec3& hitPoint) override;
    void SetTarget() override;
    void EndAttack() override;
    void SelectTarget();
    bool isDublicate(const AimMarker& aimMarker) const;
    TargetMarker* GetTargetMarker() const;
    void StartMultiAtack();

    // Put away while it marks or fires (a new level, a revive), the whip
    // takes its aim widget and marks off the screen with it.
    void OnDisable() override;
    void VisitOperations(OperationVisitor& v) override;

protected:
    float LengthParameter() const override { return 0; }
    float AnimatorSpeed(float s) const override { return isAimTarget ? s * speedMultiAtack : s; }
    void OnStepEnd() override;
    void VisitEffectFields(FieldVisitor& v) override;
    void VisitStateFields(FieldVisitor& v) override;

private:
    Routine MultiAtack();
    void CreateRocket();
    void Launch(AimMarker* target);
    void LetRocketGo();
    void ShowAim(bool isShown);
    void DeactiveMarkers();
    uint32_t LayerMaskBits() const;
    float WaitFor(float seconds) const;
};

}  // namespace lf
