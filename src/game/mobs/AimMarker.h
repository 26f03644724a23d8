#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Bone;
class Collider;
class DOManager;
class MobParameter;
class ParticleSystem;
class Rigidbody;

// A hit zone: one physical part of a mob (a ragdoll bone, the body of a
// dynamic object, the button of a switch) that a whip strikes and grips.
// It turns hits and contacts into lost life, pushes and effects, passes
// shocks and burns on to what it touches, and can be cut off or stripped of
// its armour.
class AimMarker : public Component {
public:
    LF_COMPONENT(AimMarker)

    Ref<Transform> objectT;
    Ref<Rigidbody> objectRb;
    Ref<GameObject> whipCircleGo;  // shown while a whip grips the zone
    Ref<Transform> whipCircleT;    // the grip point
    Ref<Bone> bone;                // an enemy zone's ragdoll bone
    Ref<MobParameter> mobParameter;
    Ref<ParticleSystem> effectKickPs;
    Ref<ParticleSystem> effectBloodPs;
    bool isSlowMoDead = false;  // a kill through this zone is a head shot
    bool isLockDrag = false;    // kept for content; nothing reads it
    float damageKof = 0;        // share of a hit's damage: the zone's mass over the enemy's
    bool isCollision = false;   // a contact already dealt damage; cleared when a contact ends
    bool isBlade = false;       // can be cut off
    std::vector<Ref<GameObject>> hideBonesGo;
    std::vector<Ref<AimMarker>> unhideAimMarkers;  // element 0 is the severed part
    bool isArmor = false;
    Ref<Collider> armorCollider;
    Ref<DOManager> doArmor;
    Ref<GameObject> armorGo;
    float takeOffArmorActiveAngle = 0;  // degrees
    EventHook<bool> onMove;
    bool isDOObject = false;
    Ref<DOManager> doDOObject;
    float takeOffDOObjectActiveAngle = 0;
    EventHook<bool> onDOObjectAction1;
    EventHook<> onDOObjectAction2;
    EventHook<> onAction;

    // A hit: `direction` (its length is part of the push) and an amount
    // scaled by damageKof.
    void Damage(const Vec3& direction, float damage);
    // Wakes the zone's bodies (its object's and its ragdoll bone's): a grip
    // or a hit must move a body that fell asleep at rest, even with no push.
    void WakeUp();
    void Blade(const Vec3& direction);
    void Blade();
    void TakeOffArmor();
    void ActiveCollision();
    void SelectArmor();
    void TakeOffDOObject();
    void ActiveCollisionDOObject();
    void SelectDOObject();

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void DamageEnemy(MobParameter& mob, const Vec3& direction, float damage);
    void DamageDynamicObject(MobParameter& mob, const Vec3& direction, float damage);
    void DamageSwitch();
    void CommonEnd(MobParameter& mob);
    void TakeLife(MobParameter& mob, float damage);
    void EnemyContact(MobParameter& mob, GameObject& other, AimMarker* zone);
    void EnemyMeetsMob(MobParameter& mob, AimMarker& zone);
    void EnemyMeetsTerrain(MobParameter& mob);
    void DynamicObjectContact(MobParameter& mob, GameObject& other, AimMarker* zone);
    void SwitchContact(MobParameter& mob, GameObject& other);
    float Speed() const;
    Vec3 Velocity() const;
    bool isKickPlaying() const;
    void BladeCommon(bool isFull, const Vec3& direction);
    void BladeOperation() { Blade(); }
};

}  // namespace lf
