#pragma once
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class AimMarker;
class Animator;
class AudioSource;
class Collider;
class ParticleSystem;

// A fire trap: a strike at its button (or a lethal hazard touching it) lights
// the flames for timeActive seconds. Half a second after they flare up, the
// trigger in the flames sets every enemy that walks in alight, once per
// activation: a burn of 10 seconds and a hit of 25.
class SwitchFire : public Component {
public:
    LF_COMPONENT(SwitchFire)

    Ref<GameObject> witchFireGo;  // kept for content; nothing reads it
    float timeActive = 0;         // seconds the fire burns
    Ref<Animator> buttonAnim;     // triggers "On" and "Off"
    Ref<Collider> fireCol;        // the trigger in which enemies catch fire
    std::vector<Ref<ParticleSystem>> fires;
    Gradient flameGradient;  // given to burning enemies
    Ref<AudioSource> effectAs;
    Asset<AudioClip> effectAc;  // the fire's loop
    bool isActive = false;
    std::vector<Ref<AimMarker>> aimMarkers;  // set alight in this activation

    static constexpr float kColliderDelay = 0.5f;
    static constexpr float kBurnSeconds = 10;
    static constexpr float kBurnDamage = 25;

    void Active();
    void ActiveColider();
    void Deactive();
    bool IsFindAimMarker(const AimMarker& aimMarker) const;

    void OnTriggerEnter(Collider& other) override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine ActiveColiderTimer(float time);
    Routine DeactiveTimer(float time);
    void SetAlight(AimMarker& zone);
};

}  // namespace lf
