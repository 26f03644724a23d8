#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class AudioSource;
class Collider;
class ParticleSystem;
class RectTransform;

// A gold coin lying on the path of a level, spinning over the ground. A whip
// strike at its zone (its AimMarker's onAction calls PickUp) takes it: a
// chime and a light pulse, a sparkle where it hung, and the HUD's coin burst
// springs from its point on the screen and flies `value` into the money
// counter. A coin is taken once. Its zone's mob is a switch with no life, so
// a strike of any whip presses it and no homing rocket takes it for a foe.
class PathCoin : public Component {
public:
    LF_COMPONENT(PathCoin)

    int value = 10;                 // the money it brings in; 1 or more
    Ref<GameObject> coinGo;         // the coin's model, hidden once taken
    Ref<Transform> spinT;           // turned about the vertical and bobbed by the spin
    Ref<Collider> coinCol;          // what the strike's ray meets; off once taken
    Ref<ParticleSystem> glintPs;    // the glint running over its face
    Ref<ParticleSystem> sparklePs;  // the sparkle as it is taken
    Ref<AudioSource> coinAs;
    Asset<AudioClip> pickupAc;
    float speedSpin = 150;          // degrees a second
    float bobHeight = 0.05f;        // world units up and down
    float bobSpeed = 2.2f;          // radians a second
    bool isTaken = false;

    // How long the money counter stays up after the coins are in, unless
    // another burst starts.
    static constexpr float kCounterLingerSeconds = 0.3f;

    void PickUp();

    void Update() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override { v("PickUp", this, &PathCoin::PickUp); }

private:
    Routine FlyToCounter();
    void Vanish();
    // Where the burst springs from: the coin's point on the screen, in the
    // canvas frame of `start`'s parent (anchored at its centre).
    void PlaceStart(RectTransform& start) const;
    Vec3 BurstPoint() const;

    float time_ = 0;
    Vec3 spinRest_{0};
    bool isRestKept_ = false;
};

}  // namespace lf
