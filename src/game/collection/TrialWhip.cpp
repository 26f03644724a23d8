#include "game/collection/TrialWhip.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/services/AdsManager.h"
#include "game/weapons/Weapon.h"

namespace lf {

void TrialWhip::GetLockWeapon() {
    lockWeapon.clear();
    GameLogic* logic = GameLogic::ins.get();
    if (logic && logic->weaponManager) lockWeapon = logic->weaponManager->GetLockWeaponList();
}

void TrialWhip::Initialize() {
    GetLockWeapon();
    isActive = count >= 3 && !lockWeapon.empty() && AdsManager::IsRewardedVideoAvailable();
}

void TrialWhip::Active(bool isShown) {
    if (!isShown) {
        if (trialWeaponGo) trialWeaponGo->SetActive(false);
        if (trialWeapon1Go) trialWeapon1Go->scene().Destroy(*trialWeapon1Go);
        Log::Info("trial weapon removed from the path");
        return;
    }
    std::erase_if(lockWeapon, [](const Ref<Weapon>& w) { return !w; });
    if (lockWeapon.empty()) return;
    Weapon& weapon = *lockWeapon[static_cast<size_t>(Random::Range(0, static_cast<int>(lockWeapon.size())))];
    trialWeapon = &weapon;
    trialWeaponName = weapon.Name();
    GameObject& source = weapon.weaponGo ? *weapon.weaponGo : weapon.gameObject();
    GameObject& shown = Instantiate(source, trialWeaponParent.get());
    shown.transform().SetLocalPosition(Vec3(0));
    shown.SetActive(true);
    trialWeapon1Go = &shown;
    PlacePickup();
    if (trialWeaponGo) trialWeaponGo->SetActive(true);
    Log::Info("trial weapon on the path: {}", trialWeaponName);
}

void TrialWhip::PlacePickup() {
    GameLogic* logic = GameLogic::ins.get();
    Level* level = logic ? logic->gameLevel.get() : nullptr;
    if (!trialWeaponT || !level || level->sections.size() < 2 || !level->sections[1]) return;
    const auto& points = level->sections[1]->stagePoints;
    if (points.empty() || !points[0].pointT) return;
    const Transform& at = *points[0].pointT;
    trialWeaponT->SetPositionAndRotation(at.position(), math::LookRotation(at.forward()));
}

void TrialWhip::ActiveTrialWeaponPanel(bool isShown) {
    // Without a keep-or-return panel nobody can answer: the offer counts as
    // answered and the level ends, instead of waiting for ever.
    if (isShown && !trialWeaponUIGo) {
        isActive = false;
        Action();
        return;
    }
    Haptics::Medium();
    if (trialWeaponUIGo) trialWeaponUIGo->SetActive(isShown);
    if (buttonGo) buttonGo->SetActive(true);
}

void TrialWhip::ActiveButton(bool isShown) {
    if (buttonGo) buttonGo->SetActive(isShown);
}

void TrialWhip::Action() {
    Log::Info("trial weapon answered: the level ends");
    if (GameLogic::ins) GameLogic::ins->EndGame();
}

void TrialWhip::VisitFields(FieldVisitor& v) {
    v("trialWeaponGo", trialWeaponGo);
    v("trialWeaponT", trialWeaponT);
    v("trialWeaponParent", trialWeaponParent);
    v("trialWeapon", trialWeapon);
    v("prevWeaponName", prevWeaponName);
    v("trialWeaponName", trialWeaponName);
    v("trialWeapon1Go", trialWeapon1Go);
    v("count", count);
    v("isActive", isActive);
    v("currentgroup", currentgroup);
    v("lockWeapon", lockWeapon);
    v("trialWeaponUIGo", trialWeaponUIGo);
    v("buttonGo", buttonGo);
}

void TrialWhip::VisitOperations(OperationVisitor& v) {
    v("ActiveButton", this, &TrialWhip::ActiveButton);
    v("Action", this, &TrialWhip::Action);
}

}  // namespace lf
