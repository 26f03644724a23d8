/*
 * Drives the game's overlay: level captions, the money counter, settings, end-of-level buttons and
 * screen transitions. Values such as level, money and sound live in the save, and the setters here
 * write them, refresh what is shown and store the save; the shown or hidden state of several
 * panels lives in animator flags instead. Money rewards can arrive as flying coins, a routine that
 * pays through AddMoney as the coins land and then hands on to the chest or weapon screen. Button
 * handlers give feedback, then start an advert or a transition.
 */
#include "game/flow/UiManager.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/ArmsManager.h"
#include "game/collection/OpenChestManager.h"
#include "game/collection/RateUsManager.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/ConvertFormat.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/weapons/TargetMarker.h"
#include "game/levels/ProgressLive.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/RewardedVideoAds.h"

namespace lf {

namespace {
// This helper and the ones after it accept an unset reference: a read gives false and a write does
// nothing, so a scene may leave out parts of the interface.
bool GetFlag(const Ref<Animator>& anim, const char* parameter) { return anim && anim->GetBool(parameter); }

void SetFlag(const Ref<Animator>& anim, const char* parameter, bool value) {
    if (anim) anim->SetBool(parameter, value);
}

void Trigger(const Ref<Animator>& anim, const char* trigger) {
    if (anim) anim->SetTrigger(trigger);
}

void Show(const Ref<GameObject>& g, bool isShown) {
    if (g) g->SetActive(isShown);
}

void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

RewardedVideoAds* Rewarded() { return AdsManager::ins ? AdsManager::ins->rewardedVideo.get() : nullptr; }

// Reports the press itself, so the click handlers call it before they know whether a video can be
// shown.
void ReportVideoClick(const std::string& placement) {
    if (RewardedVideoAds* video = Rewarded()) video->ClickShowAds(placement);
}

// Both halves matter: callers dereference Rewarded() straight after this returns true.
bool isVideoAvailable() { return AdsManager::IsRewardedVideoAvailable() && Rewarded(); }
}  // namespace

// Takes the resting coin size from the first coin before any flight has changed it. ShowCoins
// restores that size at the start of each fly-in.
void UiManager::Awake() {
    ins = this;
    if (!moneyUnit.empty() && moneyUnit[0]) size1 = moneyUnit[0]->sizeDelta;
}

// Null until a save system exists. The getters then answer 0 or false, and the setters still
// update the screen but keep nothing.
SaveData* UiManager::Save() const { return SaveSystem::ins ? &SaveSystem::ins->save : nullptr; }

void UiManager::WriteSave() const {
    if (SaveSystem::ins) SaveSystem::ins->SaveJson();
}

bool UiManager::ActiveLevel() const { return GetFlag(levelAnim, "isActive"); }
void UiManager::SetActiveLevel(bool isActive) { SetFlag(levelAnim, "isActive", isActive); }
bool UiManager::GameLevel() const { return GetFlag(levelAnim, "isGame"); }
void UiManager::SetGameLevel(bool isGame) { SetFlag(levelAnim, "isGame", isGame); }
bool UiManager::ActiveMoney() const { return GetFlag(moneyAnim, "isActive"); }
void UiManager::SetActiveMoney(bool isActive) { SetFlag(moneyAnim, "isActive", isActive); }
bool UiManager::ActiveSetting() const { return GetFlag(settingAnim, "isActive"); }

// Closing also hides the panel itself, so it is not still unfolded when the settings come back.
void UiManager::SetActiveSetting(bool isActive) {
    SetFlag(settingAnim, "isActive", isActive);
    if (!isActive) Show(settingPanelGo, false);
}

int UiManager::Level() const {
    const SaveData* save = Save();
    return save ? save->level : 0;
}

// Rewrites the three captions along with the number; level 5 reads "关卡 5", "关卡 5已完成" and "关卡 5失败".
void UiManager::SetLevel(int level) {
    if (SaveData* save = Save()) save->level = level;
    const std::string number = std::to_string(level);
    SetLevelCaptions("关卡 " + number, "关卡 " + number + "已完成", "关卡 " + number + "失败");
    WriteSave();
}

void UiManager::SetLevelCaptions(const std::string& level, const std::string& completed, const std::string& failed) {
    Write(levelTextUi, level);
    Write(levelCompletedTxtUi, completed);
    Write(levelFailedTxtUi, failed);
}

int UiManager::LevelId() const {
    const SaveData* save = Save();
    return save ? save->levelId : 0;
}

void UiManager::SetLevelId(int levelId) {
    if (SaveData* save = Save()) save->levelId = levelId;
    WriteSave();
}

int UiManager::Money() const {
    const SaveData* save = Save();
    return save ? save->money : 0;
}

// The one path by which this class changes the balance. Both counters are written and the save
// stored before the weapon and arms managers refresh their alerts, so they can read the new amount
// through Money().
void UiManager::SetMoney(int money) {
    if (SaveData* save = Save()) save->money = money;
    const std::string shown = ConvertFormat::Number(static_cast<float>(money));
    Write(moneyTextUi, shown);
    Write(moneyMissionTextUi, shown);
    WriteSave();
    GameLogic* logic = GameLogic::ins.get();
    if (!logic) return;
    if (logic->weaponManager) logic->weaponManager->ActiveAlert();
    if (logic->armsManager) logic->armsManager->ActiveAlert();
}

bool UiManager::IsSound() const {
    const SaveData* save = Save();
    return save && save->isSound;
}

// The save is changed first because SounUpdate reads the icon's state back from it. Sound::isSound
// is the copy that playback checks, so the two must change together.
void UiManager::SetIsSound(bool isSound) {
    if (SaveData* save = Save()) save->isSound = isSound;
    WriteSave();
    Sound::isSound = isSound;
    SounUpdate();
}

// The sum is clamped at the integer limits instead of wrapping, so a very rich player cannot end
// up with a negative balance.
void UiManager::AddMoney(int value) {
    SetMoney(Saturating::Add(Money(), value));
    Haptics::Light();
    Trigger(moneyAnim, "AddMoney");
}

void UiManager::AddMoneyAnim(int value) { StartFlyIn(value, false); }

void UiManager::AddMoneyAnimOnly(int value) { StartFlyIn(value, true); }

// The amount goes into a field that the landing coins read, while the ending is also passed to the
// routine as its own copy.
void UiManager::StartFlyIn(int value, bool isOnly) {
    addMoney = value;
    isAddMoneyOnly = isOnly;
    StartRoutine(MoneyFlyIn(isOnly));
}

// Burst target of one coin. A coin without a position of its own falls back to the common start
// point, so it simply stays there during the burst.
Vec3 UiManager::BurstPosition(size_t coin) const {
    if (coin < pos1.size() && pos1[coin]) return pos1[coin]->position();
    return pos0 ? pos0->position() : Vec3(0);
}

// Showing also resets the size, because the previous flight left the coins scaled to the counter's
// size.
void UiManager::ShowCoins(bool isShown) {
    for (const auto& coin : moneyUnit) {
        if (!coin) continue;
        coin->gameObject().SetActive(isShown);
        if (isShown) coin->SetSizeDelta(size1);
    }
}

// Spreads the coins from the common start to their burst positions. The time is advanced before
// this call, so the last step can overshoot; the cap at 1 makes it end exactly on the target.
void UiManager::BurstStep(float t) {
    const Vec3 from = pos0 ? pos0->position() : Vec3(0);
    const float fraction = std::min(t / kBurstSeconds, 1.0f);
    for (size_t i = 0; i < moneyUnit.size(); ++i) {
        if (moneyUnit[i]) moneyUnit[i]->SetPosition(glm::mix(from, BurstPosition(i), fraction));
    }
}

// Moves the coins from their burst positions to the counter while blending their size to match it.
// Positions are computed from the elapsed time rather than added up, so frame rate does not bend
// the path.
void UiManager::FlightStep(float t) {
    const Vec3 to = pos2 ? pos2->position() : Vec3(0);
    const Vec2 sizeTo = pos2 ? pos2->sizeDelta : size1;
    for (size_t i = 0; i < moneyUnit.size(); ++i) {
        if (!moneyUnit[i]) continue;
        // Higher indices fly faster and land first. If the flight took 1 s with a step of 0.1 s,
        // coin 0 would need 1 s and coin 3 only 0.7 s.
        const float duration = kFlightSeconds - kFlightStepSeconds * static_cast<float>(i);
        // A coin with no flight time left stays where the burst put it.
        const float fraction = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 0.0f;
        moneyUnit[i]->SetPosition(glm::mix(BurstPosition(i), to, fraction));
        moneyUnit[i]->SetSizeDelta(glm::mix(size1, sizeTo, fraction));
    }
}

// Runs in three stages: burst, pause, flight. It counts itself in flyInsRunning_ for its whole
// length, since several can overlap.
Routine UiManager::MoneyFlyIn(bool isOnly) {
    ++flyInsRunning_;
    Haptics::Heavy();
    const int coins = static_cast<int>(moneyUnit.size());
    // Collection runs from the last coin down, matching the order of arrival. With no coins this
    // is -1, so the flight loop is skipped and the division by the coin count is never reached.
    int next = coins - 1;
    ShowCoins(true);
    Sound::Play(moneyAs.get(), moneyInAc);
    for (float t = 0; t < kBurstSeconds;) {
        t += Time::deltaTime();
        BurstStep(t);
        co_await WaitFrame{};
    }
    co_await WaitSeconds{kBurstPauseSeconds};
    Sound::Play(moneyAs.get(), moneyOutAc);
    // Ends when the flight time is over or the last awaited coin has been handled, whichever comes
    // first.
    for (float t = 0; t <= kFlightSeconds && next >= 0;) {
        t += Time::deltaTime();
        FlightStep(t);
        const Ref<RectTransform>& coin = moneyUnit[static_cast<size_t>(next)];
        const Vec3 counter = pos2 ? pos2->position() : Vec3(0);
        // At most one coin is collected per frame, which keeps the counter's ticks apart. An empty
        // slot is passed over so that it does not hold up the lower indices.
        if (!coin || glm::distance(coin->position(), counter) < kCollectDistance) {
            if (coin) {
                // Each landing pays an equal whole share: 100 over 5 coins adds 20 a time.
                // AddMoney also stores the save and triggers the counter's animation and a light
                // impulse.
                AddMoney(addMoney / coins);
                coin->gameObject().SetActive(false);
            }
            --next;
        }
        co_await WaitFrame{};
    }
    // Hides whatever is still visible when the flight time runs out.
    ShowCoins(false);
    --flyInsRunning_;
    // Each fly-in ends the way its own start asked for: a second one started
    // meanwhile has overwritten the shared flag, and both ending with it would
    // open the unlock panel twice and leave a chest screen open for ever.
    isAddMoneyOnly = isOnly;
    EndAddMoneyAction();
}

// Follows the last fly-in flag: the money-only form closes the chest screen, the other opens the
// weapon unlock panel. It reads the field rather than a parameter because it is also offered as an
// operation that takes none.
void UiManager::EndAddMoneyAction() {
    if (isAddMoneyOnly) {
        if (OpenChestManager::ins) OpenChestManager::ins->Deactive();
        return;
    }
    GameLogic* logic = GameLogic::ins.get();
    if (logic && logic->weaponManager) logic->weaponManager->ActiveUnlockPanel(true);
}

void UiManager::EndLevelCompleted() { Trigger(endLevelAnim, "EndGameCompleted"); }
void UiManager::EndLevelFailed() { Trigger(endLevelAnim, "EndGameFailed"); }
void UiManager::EndLevelDeactive() { Trigger(endLevelAnim, "Deactive"); }
void UiManager::Transition1Play() { Trigger(transitionAnim, "Transition1"); }
void UiManager::Transition1Play(float delay) { StartRoutine(DelayedTransition(delay)); }

Routine UiManager::DelayedTransition(float delay) {
    co_await WaitSeconds{delay};
    Transition1Play();
}

// Toggles from the panel's own active state, so it stays right after SetActiveSetting(false) has
// hidden the panel.
void UiManager::ClickSecttingButton() {
    ClickSound();
    Haptics::Light();
    if (settingPanelGo) settingPanelGo->SetActive(!settingPanelGo->activeSelf());
}

void UiManager::SetHaptic() {
    ClickSound();
    Haptics::Light();
    SaveData* save = Save();
    if (!save) return;
    // Steps and wraps, which makes it a toggle: 0 becomes 1, while 1 becomes 2 and falls back to
    // 0.
    save->hapticType += 1;
    if (save->hapticType > 1) save->hapticType = 0;
    HapticsUpdate();
}

void UiManager::SetHaptic(int type) {
    SaveData* save = Save();
    if (!save) return;
    // Values above 1 mean off, so 2 is stored as 0. Negative values are kept as they are, and
    // HapticsUpdate then leaves the switch and icons alone.
    save->hapticType = type > 1 ? 0 : type;
    HapticsUpdate();
}

// Applies the saved type to the device and the icons, then stores it. Save() is dereferenced
// unchecked, so callers must have made sure that it exists, as both SetHaptic forms do.
void UiManager::HapticsUpdate() {
    const int type = Save()->hapticType;
    if (type == 1 || type == 0) {
        const bool isOn = type == 1;
        Haptics::SetEnabled(isOn);
        Show(vibrate1Go, isOn);
        Show(vibrate2Go, isOn);
    }
    // Pulses after the switch is set, so turning vibration on is confirmed by feel and turning it
    // off is not.
    if (Haptics::isEnabled()) Haptics::Light();
    WriteSave();
}

void UiManager::Haptic(std::string hapticTypes) {
    // "Light" and any name not known give the light impulse.
    Haptics::Play(HapticFromName(hapticTypes).value_or(TypeHaptic::Light));
}

// The click is played before the switch flips: turning sound off is still heard, turning it on is
// silent.
void UiManager::ClickSoundButton() {
    ClickSound();
    Haptics::Light();
    SetIsSound(!IsSound());
}

void UiManager::SounUpdate() { Show(noSoundGo, !IsSound()); }

// Asks for video availability at the moment of the call; the overload with a flag lets the caller
// decide instead.
void UiManager::ActiveNext2Button() { ActiveNext2Button(AdsManager::IsRewardedVideoAvailable()); }

void UiManager::ActiveNext2Button(bool isRewarded) { ShowOneOf(buttonNext2Go, buttonNext2RVGo, isRewarded); }

void UiManager::ActiveTryAgainButton() { Show(buttonTryAgainAdGo, true); }

// Without a video the plain retry button takes its place, so the player is not left on the failed
// screen without a retry.
void UiManager::ActiveTryAgainRVButton() {
    const bool isAvailable = AdsManager::IsRewardedVideoAvailable();
    if (!isAvailable) ActiveTryAgainButton();
    Show(buttonTryAgainRVGo, isAvailable);
}

void UiManager::ActiveSellButton() { ActiveSellButton(AdsManager::IsRewardedVideoAvailable()); }

void UiManager::ActiveSellButton(bool isRewarded) { ShowOneOf(buttonSellGo, buttonSellRVGo, isRewarded); }

void UiManager::ShowOneOf(const Ref<GameObject>& plainGo, const Ref<GameObject>& videoGo, bool isRewarded) {
    // A screen without the video form offers the plain one, so the player
    // always has a way on.
    const bool isVideo = isRewarded && videoGo;
    Show(videoGo, isVideo);
    Show(plainGo, !isVideo);
}

// A press without an available video is reported but otherwise ignored, and the button stays for
// another try. When a video can be shown, the button is hidden first so that it cannot be pressed
// twice.
void UiManager::ClickTryAgainRVButton() {
    ReportVideoClick("revive");
    if (!isVideoAvailable()) return;
    ClickSound();
    Haptics::Light();
    Show(buttonTryAgainRVGo, false);
    Rewarded()->ShowAds("revive", 1);
}

// Shows an interstitial only if one is ready and the remote setting permits it; without a Config
// the answer is no. On that path the method returns without starting the transition; otherwise the
// transition starts at once.
void UiManager::ClickTryAgainAdButton() {
    InterstitialAds* ads = AdsManager::ins ? AdsManager::ins->interstitialAds.get() : nullptr;
    const bool isAllowed =
        Config::ins && Config::ins->GetRemoteConfigBool(Config::ins->adsConfig.isShowIntIfFail.name);
    if (ads && ads->isReadyShowAds() && isAllowed) {
        ClickSound();
        Haptics::Light();
        Show(buttonTryAgainAdGo, false);
        ads->ShowAds("tryAgain", 1);
        return;
    }
    Show(buttonTryAgainAdGo, false);
    ClickSound();
    Haptics::Light();
    Transition1Play();
}

// Works like the revive button, with its own placement name.
void UiManager::ClickSellRVButton() {
    ReportVideoClick("money_x2");
    if (!isVideoAvailable()) return;
    ClickSound();
    Haptics::Light();
    Show(buttonSellRVGo, false);
    Rewarded()->ShowAds("money_x2", 3);
}

void UiManager::Click() { Haptics::Light(); }

void UiManager::ClickSound() { Sound::Play(menuAs.get(), clickAc); }

void UiManager::ActiveNoInternetAlarm() { Show(noInternetAlarmGo, true); }

// Binds the scene's field names to members, so the strings must match the scene data even where
// their spelling is odd.
void UiManager::VisitFields(FieldVisitor& v) {
    v("menuAs", menuAs);
    v("clickAc", clickAc);
    v("alertAc", alertAc);
    v("selectAc", selectAc);
    v("completeAc", completeAc);
    v("progressAc", progressAc);
    v("levelAnim", levelAnim);
    v("levelTextUi", levelTextUi);
    v("levelCompletedTxtUi", levelCompletedTxtUi);
    v("levelFailedTxtUi", levelFailedTxtUi);
    v("moneyAnim", moneyAnim);
    v("moneyTextUi", moneyTextUi);
    v("moneyMissionTextUi", moneyMissionTextUi);
    v("moneyAs", moneyAs);
    v("moneyInAc", moneyInAc);
    v("moneyOutAc", moneyOutAc);
    v("isAddMoneyOnly", isAddMoneyOnly);
    v("addMoney", addMoney);
    v("moneyUnit", moneyUnit);
    v("pos1", pos1);
    // The sizes can be compared only once both arrays have been visited, so this check has to stay
    // below them.
    if (pos1.size() < moneyUnit.size()) v.Reject("pos1", "needs one burst position per coin of 'moneyUnit'");
    v("pos0", pos0);
    v("pos2", pos2);
    v("size1", size1);
    v("endLevelAnim", endLevelAnim);
    v("transitionAnim", transitionAnim);
    v("settingAnim", settingAnim);
    v("settingPanelGo", settingPanelGo);
    v("hapticGo", hapticGo);
    v("vibrate1Go", vibrate1Go);
    v("vibrate2Go", vibrate2Go);
    v("soundGo", soundGo);
    v("noSoundGo", noSoundGo);
    v("buttonNext2Go", buttonNext2Go);
    v("buttonNext2RVGo", buttonNext2RVGo);
    v("buttonTryAgainGo", buttonTryAgainGo);
    v("buttonTryAgainAdGo", buttonTryAgainAdGo);
    v("buttonTryAgainRVGo", buttonTryAgainRVGo);
    v("buttonSellGo", buttonSellGo);
    v("buttonSellRVGo", buttonSellRVGo);
    v("bossLive", bossLive);
    v("rateUsManager", rateUsManager);
    v("noInternetAlarmGo", noInternetAlarmGo);
    v("globalCanvasRt", globalCanvasRt);
    v("targetMarkerRt", targetMarkerRt);
    v("targetMarkers", targetMarkers);
    v("aimGo", aimGo);
    v("aimRt", aimRt);
}

// Names the methods that scene events and animations can call. Overloads need a cast to pick one
// member, and the form with a parameter carries its type in the name to keep the two apart.
void UiManager::VisitOperations(OperationVisitor& v) {
    using Self = UiManager;
    v("AddMoney", this, &Self::AddMoney);
    v("AddMoneyAnim", this, &Self::AddMoneyAnim);
    v("AddMoneyAnimOnly", this, &Self::AddMoneyAnimOnly);
    v("EndAddMoneyAction", this, &Self::EndAddMoneyAction);
    v("EndLevelCompleted", this, &Self::EndLevelCompleted);
    v("EndLevelFailed", this, &Self::EndLevelFailed);
    v("EndLevelDeactive", this, &Self::EndLevelDeactive);
    v("Transition1Play", this, static_cast<void (Self::*)()>(&Self::Transition1Play));
    v("Transition1Play(float)", this, static_cast<void (Self::*)(float)>(&Self::Transition1Play));
    v("ClickSecttingButton", this, &Self::ClickSecttingButton);
    v("SetHaptic", this, static_cast<void (Self::*)()>(&Self::SetHaptic));
    v("SetHaptic(int)", this, static_cast<void (Self::*)(int)>(&Self::SetHaptic));
    v("Haptic", this, &Self::Haptic);
    v("ClickSoundButton", this, &Self::ClickSoundButton);
    v("SounUpdate", this, &Self::SounUpdate);
    v("ActiveNext2Button", this, static_cast<void (Self::*)()>(&Self::ActiveNext2Button));
    v("ActiveNext2Button(bool)", this, static_cast<void (Self::*)(bool)>(&Self::ActiveNext2Button));
    v("ActiveTryAgainButton", this, &Self::ActiveTryAgainButton);
    v("ActiveTryAgainRVButton", this, &Self::ActiveTryAgainRVButton);
    v("ActiveSellButton", this, static_cast<void (Self::*)()>(&Self::ActiveSellButton));
    v("ActiveSellButton(bool)", this, static_cast<void (Self::*)(bool)>(&Self::ActiveSellButton));
    v("ClickTryAgainRVButton", this, &Self::ClickTryAgainRVButton);
    v("ClickTryAgainAdButton", this, &Self::ClickTryAgainAdButton);
    v("ClickSellRVButton", this, &Self::ClickSellRVButton);
    v("Click", this, &Self::Click);
    v("ClickSound", this, &Self::ClickSound);
    v("ActiveNoInternetAlarm", this, &Self::ActiveNoInternetAlarm);
    // These last four names lead to the setters, although the getters bear the same names in code;
    // calling one writes the animator flag.
    v("ActiveLevel", this, &Self::SetActiveLevel);
    v("GameLevel", this, &Self::SetGameLevel);
    v("ActiveMoney", this, &Self::SetActiveMoney);
    v("ActiveSetting", this, &Self::SetActiveSetting);
}

}  // namespace lf
