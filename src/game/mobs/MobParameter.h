#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "game/mobs/ExplosionParameter.h"
#include "game/mobs/TypeDO.h"
#include "game/mobs/TypeMarker.h"

namespace lf {

class AimMarker;
class AudioSource;
class Material;
class ParticleSystem;
struct ParticleColorOverLifetimeModule;

// The state of anything a whip can hit (an enemy, a switch, a dynamic
// object): its life, the shocks and burns it suffers and passes on, the
// lift, the blast and the shield, and its sounds. What the rest of the mob
// does in reply hangs on the event hooks.
//
// The main zone is aimMarkers[0]: it carries the body, the lift drives it,
// whole-body blasts centre on it, and every kill goes through it.
class MobParameter : public Component {
public:
    LF_COMPONENT(MobParameter)

    enum class TypeGravity { Gravity = 0, Bubble = 1 };

    TypeMarker typeMob = TypeMarker::Enemy;
    TypeDO typeDO = TypeDO::None;
    int _live = 0;
    int bufLive = 0;  // life as the setter last left it: tells the moment of death
    bool _isDrag = false;
    bool _isRagdoll = false;
    bool isTerrainArea = false;  // an enemy stands above terrain
    bool isGround = false;       // a hit zone touched terrain since the last drag ended
    bool isDelay = false;        // out of ragdoll, waiting to blend back to animation
    bool isAim = false;          // a whip holds the mob as its target
    bool isLock = false;         // cannot be taken as a strike's target
    float velocityDamage = 0;    // contact speed above which the zones deal damage
    float damageForce = 0;       // push per unit of hit direction
    float damage = 0;            // what the mob deals when thrown into something
    Ref<ParticleSystem> effectDeadPr;
    Ref<Transform> camTargetT;  // where the player's view looks at this mob
    Ref<Transform> bodyT;
    std::vector<Ref<AimMarker>> aimMarkers;  // element 0 is the main zone
    float electricShock = 0;                 // 10 × timeElectricShock while charging
    std::vector<Ref<ParticleSystem>> effectElectricPrs;
    bool _isElectricShock = false;  // the charge builds (true) or fades (false)
    bool isElectricShock = false;   // the electric-shock routine runs
    float timeElectricShock = 0;
    float frequencyElectricShock = 0;  // seconds between electric damage ticks
    float electricShockChange = 0;     // seconds since the last electric tick
    Ref<GameObject> unBladeGo;         // the uncut body, hidden at the first cut
    bool isBladeActive = false;
    float flameShock = 0;
    Gradient flameShockGradient;
    std::vector<Ref<ParticleSystem>> effectFlamePrs;
    std::vector<int> emiteRates;  // full emission rate of each flame system
    bool _isFlameShock = false;
    bool isFlameShock = false;
    float timeFlameShock = 0;
    float frequencyFlameShock = 0;  // also paces the explosion countdown
    float flameShockChange = 0;
    bool isGravity = false;  // the mob can be lifted
    bool isGravityActive = false;
    Vec3 gravityVelocity{0, 0, 0};
    std::vector<Ref<ParticleSystem>> gravityEffects;
    Ref<ParticleSystem> bubbleEffect;
    std::vector<Ref<ParticleSystem>> currentGravityEffect;
    float deadGravityUpDistance = 2.5f;  // rise that kills
    Vec3 gravityVelocityUp{0, 2.5f, 0};
    Vec3 gravityVelocityDown{0, -20, 0};
    float startHeight = 0;
    bool isGravityLive = false;  // the lift routine runs
    bool isExplosionActive = false;  // the countdown runs
    float radius = 1.5f;
    float power = 7.5f;
    float powerKof = 5;  // factor on power for loose bodies
    float explosionDamage = 1;
    float timerExplosion = 3;
    float frequencyExplosionShock = 0.3f;  // kept for content; nothing reads it
    Ref<GameObject> currentExplosionEffectGo;
    float currentTimeExplosion = 0;
    float currentFrequencyExplosionShock = 0;
    float speedFrequencyExplosionShock = 0;  // countdown tempo, 1 to 5
    ExplosionParameter explosionParameter;
    Ref<MobParameter> objectMobParameter;  // a carried object's carrier
    Ref<AimMarker> shieldAim;
    int idPositionShield = 0;  // 0 low, 1 middle, 2 high
    Ref<GameObject> shieldGo;
    bool _isShield = false;
    EventHook<int, float> onSelectShield;
    EventHook<int> onSetTypePoseShield;
    EventHook<bool> onMove;
    Ref<AudioSource> soundAs;
    std::vector<Asset<AudioClip>> damageAc;
    Asset<AudioClip> deadAc;
    Asset<AudioClip> timerAc;
    Ref<AudioSource> effectSoundAs;
    Asset<AudioClip> electricAc;
    Asset<AudioClip> flameAc;
    Ref<AudioSource> impactAs;
    Asset<AudioClip> impactAc;
    Asset<AudioClip> impactDeadAc;
    bool isBallon = false;  // hangs from a balloon: blasts pass it by
    EventHook<> onRagdoll;  // every write of isRagdoll
    EventHook<> onDead;     // once per passage from alive to dead
    EventHook<> onElectricShock;
    EventHook<float> onFlameShock;

