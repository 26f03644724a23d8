/*
 * Draws the map of ten levels plus a bonus icon and plays the way from one level to the next.
 * SetMap comes first, as it works out currentLevelId, on which icons, paths and animations rest.
 * Done then starts DoneAnim, which marks the won level, grows the path and ends with the next
 * button or the bonus offer. Skipping the offer runs BonusPathAnim; taking it sets
 * isExclusiveLevel, which sends the next DoneAnim down its bonus branch. Closing ends in a delayed
 * ClosePanemAction, where typeActive picks what follows.
 */
#include "game/levels/Map.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/ProgressBar.h"
#include "game/levels/ProgressEvent.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/World.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideoAds.h"

namespace lf {

namespace {

constexpr float kFirstDotDelay = 0.5f;    // after the opening settles, before the done mark
constexpr float kCloseAfterNext = 0.25f;  // the panel's hide, then the transition
constexpr float kCloseAfterBonus = 0.5f;
constexpr int kBonusAfterLevelId = 4;  // the fifth level of a group offers the bonus level
constexpr const char* kBonusPlacement = "bonusLevel";
// Handed to ShowAds and compared with typeRVAds, which is how a tap learns that the bonus video is
// still pending.
constexpr int kBonusRewardKind = 8;

ProgressionManager* Progression() { return GameLogic::ins ? GameLogic::ins->progressionManager.get() : nullptr; }

ProgressBar* Bar() {
    ProgressionManager* progression = Progression();
    return progression ? progression->progressBar.get() : nullptr;
}

int CurrentLevel() { return ProgressionManager::CurrentLevel(); }

void Show(const Ref<GameObject>& go, bool isShown) {
    if (go) go->SetActive(isShown);
}

// Null for an index outside the list, so a scene with fewer parts loses only those parts.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

// The world icon for a group of ten: the worlds repeat in a cycle.
Asset<Sprite> WorldIcon(int group) {
    ProgressionManager* progression = Progression();
    if (!progression || progression->worlds.empty()) return {};
    const int count = static_cast<int>(progression->worlds.size());
    // The double remainder keeps the index in range even for a negative group: with 3 worlds,
    // group 4 gives 1 and group -1 gives 2.
    const World* world = progression->worlds[static_cast<size_t>(((group % count) + count) % count)].get();
    return world ? world->icon : Asset<Sprite>{};
}

}  // namespace

bool Map::IsActive() const { return mapAnim && mapAnim->GetBool("isActive"); }

void Map::SetIsActive(bool isActive) {
    if (mapAnim) mapAnim->SetBool("isActive", isActive);
}

// The result is always true; what counts is findEvent, which Done refreshes by calling this.
bool Map::IsShow() {
    ProgressionManager* progression = Progression();
    findEvent = progression ? progression->FindProgressEvent(CurrentLevel()) : nullptr;
    return true;
}

void Map::Active(int type, bool isActive) {
    // A second opening after a won level, while the map is up or closing
    // toward the next level, would run its done animation once more: after
    // the bonus offer was taken, that clears the bonus flag in the middle of
    // the bonus level.
    if (isActive && type == 0 && (IsActive() || IsInvoking<&Map::ClosePanemAction>())) return;
    // Stays set after closing, because ClosePanemAction reads it once the delay has passed.
    typeActive = type;
    SetIsActive(isActive);
    PlayActive();
    if (isActive) {
        Show(bgPanelGo, type == 1);
        return;
    }
    Show(bgPanelGo, false);
    Show(buttonCloseGo, false);
}

// Sets progressEvent and isProgress for one level, replacing those of the level read before. A
// "Money" event counts as no progress.
void Map::ReadEvent(int level) {
    ProgressionManager* progression = Progression();
    progressEvent = progression ? progression->FindProgressEvent(level) : nullptr;
    isProgress = progressEvent && progressEvent->name != "Money";
}

// Returns a reference to the event's sprite or to the one passed in, so callers pass a member, not
// a temporary. It also leaves isProgress set for this level.
const Asset<Sprite>& Map::BigIcon(int level, const Asset<Sprite>& otherwise) {
    ReadEvent(level);
    return isProgress ? progressEvent->iconBig : otherwise;
}

// Level 23 gives levelRound 20 and currentLevelId 2: the icons read 21 to 30, and the world icons
// are those of groups 2 and 3. Level 10 still belongs to the first ten, with currentLevelId 9. A
// level below 1 is drawn as 1.
void Map::SetMap() {
    const int level = std::max(CurrentLevel(), 1);
    levelRound = ((level - 1) / kLevelIcons) * kLevelIcons;
    currentLevelId = (level - 1) % kLevelIcons;
    if (currentWorldIconIm) currentWorldIconIm->SetSprite(WorldIcon(levelRound / kLevelIcons));
    if (nextWorldIconIm) nextWorldIconIm->SetSprite(WorldIcon(levelRound / kLevelIcons + 1));
    for (int i = 0; i < kLevelIcons; ++i) SetIcon(i, Saturating::Add(levelRound, i + 1));
    if (Step* bonus = BonusPath()) bonus->Active(false, currentLevelId > kBonusAfterLevelId);
    // The path past the tenth icon, index 10 of 12, is not reached by the icon loop and is reset
    // here.
    if (steps.size() == static_cast<size_t>(kLevelIcons) + 2) steps[kLevelIcons].Active(false, false);
    Show(buttonNextGo, false);
}

void Map::SetIcon(int i, int level) {
    const bool isBonus = isExclusiveLevel;
    // While the bonus level is on, the current level counts as passed and no icon is current. With
    // currentLevelId 4, icons 0 to 4 then show as passed; otherwise 0 to 3 do and 4 is current.
    const bool isPassed = i < currentLevelId || (i == currentLevelId && isBonus);
    const bool isCurrent = i == currentLevelId && !isBonus;
    const Asset<Sprite>& plain = isPassed ? prevS : isCurrent ? currentS : nextS;
    // Comes before the done mark, which uses the isProgress that BigIcon sets for this level.
    if (Image* icon = Icon(i)) icon->SetSprite(BigIcon(level, plain));
    if (Animator* anim = IconAnim(i)) anim->SetBool("isActive", isCurrent);
    if (GameObject* done = DoneMark(i)) done->SetActive(i < currentLevelId && isProgress);
    if (Text* number = At(iconsTextUi, i)) number->SetText(std::to_string(level));
    // During the bonus level path 5 counts too, since DoneAnim grew it before the offer came up.
    const int limit = currentLevelId == kBonusAfterLevelId && isBonus ? kBonusAfterLevelId + 1 : currentLevelId;
    if (Step* path = Path(i)) path->Active(false, i <= limit);
}

void Map::Done() {
    GameObject* done = DoneMark(currentLevelId);
    // SetMap leaves the current level's mark hidden, so a visible one means its animation has
    // already run; only the button is brought back.
    if (done && done->activeSelf()) {
        if (typeActive == 1) Show(buttonCloseGo, true);
        if (typeActive == 0) ActiveButtonNext();
        return;
    }
    IsShow();
    if (typeActive == 0) StartRoutine(DoneAnim());
    if (typeActive == 1) Show(buttonCloseGo, true);
}

// The level number has not moved on yet: it is still the level just won, and LightNextIcon adds
// one to it.
Routine Map::DoneAnim() {
    co_await WaitSeconds{kFirstDotDelay};
    if (isExclusiveLevel) {
        // The bonus level has just been won: its icon is done and the way goes on from it.
        isExclusiveLevel = false;
        ClickFeedback();
        if (Animator* bonus = IconAnim(IconCount() - 1)) bonus->SetTrigger("Done");
        StartRoutine(BonusPathAnim());
        co_return;
    }
    const int level = CurrentLevel();
    ReadEvent(level);
    ClickFeedback();
    if (Animator* anim = IconAnim(currentLevelId)) {
        anim->SetBool("isActive", false);
        anim->SetTrigger("Done");
    }
    if (isProgress) {
        if (GameObject* done = DoneMark(currentLevelId)) done->SetActive(true);
    } else if (Image* icon = Icon(currentLevelId)) {
        icon->SetSprite(prevS);
    }
    co_await WaitSeconds{timeDoneAnim};
    Step* path = Path(currentLevelId + 1);
    // A path to another icon leaves out its last two dots, while the one past the tenth is filled
    // to its end. With 6 dots that makes 4 or 6.
    const int dots = path ? (currentLevelId + 1 < kLevelIcons ? path->Count() - 2 : path->Count()) : 0;
    co_await GrowPath(path, dots);
    if (currentLevelId == kBonusAfterLevelId) {
        Haptics::Light();
        if (Animator* bonus = IconAnim(IconCount() - 1)) bonus->SetTrigger("Done");
        PlayActive();
        SetOffer(true);
        // The next button is held back here: skipping the offer brings it through BonusPathAnim,
        // and taking the offer closes the map instead.
        co_return;
    }
    // The last icon is the bonus one and must not light up as a level. With 11 icons,
    // currentLevelId 9 gives 10 < 10, so nothing lights after the tenth level.
    if (currentLevelId + 1 < IconCount() - 1) LightNextIcon(level);
    co_await WaitSeconds{timeActiveButtonNext};
    ActiveButtonNext();
}

// The way on from the fifth level, both after a skipped offer and after a won bonus level.
Routine Map::BonusPathAnim() {
    co_await WaitSeconds{kFirstDotDelay};
    Step* path = BonusPath();
    co_await GrowPath(path, path ? path->Count() - 2 : 0);
    if (currentLevelId + 1 < IconCount()) LightNextIcon(CurrentLevel());
    co_await WaitSeconds{timeActiveButtonNext};
    ActiveButtonNext();
}

// Selects one dot per stepTime and waits once more after the last. A count of zero or less selects
// none, and no path means no wait. The pointer leads into steps, so that list must not be resized
// while this runs.
Routine Map::GrowPath(Step* path, int dots) {
    if (!path) co_return;
    for (int i = 0; i < dots; ++i) {
        co_await WaitSeconds{stepTime};
        Sound::Play(mapAs.get(), stepAc);
        Haptics::Light();
        path->Select(i);
    }
    co_await WaitSeconds{stepTime};
}

// The icon after the level just won lights up as the one to play.
void Map::LightNextIcon(int level) {
    const int next = currentLevelId + 1;
    const Asset<Sprite>& sprite = BigIcon(Saturating::Add(level, 1), currentS);
    if (Image* icon = Icon(next)) icon->SetSprite(sprite);
    if (Animator* anim = IconAnim(next)) anim->SetBool("isActive", true);
    ClickFeedback();
}

void Map::ClickPlayExclusiveLevel(bool isRv) {
    // Only the offer's own buttons answer it, and only while it is up: a second tap
    // on skip would grow the bonus path twice.
    if (!exclusivePanelAnim || !exclusivePanelAnim->GetBool("isActive")) return;
    // Nor while its video is out: its reward, half a second after the close,
    // answers the offer; a second video or a skip meanwhile would answer it twice.
    RewardedVideoAds* video = AdsManager::ins ? AdsManager::ins->rewardedVideo.get() : nullptr;
    if (video && video->typeRVAds == kBonusRewardKind) return;
    ClickFeedback();
    if (isRv) {
        if (video) video->ClickShowAds(kBonusPlacement);
        if (AdsManager::IsRewardedVideoAvailable() && video) {
            video->ShowAds(kBonusPlacement, kBonusRewardKind);
            return;
        }
        // The offer stays up when no video is ready, so the player can try again or skip.
        if (UiManager::ins) UiManager::ins->ActiveNoInternetAlarm();
        return;
    }
    isExclusiveLevel = false;
    PlayActive();
    // Clears the bool tested at the top before the animation starts, which is what turns a second
    // tap away.
    SetOffer(false);
    StartRoutine(BonusPathAnim());
}

void Map::PlayExclusiveLevel() {
    // Stays set through the bonus level until the next DoneAnim finds and clears it.
    isExclusiveLevel = true;
    PlayActive();
    SetOffer(false);
    Active(typeActive, false);
    Invoke<&Map::ClosePanemAction>(kCloseAfterBonus);
}

void Map::ClickButtonNext() {
    ClickFeedback();
    // Hidden before the delay starts, so that it cannot be pressed again while the panel closes.
    Show(buttonNextGo, false);
    Active(typeActive, false);
    Invoke<&Map::ClosePanemAction>(kCloseAfterNext);
}

// A map opened by its button gives the progress bar back if it was showing; one opened after a win
// goes on to the transition.
void Map::ClosePanemAction() {
    if (typeActive == 1) {
        if (prevStateProgressBarActive && Bar()) Bar()->SetIsActive(true);
        return;
    }
    if (typeActive == 0 && UiManager::ins) UiManager::ins->Transition1Play();
}

void Map::ClickButtonActivePAnel() {
    ClickFeedback();
    ProgressBar* bar = Bar();
    // Read before the bar is hidden, or it would always be remembered as off.
    prevStateProgressBarActive = bar && bar->IsActive();
    if (bar) bar->SetIsActive(false);
    Active(1, true);
}

void Map::ActiveButtonNext() { Show(buttonNextGo, true); }

// The haptic does not depend on the UI manager; only the sound needs it.
void Map::ClickFeedback() const {
    if (UiManager* ui = UiManager::ins.get()) Sound::Play(ui->menuAs.get(), ui->clickAc);
    Haptics::Light();
}

void Map::PlayActive() const { Sound::Play(mapAs.get(), activeAc); }

void Map::SetOffer(bool isShown) {
    if (exclusivePanelAnim) exclusivePanelAnim->SetBool("isActive", isShown);
}

Image* Map::Icon(int i) const { return At(iconsIm, i); }

Animator* Map::IconAnim(int i) const { return At(iconsAnim, i); }

// The bonus icon, index 10, has no done mark even if the list is longer.
GameObject* Map::DoneMark(int i) const { return i < kLevelIcons ? At(doneGo, i) : nullptr; }

// With 12 paths, 0 to 10 are given out and 11 is left to BonusPath.
Step* Map::Path(int i) {
    // The bonus path is the last one and never a level's.
    if (i < 0 || i + 1 >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(i)];
}

Step* Map::BonusPath() { return steps.empty() ? nullptr : &steps.back(); }

void Map::VisitFields(FieldVisitor& v) {
    v("mapGo", mapGo);
    v("mapAnim", mapAnim);
    v("currentWorldIconIm", currentWorldIconIm);
    v("nextWorldIconIm", nextWorldIconIm);
    v("prevS", prevS);
    v("currentS", currentS);
    v("nextS", nextS);
    v("iconsIm", iconsIm);
    if (!iconsIm.empty() && iconsIm.size() != kLevelIcons + 1) {
        v.Reject("iconsIm", "needs the ten level icons and then the bonus icon");
    }
    v("iconGo", iconGo);
    v("doneGo", doneGo);
    v("iconsAnim", iconsAnim);
    // Compares with iconsIm, which therefore has to be visited first. The lists checked here may
    // be empty; once filled, their size must fit, because the code finds the bonus icon and bonus
    // path by their last place.
    if (!iconsAnim.empty() && iconsAnim.size() != iconsIm.size()) v.Reject("iconsAnim", "needs one animator per icon");
    v("steps", steps);
    if (!steps.empty() && steps.size() != kLevelIcons + 2) {
        v.Reject("steps", "needs ten paths to the icons, the path past the tenth and the bonus path");
    }
    v("activeStepCol", activeStepCol);
    v("unactiveStepCol", unactiveStepCol);
    v("mapAs", mapAs);
    v("activeAc", activeAc);
    v("stepAc", stepAc);
    v("buttonNextGo", buttonNextGo);
    v("buttonCloseGo", buttonCloseGo);
    v("bgPanelGo", bgPanelGo);
    v("exclusivePanelGo", exclusivePanelGo);
    v("exclusivePanelAnim", exclusivePanelAnim);
    v("typeActive", typeActive);
    v("levelRound", levelRound);
    v("currentLevelId", currentLevelId);
    v("isProgress", isProgress);
    v("stepTime", stepTime);
    if (stepTime < 0) v.Reject("stepTime", "cannot be negative");
    v("timeDoneAnim", timeDoneAnim);
    if (timeDoneAnim < 0) v.Reject("timeDoneAnim", "cannot be negative");
    v("currentDoneTime", currentDoneTime);
    v("doneCurve", doneCurve);
    v("isExclusiveLevel", isExclusiveLevel);
    v("timeActiveButtonNext", timeActiveButtonNext);
    if (timeActiveButtonNext < 0) v.Reject("timeActiveButtonNext", "cannot be negative");
    v("prevStateProgressBarActive", prevStateProgressBarActive);
    v("iconsTextUi", iconsTextUi);
}

void Map::VisitOperations(OperationVisitor& v) {
    using Self = Map;
    // The name IsActive leads to the setter, not to the getter of that name.
    v("IsActive", this, &Self::SetIsActive);
    v("SetMap", this, &Self::SetMap);
    v("Done", this, &Self::Done);
    v("ClickPlayExclusiveLevel", this, &Self::ClickPlayExclusiveLevel);
    v("PlayExclusiveLevel", this, &Self::PlayExclusiveLevel);
    v("ClickButtonNext", this, &Self::ClickButtonNext);
    v("ClosePanemAction", this, &Self::ClosePanemAction);
    v("ClickButtonActivePAnel", this, &Self::ClickButtonActivePAnel);
    v("ActiveButtonNext", this, &Self::ActiveButtonNext);
}

}  // namespace lf
