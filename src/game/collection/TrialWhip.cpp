#include "game/collection/TrialWhip.h"

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "game/collection/WeaponGroup.h"
#include "game/collection/WeaponItem.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/persistence/Parameter.h"
#include "game/player/Player.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideoAds.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {

constexpr const char* kPlacement = "unlock_skin_1";
constexpr int kRewardKind = 6;
constexpr float kActionDelay = 1.0f;  // from the answer to the end of the level
constexpr int kLevelsBetweenOffers = 3;

WeaponManager* Collection() { return GameLogic::ins ? GameLogic::ins->weaponManager.get() : nullptr; }

Player* ThePlayer() { return GameLogic::ins ? GameLogic::ins->player.get() : nullptr; }

void PlayClick() {
    if (UiManager* ui = UiManager::ins.get()) Sound::Play(ui->menuAs.get(), ui->clickAc);
}

// The first item of each group that carries the weapon: its record reaches its maximum.
void MakeOwned(WeaponManager& manager, const std::string& name) {
    for (const auto& group : manager.weaponGroups) {
        if (!group) continue;
        for (const auto& item : group->weaponItems) {
            Parameter* record = item && item->weapon ? item->weapon->parameter.get() : nullptr;
            if (!record || item->weapon->Name() != name) continue;
            record->progress = record->maxProgress;
            break;
        }
    }
}

// The lash of a whip on show lies coiled, as a whip hangs on a wall, rather
// than in the pose it has in the hand: each joint of the chain turns a little
// more, and leans a little aside, so the loops lie next to each other.
constexpr float kCoilDegrees = 38.0f;
constexpr float kCoilLean = 4.0f;

void Coil(GameObject& shown) {
    for (Animator* a : shown.GetComponentsInChildren<Animator>(true)) a->SetEnabled(false);
    Transform* joint = shown.transform().Find("Root/B0");
    for (int i = 1; joint; ++i) {
        joint = joint->Find("B" + std::to_string(i));
        if (joint) joint->SetLocalEulerAngles(Vec3(kCoilLean, kCoilDegrees, 0));
    }
}

RewardedVideoAds* Rewarded() { return AdsManager::ins ? AdsManager::ins->rewardedVideo.get() : nullptr; }

}  // namespace

void TrialWhip::GetLockWeapon() {
    lockWeapon.clear();
    if (WeaponManager* manager = Collection()) lockWeapon = manager->GetLockWeaponList();
}

void TrialWhip::Initialize() {
    // Whatever the last level left behind goes first: a lent weapon back to
    // its owner, a pickup nobody reached off the path.
    GiveBack();
    isTaken_ = false;
    if (trialWeapon1Go || (trialWeaponGo && trialWeaponGo->activeSelf())) Active(false);
    GetLockWeapon();
    // A bonus level is played with its own whip: nothing is lent there, so
    // nothing may be offered for keeps at its end either.
    const bool isBonus = GameLogic::ins && GameLogic::ins->isExclusiveLevel();
    isActive = count >= kLevelsBetweenOffers && !lockWeapon.empty() && AdsManager::IsRewardedVideoAvailable() && !isBonus;
    if (!isActive) trialWeapon = nullptr;
}

