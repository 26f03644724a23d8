#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Template.h"
#include "game/services/AnalyticsEvent.h"

namespace lf {

class ArmsManager;
class AudioSource;
class Level;
class MissionManager;
class Player;
class ProgressionManager;
class Section;
class TrialWhip;
class Weapon;
class WeaponManager;

// The spine of the game: builds each level, starts and ends play, moves the
// player from section to section, decides win or loss, hands over to the
// end-of-level screens and starts the next level. It also owns the global
// slow motion.
//
// States: ready (nothing set), fighting (isGame), walking (isGame and the
// player's isMove), finishing (isGame and isDoneTask), won screens
// (isDoneTask only), lost screens (nothing set, player not alive).
class GameLogic : public Component, public SingleInstance<GameLogic> {
public:
    LF_COMPONENT(GameLogic)

    Ref<Transform> effectHitParentT;
    Ref<Transform> parentEnemyT;
    Ref<Transform> parentLevel;
    Ref<Level> gameLevel;  // none before the first build
    Ref<Player> player;
    bool isGame = false;      // play is under way
    bool isDoneTask = false;  // the last section was reached: the level is won
    Ref<Transform> bladeParrents;
    std::vector<Ref<GameObject>> bladesGo;  // cut pieces, destroyed with the level
    Ref<ProgressionManager> progressionManager;
    Ref<TrialWhip> trialWhip;
    Ref<AudioSource> terrainAs;
    Asset<AudioClip> impactTerrainAc;
    Asset<Template> explosionEffectGo;
    Ref<Weapon> whipRocket;  // equipped for a bonus level
    std::string prevWeapon;  // worn before a bonus level
    Asset<Template> rocket;
    bool isAction = false;  // the start of this level was asked for
    Ref<WeaponManager> weaponManager;
    Ref<ArmsManager> armsManager;
    Ref<MissionManager> missionManager;
    float slowMo = 0;       // time scale of full slow motion, 0..1; 0 turns slow motion off
    float slowMoSpeed = 0;  // easing rate per second of real time
    float timeSlowMo = 0;   // real seconds slow motion holds after the last trigger
    bool isSlowMo = false;
    float nextSlowMo = 0;
    float currentTimeSlowMo = 0;
    bool isSlowMoTimer = false;

    static constexpr float kFixedStepAtFullSpeed = 0.02f;
    static constexpr float kRenderScale = 0.6f;

    void Awake() override;
    void Start() override;

    void Initialize();
    void GenerateLevel();
    void StartAction();
    void StartGame();
    void EndGame();
    void Continue();
    void NextGame();
    void NextStage();
    void StageUp();
    void CheckDoneTask(float delay);
    void CheckDoneTask();
    void ClickAddMoney1000RV();
    // Opens the level's treasure, whose panel carries the won level on;
    // with none, shows the completed screen with its own Next button.
    void ActiveTreasure();

    // Turns scaled frame time into real time: 1 / time scale, and 1 while
    // the game stands still.
    float speedAnimSlowMo() const;
    void StartSlowMotion();
    // The game's own pause (an advert on screen, the window in the
    // background): a multiplier of its own on the time scale, which the
    // slow-motion easing leaves alone.
    void SetPause(bool isPaused);
    bool isPause() const { return isPause_; }
    // The eased slow-motion factor, whatever the pause.
    float slowMoScale() const { return slowMoScale_; }

    bool isExclusiveLevel() const;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine DelayedCheck(float delay);
    Routine SlowMoEasing();
    Routine SlowMoHold();
    void ApplyTimeScale();
    void PlacePlayer();
    void BuildLevel();
    void StartTimerAds();
    void SendStageEvents(const std::string& suffix, TypeProgressionStatus status);
    void EndWon();
    void EndLost();
    void RestoreWeapon();
    void WakeSection(Section& section);
    void OpenBossBar(Section& section);
    void TakeTrialWeapon();
    void ClearAim();
    void UpdateProgressBar();
    void SetMenusActive(bool isActive);

    float slowMoScale_ = 1;
    bool isPause_ = false;
};

}  // namespace lf
