/*
 * Runs what happens to a hittable object over time: life and death, shocks, the lift, the blast,
 * cutting and the shield. Life goes through SetLive, which compares against bufLive and raises
 * onDead at the moment of death; blasts and the lift reach it through Kill. Shocks, the lift and
 * the explosion countdown are routines that can run side by side, each guarded by a flag so that a
 * second request acts on the running one instead of starting another. Start has to run before the
 * first burn, since it records the emission rates that the flame fade scales.
 */
#include "game/mobs/MobParameter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/flow/EnumField.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/levels/Level.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Blast.h"
#include "game/mobs/Bone.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf {

// Pointers to members let one routine run on either set of fields: this->*f.time is
// timeElectricShock or timeFlameShock, depending on the table passed in.
struct MobParameter::ShockFields {
    float MobParameter::*charge;
    std::vector<Ref<ParticleSystem>> MobParameter::*effects;
    bool MobParameter::*isCharging;
    bool MobParameter::*isRunning;
    float MobParameter::*time;
    float MobParameter::*frequency;
    float MobParameter::*sinceTick;
    Asset<AudioClip> MobParameter::*loopAc;
    bool isFlame;
};

// Entries are matched by position, not by name. Neighbours share types (time, frequency and
// sinceTick are floats, the two flags bools), so a swapped pair would still compile and mix up the
// state. Static storage also keeps the routine's reference to the table valid across frames.
const MobParameter::ShockFields MobParameter::kElectric{
    &MobParameter::electricShock,     &MobParameter::effectElectricPrs,      &MobParameter::_isElectricShock,
    &MobParameter::isElectricShock,   &MobParameter::timeElectricShock,      &MobParameter::frequencyElectricShock,
    &MobParameter::electricShockChange, &MobParameter::electricAc,           false};

const MobParameter::ShockFields MobParameter::kFlame{
    &MobParameter::flameShock,   &MobParameter::effectFlamePrs,      &MobParameter::_isFlameShock,
    &MobParameter::isFlameShock, &MobParameter::timeFlameShock,      &MobParameter::frequencyFlameShock,
    &MobParameter::flameShockChange, &MobParameter::flameAc,         true};

