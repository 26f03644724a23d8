#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"

namespace lf {

class Animator;
class AudioSource;
class ProgressLive;
class RateUsManager;
class RectTransform;
class SaveData;
class TargetMarker;
class Text;

// The head-up display and the end-of-level screens, and the front of the
// saved scalar progress: Level, LevelId, Money and IsSound read and write
// the live save record, refresh what shows them, and save the file at once.
// Panels are animators with a bool "isActive" (the level panel also
// "isGame"); the end screens and the transition run on triggers.
class UiManager : public Component, public SingleInstance<UiManager> {
public:
    LF_COMPONENT(UiManager)

    Ref<AudioSource> menuAs;
    Asset<AudioClip> clickAc;
    Asset<AudioClip> alertAc;
    Asset<AudioClip> selectAc;
    Asset<AudioClip> completeAc;
    Asset<AudioClip> progressAc;
    Ref<Animator> levelAnim;
    Ref<Text> levelTextUi;
    Ref<Text> levelCompletedTxtUi;
    Ref<Text> levelFailedTxtUi;
    Ref<Animator> moneyAnim;
    Ref<Text> moneyTextUi;
    Ref<Text> moneyMissionTextUi;
    Ref<AudioSource> moneyAs;
    Asset<AudioClip> moneyInAc;
    Asset<AudioClip> moneyOutAc;
    bool isAddMoneyOnly = false;  // the running fly-in came from a chest
    int addMoney = 0;             // amount the running fly-in carries
    std::vector<Ref<RectTransform>> moneyUnit;  // the coins; the flight times allow at most 8
    std::vector<Ref<RectTransform>> pos1;       // one burst position per coin
    Ref<RectTransform> pos0;                    // where the coins appear
    Ref<RectTransform> pos2;                    // the counter they fly to
    Vec2 size1{0, 0};                           // the coins' size at the start
    Ref<Animator> endLevelAnim;
    Ref<Animator> transitionAnim;
    Ref<Animator> settingAnim;
    Ref<GameObject> settingPanelGo;
    Ref<GameObject> hapticGo;
    Ref<GameObject> vibrate1Go;
    Ref<GameObject> vibrate2Go;
    Ref<GameObject> soundGo;
    Ref<GameObject> noSoundGo;
    Ref<GameObject> buttonNext2Go;
    Ref<GameObject> buttonNext2RVGo;
    Ref<GameObject> buttonTryAgainGo;
    Ref<GameObject> buttonTryAgainAdGo;
    Ref<GameObject> buttonTryAgainRVGo;
    Ref<GameObject> buttonSellGo;
    Ref<GameObject> buttonSellRVGo;
    Ref<ProgressLive> bossLive;
    Ref<RateUsManager> rateUsManager;
    Ref<GameObject> noInternetAlarmGo;
    Ref<RectTransform> globalCanvasRt;
    Ref<RectTransform> targetMarkerRt;
    std::vector<Ref<TargetMarker>> targetMarkers;  // the rocket whip's marks on screen
    Ref<GameObject> aimGo;
    Ref<RectTransform> aimRt;

    static constexpr float kBurstSeconds = 0.2f;
    static constexpr float kBurstPauseSeconds = 0.5f;
    static constexpr float kFlightSeconds = 0.75f;
    static constexpr float kFlightStepSeconds = 0.1f;  // each later coin flies this much faster
    static constexpr float kCollectDistance = 0.5f;

    void Awake() override;

    // Properties; the bool ones read their animator parameter back.
    bool ActiveLevel() const;
    void SetActiveLevel(bool isActive);
    bool GameLevel() const;
    void SetGameLevel(bool isGame);
    int Level() const;
    void SetLevel(int level);
    int LevelId() const;
    void SetLevelId(int levelId);
    bool ActiveMoney() const;
    void SetActiveMoney(bool isActive);
    int Money() const;
    void SetMoney(int money);
    bool ActiveSetting() const;
    void SetActiveSetting(bool isActive);
    bool IsSound() const;
    void SetIsSound(bool isSound);

    // The three level captions at once (a bonus level writes its own).
    void SetLevelCaptions(const std::string& level, const std::string& completed, const std::string& failed);

    void AddMoney(int value);
    void AddMoneyAnim(int value);
    void AddMoneyAnimOnly(int value);
    // Coins are on their way to the counter: their money is not all in yet.
    bool isFlyingMoney() const { return flyInsRunning_ > 0; }
    void EndAddMoneyAction();
    void EndLevelCompleted();
    void EndLevelFailed();
    void EndLevelDeactive();
    void Transition1Play();
    void Transition1Play(float delay);
    void ClickSecttingButton();
    void SetHaptic();
    void SetHaptic(int type);
    void Haptic(std::string hapticTypes);
    void ClickSoundButton();
    void SounUpdate();
    void ActiveNext2Button();
    void ActiveNext2Button(bool isRewarded);
    void ActiveTryAgainButton();
    void ActiveTryAgainRVButton();
    void ActiveSellButton();
    void ActiveSellButton(bool isRewarded);
    void ClickTryAgainRVButton();
    void ClickTryAgainAdButton();
    void ClickSellRVButton();
    void Click();
    void ClickSound();
    void ActiveNoInternetAlarm();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    int flyInsRunning_ = 0;

    SaveData* Save() const;
    void WriteSave() const;
    void HapticsUpdate();
    void StartFlyIn(int value, bool isOnly);
    Routine MoneyFlyIn(bool isOnly);
    Routine DelayedTransition(float delay);
    void BurstStep(float t);
    void FlightStep(float t);
    Vec3 BurstPosition(size_t coin) const;
    void ShowCoins(bool isShown);
    // Exactly one of a button pair: the video form when asked for and present.
    void ShowOneOf(const Ref<GameObject>& plainGo, const Ref<GameObject>& videoGo, bool isRewarded);
};

}  // namespace lf