    // Life: never below 0; the write that kills a living mob raises onDead.
    int live() const { return _live; }
    void SetLive(int value);
    bool isLive() const { return _live > 0; }
    bool isDrag() const { return _isDrag; }
    // Letting go also forgets that a zone touched the ground.
    void SetDrag(bool isDrag);
    bool isRagdoll() const { return _isRagdoll; }
    // Raises onRagdoll on every write, also one that changes nothing.
    // Going into ragdoll (a grip, a hit, a lift) also wakes every zone's
    // body: a ragdoll that fell asleep lying on the ground must answer at once.
    void SetRagdoll(bool isRagdoll);
    // Wakes the bodies of every zone (AimMarker::WakeUp).
    void WakeUp();
    bool isElectricShockChange() const { return _isElectricShock; }
    // Starts the electric-shock routine when it is not running.
    void SetElectricShockChange(bool isCharging);
    bool isFlameShockChange() const { return _isFlameShock; }
    void SetFlameShockChange(bool isCharging);
    bool IsShield() const { return _isShield; }
    void SetIsShield(bool isShield) { _isShield = isShield; }

    // Kills through the main zone whatever its damage factor.
    void Kill();

    // What a shock or a burn passes on to another body: the trail of the
    // first electric effect and the colours of the first flame, when there are.
    std::shared_ptr<Material> ElectricTrailMaterial() const;
    const ParticleColorOverLifetimeModule* FlameColors() const;
    void SetElectricMaterial(std::shared_ptr<Material> material);
    void ActiveBlade();
    void SetFlameMaterial(const ParticleColorOverLifetimeModule& colorModule, const Gradient& gradient);
    void GetFlameEmisionRate();
    void SetGravityEffect(TypeGravity typeGravity);
    void ActiveGravity();
    void SetGravityVelocity();
    void DeactiveGravity();
    void SetGravityMaterial(const std::vector<std::shared_ptr<Material>>& materials);
    void ExplosionActive(const Gradient& gradient);
    void Explosion(AimMarker* targetAimMarker, const Gradient& gradient, float delay);
    void Explosion(AimMarker* targetAimMarker);
    void ActiveShield(const Vec3& target);
    void AnalizeTargetAttack(const Vec3& target);
    void TakeOffShield();
    void ActiveCollision();
    void PlaySound(const Asset<AudioClip>& audioClip);
    void SoundDamage();
    void SoundDead();
    void SoundImpact();
    void SoundImpactDead();

    void Start() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    // Which fields one kind of shock runs on: electric and flame share the routine.
    struct ShockFields;
    static const ShockFields kElectric;
    static const ShockFields kFlame;

    Routine ShockRoutine(const ShockFields& f);
    void ShockTick(const ShockFields& f);
    void PushZones(const ShockFields& f, float seconds);
    void SetFlameEmission();
    Routine GravityRoutine();
    Routine ExplosionCountdown();
    Routine DelayedExplosion(float delay);
    void SpawnExplosionEffect(AimMarker* target);
    void CutLimbs(AimMarker* target, bool isWholeBody);
    void PushAround(const Vec3& centre);
    AimMarker* MainZone() const;
    bool isObjectActive() const;
    void ExplosionOperation() { Explosion(nullptr); }
};

}  // namespace lf
