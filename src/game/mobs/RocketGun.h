#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "game/mobs/Bullet.h"
#include "game/mobs/MobParameter.h"

namespace lf {

// A gun held by an enemy or standing in a section. Armed, it counts frame
// time while its carrier lives, is not gripped and still holds it, and fires
// a bullet from its muzzle at `target` every `timeReolad` seconds, but only
// once the last bullet is gone, dead or sent back (unless `isAutoShoot`).
// Arming gives a head start of 1 to 4 whole seconds on the first shot.
class RocketGun : public Component {
public:
    LF_COMPONENT(RocketGun)

    Ref<GameObject> rocketGunGo;  // kept for content; nothing reads it
    Ref<Transform> rocketGunT;    // the muzzle
    Ref<MobParameter> mobParameter;  // the carrier
    Ref<ParticleSystem> shootEffect;
    Asset<Template> bulet;  // copied at each shot
    Ref<AudioSource> rocketGunAs;
    Asset<AudioClip> shootAc;
    bool isActive = false;        // armed
    float timeReolad = 0;         // seconds between shots
    float currentTimeReolad = 0;  // seconds since the last shot
    bool isAutoShoot = false;     // fire on time even while the last bullet flies
    Ref<Bullet> bufBulet;         // the last bullet fired
    std::string name;             // prefix of the bullets' names
    Ref<Transform> target;        // what the bullets fly at
    int id = 0;                   // shots fired

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value);
    // The clock runs: the level is played and the carrier can shoot.
    bool isCounting() const;
    // What the next shot flies at: `target`, else the player's eyes.
    Transform* Target() const;

    void Update() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    bool isReady() const;
    void Shoot();
    void ClaimName();
};

}  // namespace lf