namespace {

Player* CurrentPlayer() {
    GameLogic* logic = GameLogic::ins.get();
    return logic ? logic->player.get() : nullptr;
}

Weapon* CurrentWeapon() {
    Player* player = CurrentPlayer();
    return player ? player->gameWeapon.get() : nullptr;
}

void EndPlayerAttack() {
    if (Player* player = CurrentPlayer()) player->EndAttack();
}

// A random point in a cube, scaled to length 1; a point at the centre gives zero instead of a
// division by zero.
Vec3 RandomUnit() {
    const Vec3 u(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    const float length = glm::length(u);
    return length > 1e-6f ? u / length : Vec3(0);
}

Vec3 RandomCut() {
    return 25.0f * Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
}

Vec3 ZonePosition(const AimMarker& zone) {
    return zone.objectT ? zone.objectT->position() : zone.transform().position();
}

void PlayAll(const std::vector<Ref<ParticleSystem>>& systems) {
    for (const auto& s : systems) {
        if (s) s->Play();
    }
}

void StopAll(const std::vector<Ref<ParticleSystem>>& systems) {
    for (const auto& s : systems) {
        if (s) s->Stop();
    }
}

}  // namespace

// ---- life and flags -------------------------------------------------------

void MobParameter::SetLive(int value) {
    _live = std::max(value, 0);
    // Compared with bufLive, so a drop from 5 to -3 counts as a kill, while a further write of 0
    // does not, as bufLive is then 0.
    const bool isKilled = bufLive >= 1 && value <= 0;
    // Stored before the hooks run, so a listener that writes life again
    // starts from the dead state and cannot raise onDead a second time.
    bufLive = _live;
    if (!isKilled) return;
    // A mob killed in the whip's grip makes the player let go, unless a shock, a burn, a lift or
    // the Scorpion weapon is still at work; a dynamic object is let go even then. DeactiveGravity
    // clears isGravityActive before it kills, so a lift that has ended does not keep the grip.
    if (isAim && _isDrag) {
        const Weapon* weapon = CurrentWeapon();
        const bool isScorpion = weapon && weapon->typeWeapon == TypeWeapon::Scorpion;
        const bool isEffectHeld = isElectricShock || isFlameShock || isGravityActive || isScorpion;
        if (!isEffectHeld || typeMob == TypeMarker::DynamicObject) EndPlayerAttack();
    }
    onDead.Invoke();
}

void MobParameter::SetDrag(bool isDrag) {
    _isDrag = isDrag;
    if (!isDrag) isGround = false;
}

void MobParameter::SetRagdoll(bool isRagdoll) {
    _isRagdoll = isRagdoll;
    if (isRagdoll) WakeUp();
    onRagdoll.Invoke();
}

void MobParameter::WakeUp() {
    for (const auto& zone : aimMarkers) {
        if (zone) zone->WakeUp();
    }
}

// The charging flag is written even while the routine runs: the routine reads it each frame and
// switches between building up and fading without a restart.
void MobParameter::SetElectricShockChange(bool isCharging) {
    _isElectricShock = isCharging;
    if (isElectricShock || !gameObject().activeSelf()) return;
    StartRoutine(ShockRoutine(kElectric));
}

void MobParameter::SetFlameShockChange(bool isCharging) {
    _isFlameShock = isCharging;
    if (isFlameShock || !gameObject().activeSelf()) return;
    StartRoutine(ShockRoutine(kFlame));
}

AimMarker* MobParameter::MainZone() const { return aimMarkers.empty() ? nullptr : aimMarkers[0].get(); }

bool MobParameter::isObjectActive() const { return gameObject().activeInHierarchy(); }

// Goes through the main zone's Damage with twice the remaining life, 60 for a mob with 30.
// SetLive(0) follows only if the mob is still alive after that.
void MobParameter::Kill() {
    if (AimMarker* main = MainZone()) main->Damage(Vec3(0), 2.0f * static_cast<float>(_live));
    // A main zone carrying a small share of the body would leave the mob
    // alive; a kill must kill.
    if (isLive()) SetLive(0);
}

void MobParameter::Start() {
    // Content can load a bufLive that differs from _live; lining them up lets the first fatal
    // write be recognised.
    bufLive = _live;
    GetFlameEmisionRate();
}

// ---- shocks -----------------------------------------------------------------

Routine MobParameter::ShockRoutine(const ShockFields& f) {
    this->*f.isRunning = true;
    PlayAll(this->*f.effects);
    // The clock starts at 1, so a shock released at once still fades for about a second. Held for
    // 2 s it reaches 3, which gives a charge of 30 and about 3 s of fading.
    this->*f.time = 1;
    Sound::StartPlay(effectSoundAs.get(), this->*f.loopAc);
    while (this->*f.isRunning && this->*f.time >= 0) {
        const float dt = Time::deltaTime();
        if (this->*f.isCharging) {
            this->*f.time += dt;
            this->*f.charge = 10 * this->*f.time;
        } else {
            this->*f.time -= dt;
        }
        if (f.isFlame) SetFlameEmission();
        // A dead mob takes no more ticks, yet the effects play on until the clock runs out.
        if (isLive()) {
            this->*f.sinceTick += dt;
            if (this->*f.sinceTick > this->*f.frequency) {
                ShockTick(f);
                this->*f.sinceTick = 0;
            }
        }
        co_await WaitFrame{};
    }
    this->*f.charge = 0;
    StopAll(this->*f.effects);
    Sound::StopPlay(effectSoundAs.get());
    this->*f.isRunning = false;
}

void MobParameter::ShockTick(const ShockFields& f) {
    // Damage follows the time since the last tick, cut to a whole number: 0.35 s costs 3 life, and
    // less than 0.1 s costs nothing.
    const float seconds = this->*f.sinceTick;
    SetLive(_live - static_cast<int>(10 * seconds));
    if (f.isFlame) {
        onFlameShock.Invoke(1.0f);
    } else {
        onElectricShock.Invoke();
    }
    // SetLive and the hooks have run by now, so this sees a death the tick has just caused.
    // ShockRoutine ticks only a living mob, so the death sounds below do not repeat on later
    // ticks.
    if (isLive()) {
        SoundDamage();
        if (typeMob == TypeMarker::Enemy) PushZones(f, seconds);
        return;
    }
    SoundImpactDead();
    SoundDamage();
    Haptics::Medium();
    if (effectDeadPr) effectDeadPr->Play();
}

void MobParameter::PushZones(const ShockFields& f, float seconds) {
    // With damageForce 20 and 0.3 s since the last tick, an electric push has strength 60 and a
    // burn 30. A new random direction is drawn for each zone, so the body twitches instead of
    // drifting one way.
    const float strength = damageForce * (f.isFlame ? 5.0f : 10.0f) * seconds;
    for (const auto& zone : aimMarkers) {
        if (!zone) continue;
        Rigidbody* body = f.isFlame ? zone->objectRb.get() : (zone->bone ? zone->bone->boneRagdollRb.get() : nullptr);
        if (body) body->AddForce(strength * RandomUnit());
    }
}

void MobParameter::SetFlameEmission() {
    // Full emission while at least a second is left, then a linear fade: a rate of 40 with 0.25 s
    // left becomes 10.
    const float share = std::clamp(timeFlameShock, 0.0f, 1.0f);
    const size_t n = std::min(effectFlamePrs.size(), emiteRates.size());
    for (size_t i = 0; i < n; ++i) {
        if (effectFlamePrs[i]) effectFlamePrs[i]->emission.rateOverTime = share * static_cast<float>(emiteRates[i]);
    }
}

void MobParameter::GetFlameEmisionRate() {
    // Has to read the rates before SetFlameEmission scales them, or a faded rate would be stored
    // as the full one. Fractions are dropped: 12.5 is kept as 12.
    emiteRates.assign(effectFlamePrs.size(), 0);
    for (size_t i = 0; i < effectFlamePrs.size(); ++i) {
        if (effectFlamePrs[i]) emiteRates[i] = static_cast<int>(effectFlamePrs[i]->emission.rateOverTime);
    }
}

std::shared_ptr<Material> MobParameter::ElectricTrailMaterial() const {
    if (effectElectricPrs.empty() || !effectElectricPrs[0]) return nullptr;
    auto* renderer = effectElectricPrs[0]->GetComponent<ParticleSystemRenderer>();
    return renderer ? renderer->trailMaterial() : nullptr;
}

const ParticleColorOverLifetimeModule* MobParameter::FlameColors() const {
    if (effectFlamePrs.empty() || !effectFlamePrs[0]) return nullptr;
    // Points into the first flame system itself, so the result must not outlive that system.
    return &effectFlamePrs[0]->colorOverLifetime;
}

void MobParameter::SetElectricMaterial(std::shared_ptr<Material> material) {
    for (const auto& system : effectElectricPrs) {
        auto* renderer = system ? system->GetComponent<ParticleSystemRenderer>() : nullptr;
        if (renderer) renderer->SetTrailMaterial(material);
    }
}

void MobParameter::SetFlameMaterial(const ParticleColorOverLifetimeModule& colorModule, const Gradient& gradient) {
    flameShockGradient = gradient;
    for (const auto& system : effectFlamePrs) {
        if (system) system->colorOverLifetime.color = colorModule.color;
    }
}

// ---- cutting ------------------------------------------------------------------

void MobParameter::ActiveBlade() {
    // The swap from the whole body to the cut one happens once; later calls leave the parts as
    // they are.
    if (isBladeActive) return;
    if (unBladeGo) unBladeGo->SetActive(false);
    for (const auto& zone : aimMarkers) {
        if (!zone) continue;
        for (const auto& go : zone->hideBonesGo) {
            if (go) go->SetActive(true);
        }
    }
    isBladeActive = true;
}

// ---- lift -----------------------------------------------------------------------

void MobParameter::SetGravityEffect(TypeGravity typeGravity) {
    // An unset effect leaves the earlier choice in place. The bubble is wrapped in a one-element
    // list so the lift code can treat both kinds alike.
    if (typeGravity == TypeGravity::Gravity) {
        if (!gravityEffects.empty()) currentGravityEffect = gravityEffects;
        return;
    }
    if (bubbleEffect) currentGravityEffect = {bubbleEffect};
}

void MobParameter::ActiveGravity() {
    if (!isGravity) return;
    isGravityActive = true;
    // Flipped before the isGravityLive check, so a second call during a lift sends the mob down
    // while the running routine carries on.
    SetGravityVelocity();
    if (isGravityLive || !isObjectActive()) return;
    StartRoutine(GravityRoutine());
}

void MobParameter::SetGravityVelocity() {
    // From the default zero the first call picks gravityVelocityUp, the next gravityVelocityDown,
    // and so on. The exact comparison works because the value is a copy of one of these two.
    gravityVelocity = gravityVelocity == gravityVelocityUp ? gravityVelocityDown : gravityVelocityUp;
    ParticleSystem* effect = currentGravityEffect.empty() ? nullptr : currentGravityEffect[0].get();
    if (!effect) return;
    effect->gameObject().SetActive(true);
    if (effect->isPlaying()) {
        effect->Stop();
        effect->gameObject().SetActive(false);
        return;
    }
    effect->Play();
}

void MobParameter::DeactiveGravity() {
    if (!isGravityActive) return;
    // Cleared first, which makes GravityRoutine leave at its next check and turns a repeated call,
    // even one from a hook below, into a no-op.
    isGravityActive = false;
    SetRagdoll(false);
    ParticleSystem* effect = currentGravityEffect.empty() ? nullptr : currentGravityEffect[0].get();
    if (effect && effect->isPlaying()) {
        effect->Stop();
        effect->gameObject().SetActive(false);
    }
    Kill();
}

void MobParameter::SetGravityMaterial(const std::vector<std::shared_ptr<Material>>& materials) {
    // Works on the effects currently chosen, so pick the kind with SetGravityEffect first.
    // Materials are paired by index, and extras on either side are ignored.
    const size_t n = std::min(currentGravityEffect.size(), materials.size());
    for (size_t i = 0; i < n; ++i) {
        auto* renderer =
            currentGravityEffect[i] ? currentGravityEffect[i]->GetComponent<ParticleSystemRenderer>() : nullptr;
        if (renderer) renderer->SetMaterial(materials[i]);
    }
}

Routine MobParameter::GravityRoutine() {
    AimMarker* main = MainZone();
    startHeight = main ? ZonePosition(*main).y : transform().position().y;
    SetRagdoll(true);
    isGravityLive = true;
    for (;;) {
        const Weapon* weapon = CurrentWeapon();
        // Once the whip itself drags the mob, the routine gives up the body, so that it no longer
        // overwrites the velocity the drag needs.
        const bool isHeld = isAim && weapon && weapon->IsDrag();
        if (!isGravityLive || !isGravityActive || isHeld) break;
        main = MainZone();
        // Set anew each frame, or gravity and collisions would change the speed.
        if (main && main->objectRb) main->objectRb->SetVelocity(gravityVelocity);
        const float height = main ? ZonePosition(*main).y : transform().position().y;
        // With the default 2.5, a lift begun at height 1 kills above 3.5. The isLive test keeps
        // Kill from repeating while the body goes on rising.
        if (height > startHeight + deadGravityUpDistance && isLive()) Kill();
        co_await WaitFrame{};
    }
    isGravityLive = false;
}

// ---- explosion -------------------------------------------------------------------

void MobParameter::ExplosionActive(const Gradient& gradient) {
    // A second call during the countdown changes only the gradient; the timer is not reset.
    flameShockGradient = gradient;
    if (isExplosionActive || !isObjectActive()) return;
    StartRoutine(ExplosionCountdown());
}

Routine MobParameter::ExplosionCountdown() {
    isExplosionActive = true;
    currentTimeExplosion = 0;
    currentFrequencyExplosionShock = 0;
    speedFrequencyExplosionShock = 1;
    for (;;) {
        // Explosion clears the flag, so a blast set off from elsewhere ends the countdown here.
        if (!isExplosionActive) co_return;
        if (currentTimeExplosion >= timerExplosion) {
            Explosion(nullptr);
            co_return;
        }
        currentTimeExplosion += 0.1f;
        // With frequencyFlameShock 0.3 the threshold at tempo 1 is 0.325, passed once the counter
        // reaches 0.4; at tempo 5 it is 0.085, passed at 0.1. Halfway through the timer the tempo
        // is 3, so the signals come faster as the blast nears.
        if (currentFrequencyExplosionShock > frequencyFlameShock / speedFrequencyExplosionShock + 0.025f) {
            if (timerAc) PlaySound(timerAc);
            speedFrequencyExplosionShock = math::Lerp(1, 5, currentTimeExplosion / timerExplosion);
            onFlameShock.Invoke(speedFrequencyExplosionShock);
            currentFrequencyExplosionShock = 0;
        } else {
            currentFrequencyExplosionShock += 0.1f;
        }
        co_await WaitSeconds{0.1f};
    }
}

void MobParameter::Explosion(AimMarker* targetAimMarker, const Gradient& gradient, float delay) {
    explosionParameter.targetAimMarker = targetAimMarker;
    flameShockGradient = gradient;
    onFlameShock.Invoke(1.0f);
    if (!isObjectActive()) return;
    // A running countdown is cut short: the blast goes off at once, without the delay, and for the
    // whole body, as isExplosionActive is still set.
    if (isExplosionActive) {
        Explosion(targetAimMarker);
        return;
    }
    StartRoutine(DelayedExplosion(delay));
}

Routine MobParameter::DelayedExplosion(float delay) {
    co_await WaitSeconds{delay};
    // The zone is read only after the wait, so a request made meanwhile also redirects this blast.
    Explosion(explosionParameter.targetAimMarker.get());
}

void MobParameter::Explosion(AimMarker* targetAimMarker) {
    Ref<AimMarker> target(targetAimMarker);
    // Fixed before Kill, whose hooks may change the flag. The zone is fetched from the Ref again
    // at each step, as killing and cutting run other code in between.
    const bool isWholeBody = !targetAimMarker || isExplosionActive;
    if (isLive()) Kill();
    SpawnExplosionEffect(target.get());
    CutLimbs(target.get(), isWholeBody);
    // Worked out after the cut, so the push starts from where the zone is now; without a zone the
    // mob's own position serves.
    AimMarker* centreZone = isWholeBody ? MainZone() : target.get();
    const Vec3 centre = centreZone ? ZonePosition(*centreZone) : transform().position();
    PushAround(centre);
    isExplosionActive = false;
}

void MobParameter::SpawnExplosionEffect(AimMarker* target) {
    GameLogic* logic = GameLogic::ins.get();
    if (!logic || !logic->explosionEffectGo) return;
    AimMarker* zone = target ? target : MainZone();
    GameObject& effect = Instantiate(*logic->explosionEffectGo, logic->effectHitParentT.get());
    currentExplosionEffectGo = &effect;
    const Vec3 at = zone ? ZonePosition(*zone) : transform().position();
    // Moved a quarter unit above the zone before it is switched on, so the effect does not begin
    // somewhere else.
    effect.transform().SetPosition(at + Vec3(0, 0.25f, 0));
    effect.SetActive(true);
}

void MobParameter::CutLimbs(AimMarker* target, bool isWholeBody) {
    if (!isWholeBody) {
        if (target) target->Blade(RandomCut());
        return;
    }
    // A copy, so the loop stays valid if Blade changes aimMarkers.
    std::vector<Ref<AimMarker>> zones = aimMarkers;
    for (const auto& zone : zones) {
        if (zone && zone->isBlade) zone->Blade(RandomCut());
    }
}

void MobParameter::PushAround(const Vec3& centre) {
    Blast blast;
    blast.reachCentre = centre;
    blast.pushCentre = centre;
    blast.radius = radius;
    blast.power = power;
    blast.powerKof = powerKof;
    blast.damage = explosionDamage;
    blast.isSparingCarried = true;
    blast.enemyPowerKof = 0.75f;
    blast.Apply();
}

// ---- shield ---------------------------------------------------------------------

void MobParameter::ActiveShield(const Vec3& target) {
    AnalizeTargetAttack(target);
    Log::Info("{}: shield raised at height {}", gameObject().name, idPositionShield);
}

void MobParameter::AnalizeTargetAttack(const Vec3& target) {
    if (shieldAim) {
        const Vec3 s = ZonePosition(*shieldAim);
        // A blow within 0.375 of the shield leaves the pose as it was. Beyond that, height
        // decides: with the shield at 1.0, a blow at 1.4 gives 2, one at 0.6 gives 0 and one at
        // 1.1 gives 1.
        if (glm::distance(target, s) > 0.375f) {
            if (target.y >= s.y + 0.3f) {
                idPositionShield = 2;
            } else if (target.y <= s.y - 0.3f) {
                idPositionShield = 0;
            } else {
                idPositionShield = 1;
            }
        }
    }
    // Both hooks are raised even when the pose has not changed or there is no shieldAim.
    onSetTypePoseShield.Invoke(idPositionShield);
    onMove.Invoke(false);
}

void MobParameter::TakeOffShield() {
    if (!_isShield) return;
    // Cleared at once, so a second call during the half second before ActiveCollision does
    // nothing.
    _isShield = false;
    GameLogic* logic = GameLogic::ins.get();
    Level* level = logic ? logic->gameLevel.get() : nullptr;
    if (shieldGo) shieldGo->transform().SetParent(level ? level->otherParentT.get() : nullptr);
    if (shieldAim && shieldAim->objectRb) shieldAim->objectRb->SetKinematic(false);
    onSelectShield.Invoke(1, 0.0f);
    Invoke<&MobParameter::ActiveCollision>(0.5f);
}

void MobParameter::ActiveCollision() {
    // The layer changes only now, half a second after the shield came loose; until then it keeps
    // the layer it was carried with.
    if (shieldAim) shieldAim->gameObject().SetLayer(Layers::NameToLayer("DynamicObject"));
    onMove.Invoke(true);
    Log::Info("{}: shield off", gameObject().name);
}

// ---- sounds -----------------------------------------------------------------------

void MobParameter::PlaySound(const Asset<AudioClip>& audioClip) {
    if (!soundAs || !isObjectActive()) return;
    Sound::Play(soundAs.get(), audioClip);
}

void MobParameter::SoundDamage() {
    // Damage can come in quick ticks, so a sound still playing is left to finish instead of being
    // restarted.
    if (!soundAs || soundAs->isPlaying() || !isObjectActive()) return;
    Sound::Play(soundAs.get(), damageAc);
}

void MobParameter::SoundDead() {
    // Unlike SoundDamage, this does not wait for the source to fall silent, so a cry of pain
    // cannot swallow the death sound.
    if (!soundAs || !isObjectActive()) return;
    Sound::Play(soundAs.get(), deadAc);
}

void MobParameter::SoundImpact() {
    if (!impactAs || impactAs->isPlaying() || !isObjectActive()) return;
    Sound::Play(impactAs.get(), impactAc);
}

void MobParameter::SoundImpactDead() {
    if (!impactAs || !isObjectActive()) return;
    Sound::Play(impactAs.get(), impactDeadAc);
}

// ---- content ---------------------------------------------------------------------

void MobParameter::VisitFields(FieldVisitor& v) {
    VisitEnum(v, "typeMob", typeMob, TypeMarker::DynamicObject);
    VisitEnum(v, "typeDO", typeDO, TypeDO::Rocket);
    v("_live", _live);
    // Keeps loaded life at the same floor of 0 that SetLive holds.
    if (_live < 0) {
        v.Reject("_live", "life cannot be negative");
        _live = 0;
    }
    v("bufLive", bufLive);
    v("_isDrag", _isDrag);
    v("_isRagdoll", _isRagdoll);
    v("isTerrainArea", isTerrainArea);
    v("isGround", isGround);
    v("isDelay", isDelay);
    v("isAim", isAim);
    v("isLock", isLock);
    v("velocityDamage", velocityDamage);
    v("damageForce", damageForce);
    v("damage", damage);
    if (damage < 0) v.Reject("damage", "cannot be negative: a hit would give life");
    v("effectDeadPr", effectDeadPr);
    v("camTargetT", camTargetT);
    v("bodyT", bodyT);
    v("aimMarkers", aimMarkers);
    v("electricShock", electricShock);
    v("effectElectricPrs", effectElectricPrs);
    v("_isElectricShock", _isElectricShock);
    v("isElectricShock", isElectricShock);
    v("timeElectricShock", timeElectricShock);
    v("frequencyElectricShock", frequencyElectricShock);
    v("electricShockChange", electricShockChange);
    v("unBladeGo", unBladeGo);
    v("isBladeActive", isBladeActive);
    v("flameShock", flameShock);
    v("flameShockGradient", flameShockGradient);
    v("effectFlamePrs", effectFlamePrs);
    v("emiteRates", emiteRates);
    v("_isFlameShock", _isFlameShock);
    v("isFlameShock", isFlameShock);
    v("timeFlameShock", timeFlameShock);
    v("frequencyFlameShock", frequencyFlameShock);
    v("flameShockChange", flameShockChange);
    v("isGravity", isGravity);
    v("isGravityActive", isGravityActive);
    v("gravityVelocity", gravityVelocity);
    v("gravityEffects", gravityEffects);
    v("bubbleEffect", bubbleEffect);
    v("currentGravityEffect", currentGravityEffect);
    v("deadGravityUpDistance", deadGravityUpDistance);
    v("gravityVelocityUp", gravityVelocityUp);
    v("gravityVelocityDown", gravityVelocityDown);
    v("startHeight", startHeight);
    v("isGravityLive", isGravityLive);
    v("isExplosionActive", isExplosionActive);
    v("radius", radius);
    v("power", power);
    v("powerKof", powerKof);
    v("explosionDamage", explosionDamage);
    if (explosionDamage < 0) v.Reject("explosionDamage", "cannot be negative: a hit would give life");
    v("timerExplosion", timerExplosion);
    v("frequencyExplosionShock", frequencyExplosionShock);
    v("currentExplosionEffectGo", currentExplosionEffectGo);
    v("currentTimeExplosion", currentTimeExplosion);
    v("currentFrequencyExplosionShock", currentFrequencyExplosionShock);
    v("speedFrequencyExplosionShock", speedFrequencyExplosionShock);
    v("explosionParameter", explosionParameter);
    v("objectMobParameter", objectMobParameter);
    v("shieldAim", shieldAim);
    v("idPositionShield", idPositionShield);
    v("shieldGo", shieldGo);
    v("_isShield", _isShield);
    v("onSelectShield", onSelectShield);
    v("onSetTypePoseShield", onSetTypePoseShield);
    v("onMove", onMove);
    v("soundAs", soundAs);
    v("damageAc", damageAc);
    v("deadAc", deadAc);
    v("timerAc", timerAc);
    v("effectSoundAs", effectSoundAs);
    v("electricAc", electricAc);
    v("flameAc", flameAc);
    v("impactAs", impactAs);
    v("impactAc", impactAc);
    v("impactDeadAc", impactDeadAc);
    v("isBallon", isBallon);
    v("onRagdoll", onRagdoll);
    v("onDead", onDead);
    v("onElectricShock", onElectricShock);
    v("onFlameShock", onFlameShock);
}

// Some names differ from the methods behind them: isDrag leads to SetDrag, IsShield to
// SetIsShield, and Explosion to ExplosionOperation, which takes no arguments and sets off a
// whole-body blast. Renaming a method must leave these strings alone, or whatever looks an
// operation up by name no longer finds it.
void MobParameter::VisitOperations(OperationVisitor& v) {
    v("SetLive", this, &MobParameter::SetLive);
    v("SetRagdoll", this, &MobParameter::SetRagdoll);
    v("isDrag", this, &MobParameter::SetDrag);
    v("isElectricShockChange", this, &MobParameter::SetElectricShockChange);
    v("isFlameShockChange", this, &MobParameter::SetFlameShockChange);
    v("IsShield", this, &MobParameter::SetIsShield);
    v("ActiveBlade", this, &MobParameter::ActiveBlade);
    v("GetFlameEmisionRate", this, &MobParameter::GetFlameEmisionRate);
    v("ActiveGravity", this, &MobParameter::ActiveGravity);
    v("DeactiveGravity", this, &MobParameter::DeactiveGravity);
    v("Explosion", this, &MobParameter::ExplosionOperation);
    v("TakeOffShield", this, &MobParameter::TakeOffShield);
    v("ActiveCollision", this, &MobParameter::ActiveCollision);
    v("SoundDamage", this, &MobParameter::SoundDamage);
    v("SoundDead", this, &MobParameter::SoundDead);
    v("SoundImpact", this, &MobParameter::SoundImpact);
    v("SoundImpactDead", this, &MobParameter::SoundImpactDead);
}

}  // namespace lf
