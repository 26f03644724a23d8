/*
 * Runs the rocket whip from contact to volley. SetTarget makes a rocket and either fires it at
 * once or, on a hold, raises isAimTarget; OnStepEnd then calls SelectTarget on each step of the
 * drag, which fills targets. EndAttack hands a non-empty list to the MultiAtack routine, which
 * fires at the front entry, drops it, swings and makes the next rocket until the list is empty,
 * then calls EndAttack again for the cleanup. isAimTarget and isMultiAtackActive keep new strikes
 * and contacts out until then.
 */
#include "game/weapons/WhipRocket.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Player.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/TargetMarker.h"

namespace lf {

namespace {

constexpr float kFirstGap = 0.25f;   // from one rocket's launch to the lash's next swing
constexpr float kSecondGap = 0.5f;   // from that swing to the next rocket
constexpr float kAimAbove = 2;       // the swing goes this far above the next target

// Null when there is no level; callers pass that straight to SetParent.
Transform* OtherParent() {
    GameLogic* logic = GameLogic::ins.get();
    Level* level = logic ? logic->gameLevel.get() : nullptr;
    return level ? level->otherParentT.get() : nullptr;
}

Vec3 GripPoint(const AimMarker& zone) {
    return zone.whipCircleT ? zone.whipCircleT->position() : zone.transform().position();
}

Transform* BodyOf(const AimMarker& zone) { return zone.objectT ? zone.objectT.get() : &zone.transform(); }

const std::string* MobName(const AimMarker& zone) {
    return zone.mobParameter ? &zone.mobParameter->gameObject().name : nullptr;
}

// A rocket is never worth a rocket: one flying across the view is no mark.
bool isMarkable(const MobParameter& mob) { return mob.isLive() && mob.typeDO != TypeDO::Rocket; }

}  // namespace

void WhipRocket::Active() {
    Whip::Active();
    countRocket = 0;
}

void WhipRocket::StartAttack(const Vec3& targetPosition, bool isTargetHit) {
    if (IsAim() || isAimTarget || isMultiAtackActive) return;
    Whip::StartAttack(targetPosition, isTargetHit);
}

// Drops the struck zone and keeps only the point: the held zone will be the rocket's own, set by
// CreateRocket.
void WhipRocket::StartAttack(AimMarker&, const Vec3& hitPoint) { StartAttack(hitPoint, true); }

void WhipRocket::CreateRocket() {
    GameLogic* logic = GameLogic::ins.get();
    if (!logic || !logic->rocket) return;
    // The displayed rocket gives way to the live copy; EndAttack and MultiAtack show it again.
    if (rocketGo) rocketGo->SetActive(false);
    GameObject& copy = Instantiate(*logic->rocket, rocketParentT ? rocketParentT.get() : &transform());
    copy.name = "rocket_" + std::to_string(countRocket);
    ++countRocket;
    rocket = copy.GetComponent<Rocket>();
    if (!rocket || !rocket->aimMarker) return;
    rocket->Initialize();
    AimMarker& zone = *rocket->aimMarker;
    targetAimMarker = &zone;
    currentTargetPosition = GripPoint(zone);
    // The hold starts at the new rocket's grip point, with no offset left from an earlier target.
    offsetTargetPosition = Vec3(0);
    if (pointT) pointT->SetPosition(currentTargetPosition);
    if (rocket->mobParameter) {
        rocket->mobParameter->camTargetT = zone.whipCircleT ? zone.whipCircleT : Ref<Transform>(&zone.transform());
    }
}

void WhipRocket::SetTarget() {
    // During a volley MultiAtack makes the rockets itself, so a contact then must not make
    // another.
    if (isSetTarget || isAimTarget || isMultiAtackActive) return;
    // Set before the first EndAttack below, which would otherwise only note the release in
    // isEndAttack and return.
    isSetTarget = true;
    if (!IsAim()) return;
    CreateRocket();
    if (!rocket || !rocket->aimMarker) return EndAttack();
    AimMarker& zone = *rocket->aimMarker;
    BodyOf(zone)->SetParent(OtherParent());
    // isEndAttack here means the release came before contact: such a hold ends like a tap, with a
    // shot at no marked zone.
    if (typeAttack == TypeAttack::Attack || isEndAttack) {
        Launch(nullptr);
        rocket->UpdateDirection();
        EndAttack();
        return;
    }
    Haptics::Light();
    if (zone.whipCircleGo) zone.whipCircleGo->SetActive(true);
    if (MobParameter* mob = zone.mobParameter.get()) mob->SetRagdoll(true);
    if (zone.objectRb) zone.objectRb->SetFreezeRotation(true);
    // List, markers and count start afresh together: SelectTarget tests the count, EndAttack the
    // list.
    targets.clear();
    DeactiveMarkers();
    isAimTarget = true;
    currentCountTargets = 0;
    ShowAim(true);
    rocket->UpdateDirection();
}

void WhipRocket::Launch(AimMarker* aimAt) {
    if (!rocket) return;
    rocket->SetTarget(aimAt, nullptr);
    Sound::Play(whipAs.get(), kickAc);
}

void WhipRocket::OnStepEnd() {
    if (isAimTarget && !isMultiAtackActive && IsDrag()) SelectTarget();
}

uint32_t WhipRocket::LayerMaskBits() const {
    uint32_t bits = 0;
    for (const std::string& name : layerMask) {
        const int layer = Layers::NameToLayer(name);
        // Layer 8 adds 256 to the mask; a name that resolves to no layer is skipped.
        if (layer >= 0) bits |= 1u << layer;
    }
    return bits;
}

void WhipRocket::SelectTarget() {
    // Tested before the ray, so at the limit the aim widget stops following as well.
    if (currentCountTargets >= countTargets) return;
    const Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    if (!player || !player->playerCameraT) return;
    const Transform& cam = *player->playerCameraT;
    RaycastHit hit;
    if (!Physics::Raycast(cam.position(), cam.forward(), hit, kMarkDistance, LayerMaskBits())) return;
    if (player->playerCamera) newPosAim = player->playerCamera->WorldToScreenPoint(hit.point);
    // The widget follows whatever the ray hits, markable or not.
    if (UiManager::ins && UiManager::ins->aimRt) UiManager::ins->aimRt->SetAnchoredPosition(TargetMarker::CanvasPoint(newPosAim));
    Collider* collider = hit.collider();
    selectTarget = collider ? collider->gameObject().GetComponent<AimMarker>() : nullptr;
    MobParameter* mob = selectTarget ? selectTarget->mobParameter.get() : nullptr;
    if (!mob || !isMarkable(*mob) || mob->aimMarkers.empty() || !mob->aimMarkers[0]) return;
    // Whichever limb the ray met, the mob's first zone is listed, so one mob takes one mark.
    AimMarker& main = *mob->aimMarkers[0];
    if (isDublicate(main)) return;
    targets.push_back(&main);
    // With no free marker the mob is still listed and counted; it just has no sign on the screen.
    if (TargetMarker* marker = GetTargetMarker()) marker->Active(main);
    if (UiManager::ins) Sound::Play(UiManager::ins->menuAs.get(), UiManager::ins->progressAc);
    Haptics::Light();
    selectTarget = nullptr;
    ++currentCountTargets;
}

// Mobs are told apart by object name alone, not by zone. Null entries in the list match nothing.
bool WhipRocket::isDublicate(const AimMarker& zone) const {
    const std::string* name = MobName(zone);
    if (!name) return false;
    return std::any_of(targets.begin(), targets.end(), [name](const Ref<AimMarker>& listed) {
        const std::string* listedName = listed ? MobName(*listed) : nullptr;
        return listedName && *listedName == *name;
    });
}

TargetMarker* WhipRocket::GetTargetMarker() const {
    if (!UiManager::ins) return nullptr;
    for (const Ref<TargetMarker>& marker : UiManager::ins->targetMarkers) {
        if (marker && !marker->isActive) return marker.get();
    }
    return nullptr;
}

void WhipRocket::DeactiveMarkers() {
    if (!UiManager::ins) return;
    for (const Ref<TargetMarker>& marker : UiManager::ins->targetMarkers) {
        if (marker) marker->Deactive();
    }
}

void WhipRocket::ShowAim(bool isShown) {
    if (UiManager::ins && UiManager::ins->aimGo) UiManager::ins->aimGo->SetActive(isShown);
}

// A hold with marks passes through here twice: the release starts the volley and returns, then the
// volley's end calls again with isAimTarget down and reaches the cleanup. Calls made while the
// volley runs are ignored. A tap, or a hold that marked nothing, cleans up on the first pass after
// contact.
void WhipRocket::EndAttack() {
    if (isMultiAtackActive) return;
    isEndAttack = true;
    if (!isSetTarget) return;
    if (isAimTarget && !targets.empty()) {
        ShowAim(false);
        StartMultiAtack();
        return;
    }
    if (rocket) rocket->UpdateLayer();
    isAimTarget = false;
    isMultiAtackActive = false;
    ShowAim(false);
    // After a volley targetAimMarker is already null, cleared by LetRocketGo at the last shot.
    ReleaseTarget();
    targetAimMarker = nullptr;
    isEndAttack = false;
    isLock = false;
    SetAnimBool("isAtack1", false);
    if (rocketGo) rocketGo->SetActive(true);
}

void WhipRocket::StartMultiAtack() {
    DeactiveMarkers();
    if (isMultiAtackActive) return;
    Log::Info("rocket volley: {} marked", targets.size());
    StartRoutine(MultiAtack());
}

// The held rocket leaves the lash: it flies by itself from now on.
void WhipRocket::LetRocketGo() {
    AimMarker* zone = targetAimMarker.get();
    if (MobParameter* mob = zone ? zone->mobParameter.get() : nullptr) {
        // Undoes the grip that SetTarget set up, and turns camTargetT from the ring, where
        // CreateRocket put it, to the body.
        if (zone->objectRb) zone->objectRb->SetFreezeRotation(false);
        mob->SetRagdoll(false);
        if (zone->whipCircleGo) zone->whipCircleGo->SetActive(false);
        mob->camTargetT = mob->bodyT;
    }
    targetAimMarker = nullptr;
}

// Keeps the gaps in step with the animator: at speed 2 a gap of 0.5 s becomes 0.25 s. The floor of
// 0.01 avoids a division by zero when the animator is stopped.
float WhipRocket::WaitFor(float seconds) const {
    const float speed = whipAnim ? whipAnim->speed : 1.0f;
    return seconds / std::max(speed, 0.01f);
}

// With two marks at speed 1: fire at the first, wait 0.25 s, swing above the second, wait 0.5 s,
// make a rocket, fire it, wait 0.25 s and end.
Routine WhipRocket::MultiAtack() {
    isMultiAtackActive = true;
    while (isMultiAtackActive && isAimTarget && !targets.empty()) {
        Launch(targets.front().get());
        LetRocketGo();
        targets.erase(targets.begin());
        // Lowered here so that raising it after the gap can start a new swing.
        SetAnimBool("isAtack1", false);
        if (rocketGo) rocketGo->SetActive(true);
        co_await WaitSeconds{WaitFor(kFirstGap)};
        // After the last shot this leads to the loop test, which ends the volley without another
        // swing or rocket.
        if (targets.empty()) continue;
        const AimMarker* next = targets.front().get();
        // If the mark is gone the swing keeps its old point, and the next rocket is still made and
        // launched.
        if (next) {
            const Vec3 above = BodyOf(*next)->position() + Vec3(0, kAimAbove, 0);
            offsethitPoint = above;
            SetNextTargetPosition(above);
            if (pointT) pointT->SetPosition(above);
        }
        SetAnimBool("isAtack1", true);
        velocity = Vec3(0);
        SetAnimFloat("DirectionX", 0);
        SetAnimFloat("DirectionY", 0);
        co_await WaitSeconds{WaitFor(kSecondGap)};
        CreateRocket();
        // No ragdoll, ring or frozen rotation as in SetTarget: the next pass fires this rocket
        // without a hold.
        if (rocket && rocket->aimMarker) {
            BodyOf(*rocket->aimMarker)->SetParent(OtherParent());
            rocket->UpdateDirection();
        }
    }
    // Both flags must be down before EndAttack, which would otherwise return at its first line and
    // skip the cleanup.
    isAimTarget = false;
    isMultiAtackActive = false;
    EndAttack();
}

void WhipRocket::OnDisable() {
    // A whip that neither marks nor fires leaves UiManager's shared widgets alone.
    if (!isAimTarget && !isMultiAtackActive) return;
    ShowAim(false);
    DeactiveMarkers();
}

void WhipRocket::VisitEffectFields(FieldVisitor& v) {
    v("rocketGo", rocketGo);
    v("rocketParentT", rocketParentT);
    v("rocket", rocket);
    v("targets", targets);
    v("isAimTarget", isAimTarget);
    v("speedMultiAtack", speedMultiAtack);
}

void WhipRocket::VisitStateFields(FieldVisitor& v) {
    v("countRocket", countRocket);
    v("selectTarget", selectTarget);
    v("layerMask", layerMask);
    for (const std::string& name : layerMask) {
        // Reported here because LayerMaskBits skips an unknown name silently, and the ray would
        // just miss that layer.
        if (Layers::NameToLayer(name) < 0) v.Reject("layerMask", "no layer named '" + name + "'");
    }
    v("countTargets", countTargets);
    v("currentCountTargets", currentCountTargets);
    v("newPosAim", newPosAim);
    v("isMultiAtackActive", isMultiAtackActive);
}

void WhipRocket::VisitOperations(OperationVisitor& v) {
    Whip::VisitOperations(v);
    v("SelectTarget", this, &WhipRocket::SelectTarget);
    v("StartMultiAtack", this, &WhipRocket::StartMultiAtack);
}

}  // namespace lf