void TrialWhip::Active(bool isShown) {
    if (!isShown) {
        if (trialWeaponGo) trialWeaponGo->SetActive(false);
        if (trialWeapon1Go) trialWeapon1Go->scene().Destroy(*trialWeapon1Go);
        trialWeapon1Go = nullptr;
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
    // On show only: the copy must not strike, nor answer the player's touches.
    for (Weapon* w : shown.GetComponentsInChildren<Weapon>(true)) w->SetEnabled(false);
    Coil(shown);
    trialWeapon1Go = &shown;
    PlacePickup();
    ShowIcon(trialWeaponIconIm.get(), pickupPicture_);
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

Asset<Sprite> TrialWhip::WeaponIcon() const {
    if (!trialWeapon) return {};
    if (trialWeapon->parameter && trialWeapon->parameter->icon) return trialWeapon->parameter->icon;
    if (iconFolder.empty()) return {};
    const std::string path = iconFolder + "/" + trialWeaponName + ".png";
    if (!std::filesystem::exists(Assets::FileOf(path))) return {};
    return Assets::Load<Sprite>(path);
}

void TrialWhip::ShowIcon(Image* image, Asset<Sprite>& ownPicture) const {
    if (!image) return;
    // A weapon without a drawn icon shows the image's own picture, not the last weapon's.
    if (!ownPicture) ownPicture = image->sprite;
    const Asset<Sprite> icon = WeaponIcon();
    image->sprite = icon ? icon : ownPicture;
}

void TrialWhip::Lend(Player& player) {
    if (!trialWeapon) {
        Active(false);
        return;
    }
    const WeaponManager* manager = Collection();
    const Weapon* chosen = manager ? manager->CarriedWeapon() : nullptr;
    // The collection's choice, not what is in hand: a weapon the player only
    // holds for this run (a bonus level's, a second lend) is not theirs to get back.
    prevWeaponName = chosen ? chosen->Name() : player.WeaponName();
    player.SetWeapon(*trialWeapon);
    isLent = true;
    isTaken_ = true;
    Active(false);
    Log::Info("trial weapon lent: {} (the player's own: {})", trialWeaponName, prevWeaponName);
}

void TrialWhip::GiveBack() {
    if (!isLent) return;
    isLent = false;
    Player* player = ThePlayer();
    const WeaponManager* manager = Collection();
    Weapon* own = manager ? manager->GetWeapon(prevWeaponName) : nullptr;
    if (player && own) player->SetWeapon(*own);
    Log::Info("trial weapon {} given back; the player holds {} again", trialWeaponName, prevWeaponName);
}

void TrialWhip::LendAgain() {
    Player* player = ThePlayer();
    if (!isActive || !isTaken_ || isLent || !trialWeapon || !player) return;
    player->SetWeapon(*trialWeapon);
    isLent = true;
    Log::Info("trial weapon lent again after the revive: {}", trialWeaponName);
}

void TrialWhip::ActiveTrialWeaponPanel(bool isShown) {
    // Without a keep-or-return panel nobody can answer: the weapon goes back
    // and the level ends, instead of waiting for ever.
    if (isShown && !trialWeaponUIGo) {
        Log::Warn("TrialWhip: no keep-or-return panel in the scene; the trial weapon goes back");
        UnlockTrialWeapon(false);
        return;
    }
    Haptics::Medium();
    if (isShown) ShowIcon(panelIconIm.get(), panelPicture_);
    if (trialWeaponUIGo) trialWeaponUIGo->SetActive(isShown);
    if (buttonGo) buttonGo->SetActive(true);
}

void TrialWhip::ClickTakeButton(bool isRv) {
    if (!isRv) {
        Log::Info("trial weapon: given back");
        PlayClick();
        Haptics::Light();
        ActiveButton(false);
        UnlockTrialWeapon(false);
        return;
    }
    PlayClick();
    Haptics::Light();
    RewardedVideoAds* video = Rewarded();
    if (video) video->ClickShowAds(kPlacement);
    if (!video || !AdsManager::IsRewardedVideoAvailable()) {
        if (UiManager* ui = UiManager::ins.get()) ui->ActiveNoInternetAlarm();
        return;
    }
    Log::Info("trial weapon: a video to keep it");
    ActiveButton(false);
    video->ShowAds(kPlacement, kRewardKind);
}

void TrialWhip::UnlockTrialWeapon(bool value) {
    // Answered once: a late second answer (a reward after the panel closed)
    // must not take the weapon or end the level again.
    if (!isActive) return;
    WeaponManager* manager = Collection();
    if (value && manager) MakeOwned(*manager, trialWeaponName);
    const std::string& selected = value ? trialWeaponName : prevWeaponName;
    isLent = false;
    isTaken_ = false;
    if (manager && !selected.empty()) manager->SelectWeapon(selected);
    Log::Info("trial weapon {}: the player carries {}", value ? "kept" : "given back", selected);
    isActive = false;
    count = 0;
    trialWeapon = nullptr;
    ActiveTrialWeaponPanel(false);
    Invoke<&TrialWhip::Action>(kActionDelay);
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
    v("trialWeaponIconIm", trialWeaponIconIm);
    v("buttonGo", buttonGo);
    v("panelIconIm", panelIconIm);
    v("isLent", isLent);
    v("iconFolder", iconFolder);
}

void TrialWhip::VisitOperations(OperationVisitor& v) {
    v("ClickTakeButton", this, &TrialWhip::ClickTakeButton);
    v("UnlockTrialWeapon", this, &TrialWhip::UnlockTrialWeapon);
    v("ActiveButton", this, &TrialWhip::ActiveButton);
    v("ActiveTrialWeaponPanel", this, &TrialWhip::ActiveTrialWeaponPanel);
    v("Action", this, &TrialWhip::Action);
}

}  // namespace lf
