#pragma once
#include <string>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "engine/physics/RagdollBonePair.h"
#include "game/mobs/EnemyParameter.h"
#include "game/mobs/GunnerPost.h"
#include "game/mobs/TypeFace.h"

namespace lf {

class Animator;
class Balloon;
class Bone;
class Collider;
class Face;
class MeshRenderer;
class MobParameter;
class ParticleSystem;
class RocketGun;
class Rigidbody;
class SkinnedMeshRenderer;

// An enemy body: an animated character with a ragdoll twin. On its feet the
// physics bones are kinematic and copy the animated pose; hit or gripped it
// goes ragdoll; after a delay the physics pose eases back into the
// animation. It walks to its section's stage target, turns to the player
// and kicks on arrival; it dies when it leaves the terrain.
//
// currentBlendRagdollMecanim: 1 ragdoll, 0 animation, between: the blend back.
class Enemy : public Component {
public:
    LF_COMPONENT(Enemy)

    Ref<GameObject> enemyGo;
    Ref<Transform> enemyT;
    Ref<Rigidbody> enemyRb;   // walking sets its velocity
    Ref<Collider> enemyCol;   // off while the enemy is down
    Ref<Animator> enemyAnim;
    Ref<MobParameter> mobParameter;
    Ref<Face> face;
    float speedMove = 0;    // world units per second
    float speedRotate = 0;  // gain of the turn toward the player
    Ref<Transform> targetT;  // the stage target of its section
    Ref<Transform> playerT;
    bool isAttack = false;  // the kick has been triggered
    Ref<ParticleSystem> effectUnconsciousPr;
    EnemyParameter enemyParameter;
    Ref<RocketGun> rocketGun;
    Ref<Balloon> balloon;
    bool isStartAction = false;  // woken
    int animlayer = 0;
    float currentAnimLayerWeight = 0;
    float animlayerWeight = 0;
    float speedAnimLayerWeight = 0;  // per second
    bool isAnimLayerWeightAnim = false;
    bool _isRocketGunActive = false;
    bool _isAimRocketGunActive = false;
    std::vector<Ref<MeshRenderer>> meshRenderers;
    std::vector<Ref<SkinnedMeshRenderer>> skinneds;
    Gradient electricShockGradient;
    float currentTimeShock = 0;
    bool isElectricShock = false;  // the electric flash runs
    float currentTimeFlameShock = 0;
    bool isFlameShock = false;  // the fire flash runs
    float timeBlendAnim = 0;    // seconds of the blend back to animation
    float timeBlend = 0;
    bool isActiveMecanimBlend = false;
    int typePose = 0;  // kept for content; nothing reads it
    Vec3 positionHit{0, 0, 0};
    bool isPositionHit = false;
    float delayOutRagdoll = 0;  // seconds lying before the blend begins
    float currentTimeDelay = 0;
    float angle = 0;     // degrees between the forward and the player
    float distance = 0;  // to the section's stage target
    float distanceView = 0;  // kept for content; nothing reads it
    int layerMask = 0;       // layers the ground ray sees
    Vec3 prevPosition{0, 0, 0};  // kept for content; nothing reads it
    bool _isCurrentMove = false;
    Vec3 directionR{0, 0, 0};
    Vec3 directionT{0, 0, 0};
    std::vector<Ref<Bone>> bones;  // element 1 stands for the body
    float currentBlendRagdollMecanim = 0;
    bool isKinematic = false;

    static constexpr float kArriveDistance = 0.25f;

    // Placed at `spawnPoint`, facing its forward, under the given name.
    void Active(Transform& spawnPoint, const std::string& name);
    void StartAction();
    void Destroy();
    void SetAnimLayerWeight(int layer, float value);
    void RefreshRocketGun();
    // The ground test: a ray down from above the body.
    bool isTerrainArea();
    bool isMoveAnim() const;
    void SetMoveAnim(bool isWalk);
    bool isCurrentMove() const { return _isCurrentMove; }
    void SetCurrentMove(bool isMove) { _isCurrentMove = isMove; }
    bool isRocketGunActive() const { return _isRocketGunActive; }
    void SetRocketGunActive(bool isActive) { _isRocketGunActive = isActive; }
    bool isAimRocketGunActive() const { return _isAimRocketGunActive; }
    void SetAimRocketGunActive(bool isActive) { _isAimRocketGunActive = isActive; }

    // Answers to the mob's hooks.
    void RagdollUpdate();
    void Dead();
    void ElectricShock();
    void FlameShock(float speed);
    void FlameShock() { FlameShock(1); }
    void SetTypePositionShield(int pose);
    void SetBalloon(bool isBalloon);
    // The kick landed: the level is lost.
    void PlayerDead();

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    GameObject& Root() const;
    Transform& RootT() const;
    void LiveUpdate();
    void UpdateDelay(MobParameter& mob);
    void UpdateGround(MobParameter& mob);
    void WalkAndAttack();
    void Walk();
    void Arrive();
    void TurnToPlayer(bool isAim);
    void UpdateGun();
    bool isLeavingPost();
    bool isLineOfFireBlocked() const;
    void PutGunAway();
    void AimGun(RocketGun& gun, class GameLogic* logic);
    void SetPosition();
    void BlendRagdollMecanim();
    const std::vector<RagdollBonePair>& BonePairs();
    void RagdollOn(MobParameter& mob);
    void SetFaceIfAlive(TypeFace typeFace);
    void SetShockColor(const Vec4& color);
    void SetGray();
    Routine ActiveMecanim();
    Routine ElectricFlash();
    Routine FlameFlash(float speed);
    Routine LayerFade();
    Vec3 PlayerPosition() const;
    void SetLayerWeightOperation(int layer, float value) { SetAnimLayerWeight(layer, value); }

    std::vector<RagdollBonePair> bonePairs_;  // refilled from bones at each pose step
    GunnerPost gunnerPost_;  // where a gunner was put to shoot from
};

}  // namespace lf
