/*
 * Runs a level from its building to its result. Start loads the save, fills the HUD and the
 * managers and builds a level, which waits for StartAction or, if exclusive, starts at once.
 * CheckDoneTask moves the player on through NextStage while sections remain; on the last one
 * NextStage sets isDoneTask, the flag by which EndGame tells a win from a loss. NextGame then
 * builds the next level, while Continue resumes the present one where it stopped. Slow motion and
 * pause are kept apart and meet only in ApplyTimeScale.
 */
#include "game/flow/GameLogic.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "game/collection/ArmsManager.h"
#include "game/collection/CurrencyUnit.h"
#include "game/collection/MissionManager.h"
#include "game/collection/RateUsManager.h"
#include "game/collection/TrialWhip.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/ProgressBar.h"
#include "game/levels/ProgressLive.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Section.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Aim.h"
#include "game/player/Player.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/RewardedVideoAds.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {
// Differences of the time scale below this count as arrived.
constexpr float kSlowMoEpsilon = 0.0002f;

UiManager* Ui() { return UiManager::ins.get(); }

InterstitialAds* Interstitial() { return AdsManager::ins ? AdsManager::ins->interstitialAds.get() : nullptr; }

RewardedVideoAds* Rewarded() { return AdsManager::ins ? AdsManager::ins->rewardedVideo.get() : nullptr; }

bool isInterstitialReady() {
    InterstitialAds* ads = Interstitial();
    return ads && ads->isReadyShowAds();
}

bool isConfigReady() { return Config::ins && Config::ins->isConfigReady; }

// The caller names a setting by member pointer and its remote key is read here; without a Config
// the answer is false.
bool RemoteBool(const ConfigParameterBool AdsConfig::*parameter) {
    return Config::ins && Config::ins->GetRemoteConfigBool((Config::ins->adsConfig.*parameter).name);
}

int CurrentLevel() { return ProgressionManager::CurrentLevel(); }
}  // namespace

void GameLogic::Awake() {
    ins = this;
    // On a phone this is the render resolution; a desktop window takes it as
    // the scale of its game view.
    const int width = static_cast<int>(static_cast<float>(Screen::width()) * kRenderScale);
    const int height = static_cast<int>(static_cast<float>(Screen::height()) * kRenderScale);
    Screen::SetResolution(width, height, true, 60);
    ApplyTimeScale();
}

void GameLogic::Start() {
    // The save must be read before it is applied, whichever first-frame hook runs first.
    if (SaveSystem::ins) SaveSystem::ins->Load();
    Initialize();
    GenerateLevel();
}

void GameLogic::Initialize() {
    UiManager* ui = Ui();
    SaveSystem* store = SaveSystem::ins.get();
    if (!ui || !store) {
        Log::Error("GameLogic: the scene needs a UiManager and a SaveSystem");
        return;
    }
    SaveData& save = store->save;
    // A stored level of 0 marks a save that has never been played, since levels count from 1; such
    // a player gets the starting values instead.
    if (save.level != 0) {
        ui->SetLevel(save.level);
        ui->SetLevelId(save.levelId);
        ui->SetMoney(save.money);
        ui->SetIsSound(save.isSound);
    } else {
        ui->SetLevel(1);
        ui->SetLevelId(1);
        ui->SetMoney(0);
        ui->SetIsSound(true);
        save.nameSave = AppInfo::Version();
    }
    ui->SetHaptic(save.hapticType);
    ui->SetActiveLevel(true);
    ui->SetGameLevel(false);
    ui->SetActiveMoney(true);
    ui->SetActiveSetting(true);
    if (weaponManager) weaponManager->SetIsActive(true);
    if (missionManager) missionManager->SetIsActive(true);
    if (weaponManager) weaponManager->Initialize();
    if (armsManager) armsManager->Initialize();
    if (missionManager) missionManager->Initialize();
    UpdateProgressBar();
    // NextGame ends the tutorial when level 10 is won; this repeats it for a save that is already
    // past that level.
    if (CurrentLevel() > 10 && progressionManager) progressionManager->TutorialDone();
}

void GameLogic::UpdateProgressBar() {
    if (!progressionManager) return;
    progressionManager->UpdateProgressBar();
    if (progressionManager->progressBar) progressionManager->progressBar->SetIsActive(CurrentLevel() > 1);
}

bool GameLogic::isExclusiveLevel() const { return progressionManager && progressionManager->isExclusiveLevel(); }

void GameLogic::GenerateLevel() {
    if (gameLevel) gameLevel->Destroy();
    // BuildLevel can return without setting a level, and the steps after it must then find null
    // rather than the destroyed one.
    gameLevel = nullptr;
    for (const auto& blade : bladesGo) {
        if (blade) blade->scene().Destroy(*blade);
    }
    bladesGo.clear();
    BuildLevel();
    // The aim may still list enemies of the level just destroyed.
    ClearAim();
    PlacePlayer();
    if (player) {
        player->isLive = true;
        player->StartRotate();
    }
    isAction = false;
    isGame = false;
    isDoneTask = false;
    if (trialWhip) {
        trialWhip->Initialize();
        if (trialWhip->isActive && !isExclusiveLevel()) {
            Log::Info("trial weapon offered in this level");
            trialWhip->Active(true);
        }
    }
    if (isExclusiveLevel()) {
        if (UiManager* ui = Ui()) ui->SetLevelCaptions("奖励关卡", "奖励关卡已完成", "奖励关卡失败");
        // The name has to be read before the rocket whip replaces the weapon in hand;
        // RestoreWeapon looks the old weapon up by it.
        if (player) prevWeapon = player->WeaponName();
        if (player && whipRocket) player->SetWeapon(*whipRocket);
        if (!isAction && !isGame) {
            isAction = true;
            StartGame();
        }
    }
    StartTimerAds();
}

void GameLogic::BuildLevel() {
    if (!progressionManager) {
        Log::Error("GameLogic: field 'progressionManager' is not set; no level is built");
        return;
    }
    const Asset<Template> tpl = progressionManager->GetLevel();
    if (!tpl) return;
    GameObject& root = Instantiate(*tpl, parentLevel.get());
    Level* level = root.GetComponent<Level>();
    if (!level) {
        Log::Error("level template '{}' has no Level on its root", tpl.path());
        // A root without a Level never reaches gameLevel, so the next GenerateLevel could not
        // remove it; it is destroyed here.
        root.scene().Destroy(root);
        return;
    }
    gameLevel = level;
    level->Active();
}

void GameLogic::PlacePlayer() {
    if (!player || !gameLevel) return;
    const Section* section = gameLevel->CurrentSection();
    if (!section || section->stagePoints.empty() || !section->stagePoints[0].pointT) {
        Log::Error("Level '{}': its first section has no stage point to stand on", gameLevel->name());
        return;
    }
    const Transform& point = *section->stagePoints[0].pointT;
    Transform& body = player->playerT ? *player->playerT : player->transform();
    body.SetPositionAndRotation(point.position(), math::LookRotation(point.forward()));
    // Read after the turn, so the direction is the stage point's forward and not the one left from
    // the last level.
    player->moveDirection = body.forward();
}

void GameLogic::StartTimerAds() {
    InterstitialAds* ads = Interstitial();
    // Interstitial() returns null when there is no AdsManager, so passing the first test makes the
    // use of AdsManager::ins valid.
    if (!ads || !AdsManager::ins->isActive || !Config::ins) return;
    const AdsConfig& config = Config::ins->adsConfig;
    // With a grace level of 3, levels 1 and 2 start no timer and level 3 is the first that does.
    if (CurrentLevel() < Config::ins->GetRemoteConfigInt(config.intGraceLevel.name)) return;
    // This runs for each level built; a timer already counting is left alone rather than started
    // over.
    if (ads->isTimerAds) return;
    ads->StartTimerAds(Config::ins->GetRemoteConfigInt(config.intGraceTime.name));
}

// EndGame clears isGame but not isAction, so after a level has ended this stays shut until
// GenerateLevel resets both. A stray touch on an end screen therefore cannot start play.
void GameLogic::StartAction() {
    if (isAction || isGame) return;
    isAction = true;
    StartGame();
}

void GameLogic::StartGame() {
    if (isGame) return;
    isGame = true;
    if (UiManager* ui = Ui()) {
        ui->SetActiveLevel(true);
        ui->SetGameLevel(true);
        ui->SetActiveMoney(false);
        ui->SetActiveSetting(false);
    }
    if (progressionManager && progressionManager->progressBar) progressionManager->progressBar->SetIsActive(false);
    SetMenusActive(false);
    // Only the section the player stands in is woken here; StageUp wakes the later ones as they
    // are reached.
    if (Section* section = gameLevel ? gameLevel->CurrentSection() : nullptr) {
        for (EnemySpawn& spawn : section->enemySpawns) {
            if (spawn.enemy) spawn.enemy->StartAction();
        }
    }
    SendStageEvents("_start", TypeProgressionStatus::Start);
}

void GameLogic::SetMenusActive(bool isActive) {
    if (weaponManager) weaponManager->SetIsActive(isActive);
    if (armsManager) armsManager->SetIsActive(isActive);
    if (missionManager) missionManager->SetIsActive(isActive);
}

// On level 7 the suffix "_win" makes the design event "stage_7_win", while the progression event
// gets "stage_7" and carries the result in its status. The app event waits until the remote config
// is ready.
void GameLogic::SendStageEvents(const std::string& suffix, TypeProgressionStatus status) {
    const std::string stage = "stage_" + std::to_string(CurrentLevel());
    Analytics::DesignEvent(stage + suffix);
    Analytics::ProgressionEvent(status, stage);
    if (isConfigReady()) Analytics::AppEvent(stage + suffix);
}

void GameLogic::EndGame() {
    if (!isGame) return;
    // Cleared first, so that a second call returns at the guard and a level is ended and reported
    // once.
    isGame = false;
    if (UiManager* ui = Ui()) {
        ui->SetActiveLevel(false);
        ui->SetGameLevel(false);
        ui->SetActiveSetting(false);
        if (ui->bossLive && ui->bossLive->isActive) ui->bossLive->Deactive();
    }
    RestoreWeapon();
    // NextStage sets isDoneTask in the last section, so an end reached without it counts as a
    // loss.
    if (isDoneTask) {
        EndWon();
        SendStageEvents("_win", TypeProgressionStatus::Complete);
    } else {
        EndLost();
        SendStageEvents("_fail", TypeProgressionStatus::Fail);
    }
}

// Only a bonus level lends the rocket whip, so only its end gives the
// weapon worn before it back; the name is spent then, so that a later level
// whose template is marked exclusive cannot undo a choice made since.
void GameLogic::RestoreWeapon() {
    if (!isExclusiveLevel() || !weaponManager || !player) return;
    Weapon* previous = weaponManager->GetWeapon(prevWeapon);
    if (previous && prevWeapon != player->WeaponName()) player->SetWeapon(*previous);
    prevWeapon.clear();
}

// The first step that applies is the only one taken: the rating panel from level 2 on until the
// save says rated, then a ready interstitial, then the treasure. The early returns keep the reward
// from opening underneath the panel or the ad.
void GameLogic::EndWon() {
    UiManager* ui = Ui();
    const bool isRated = SaveSystem::ins && SaveSystem::ins->save.isRateUs;
    if (CurrentLevel() >= 2 && !isRated && ui && ui->rateUsManager) {
        ui->rateUsManager->Active(true);
        return;
    }
    if (isInterstitialReady()) {
        Interstitial()->ShowAds("endLevel", 0);
        return;
    }
    Haptics::Medium();
    ActiveTreasure();
}

void GameLogic::ActiveTreasure() {
    if (gameLevel && gameLevel->treasure) {
        gameLevel->treasure->Active();
        return;
    }
    // Without a reward panel to carry the level on, the completed screen
    // offers its own way on.
    if (UiManager* ui = Ui()) {
        ui->EndLevelCompleted();
        ui->ActiveNext2Button();
    }
}

void GameLogic::EndLost() {
    Haptics::Failure();
    // A weapon lent for this level is not the player's to keep through a loss.
    if (trialWhip) trialWhip->GiveBack();
    if (player) player->isLive = false;
    if (UiManager* ui = Ui()) ui->EndLevelFailed();
}

// Resumes without StartGame, so no second start event is sent and the enemies are not woken again.
// Level, section and kills stay as they were.
void GameLogic::Continue() {
    if (isGame) return;
    if (isExclusiveLevel() && player && whipRocket) {
        // EndGame has already given the old weapon back and spent its name, so a bonus level has
        // to note the name and lend the rocket whip anew.
        prevWeapon = player->WeaponName();
        player->SetWeapon(*whipRocket);
    }
    if (UiManager* ui = Ui()) {
        ui->EndLevelDeactive();
        ui->SetActiveLevel(true);
        ui->SetGameLevel(true);
    }
    isGame = true;
    if (player) {
        player->isLive = true;
        player->StartRotate();
    }
    // EndLost took the trial weapon back, and this returns it for the resumed play.
    if (trialWhip && !isExclusiveLevel()) trialWhip->LendAgain();
    Section* section = gameLevel ? gameLevel->CurrentSection() : nullptr;
    if (!section) return;
    for (EnemySpawn& spawn : section->enemySpawns) {
        MobParameter* mob = spawn.enemy ? spawn.enemy->mobParameter.get() : nullptr;
        // Enemies already dead are passed over; those still living in this section are turned to
        // ragdolls with no life left, so the player does not resume among them.
        if (!mob || !mob->isLive()) continue;
        mob->SetRagdoll(true);
        mob->SetLive(0);
    }
}

void GameLogic::NextGame() {
    if (isGame) return;
    UiManager* ui = Ui();
    // A lost level and an exclusive one leave the number as it is, so only an ordinary win moves
    // the player up.
    if (isDoneTask && !isExclusiveLevel() && ui) {
        // Tested before the number is raised, so it is the win of level 10 that counts, not the
        // arrival at it.
        if (ui->Level() == 10 && progressionManager) progressionManager->TutorialDone();
        ui->SetLevel(Saturating::Add(ui->Level(), 1));
    }
    if (ui) {
        ui->EndLevelDeactive();
        ui->SetActiveLevel(true);
        ui->SetGameLevel(false);
        ui->SetActiveMoney(true);
        ui->SetActiveSetting(true);
    }
    // The menus have to come back before GenerateLevel: an exclusive level starts inside that call
    // and hides them again, and in the other order they would stay up over play.
    SetMenusActive(true);
    if (trialWhip) trialWhip->AddCount();
    UpdateProgressBar();
    GenerateLevel();
}

void GameLogic::NextStage() {
    // A check left over from the last section must not reopen play or count a lost level as won.
    if (!isGame || !gameLevel || !player) return;
    if (!gameLevel->isLastSection()) {
        // The section index is not raised here; that is left to StageUp, so until then
        // CurrentSection is still the one being left.
        player->StartMove(gameLevel->GetPoints());
        return;
    }
    isDoneTask = true;
    if (trialWhip && trialWhip->isActive) {
        // The level stays open behind the panel, with isGame and isDoneTask both true, so the
        // EndGame that follows counts as a win.
        trialWhip->ActiveTrialWeaponPanel(true);
        return;
    }
    EndGame();
}

void GameLogic::StageUp() {
    if (!gameLevel || gameLevel->isLastSection()) return;
    // The guard above has ruled out the last section, so the index cannot run past the end.
    ++gameLevel->currentSection;
    Section* section = gameLevel->CurrentSection();
    // The last section is only an arrival point: its enemies, if it has some, are not woken here.
    if (section && !gameLevel->isLastSection() && !section->enemySpawns.empty()) {
        if (isInterstitialReady() && RemoteBool(&AdsConfig::isIntInStage)) Interstitial()->ShowAds("inStage", -1);
        WakeSection(*section);
        // The boss stands in the section before the last: with 5 sections, indexed 0 to 4, the bar
        // opens at index 3.
        if (gameLevel->isExclusive && gameLevel->currentSection == gameLevel->sectionCount() - 2) {
            OpenBossBar(*section);
        }
    }
    // Index 1 is the second section, so the offered weapon is handed over after the first has been
    // played with the player's own.
    if (gameLevel->currentSection == 1 && trialWhip && trialWhip->isActive && !isExclusiveLevel()) TakeTrialWeapon();
}

void GameLogic::WakeSection(Section& section) {
    for (EnemySpawn& spawn : section.enemySpawns) {
        if (!spawn.enemy) continue;
        // The target is set before the start, so the enemy has it from its first action.
        spawn.enemy->targetT = section.stageTarget;
        spawn.enemy->StartAction();
    }
}

// The boss is the first filled spawn of the section. Its life is found through the AimMarker on
// the first child of its body, and if a link of that chain is absent the bar stays closed.
void GameLogic::OpenBossBar(Section& section) {
    UiManager* ui = Ui();
    if (!ui || !ui->bossLive) return;
    const auto first = std::find_if(section.enemySpawns.begin(), section.enemySpawns.end(),
                                    [](const EnemySpawn& s) { return static_cast<bool>(s.enemy); });
    if (first == section.enemySpawns.end()) return;
    Transform* body = first->enemy->transform().GetChild(0);
    AimMarker* zone = body ? body->GetComponent<AimMarker>() : nullptr;
    if (!zone || !zone->mobParameter) return;
    Log::Info("BOSS STAGE");
    ui->bossLive->Active(*zone->mobParameter);
}

// Needs trialWhip to be set, which StageUp has tested before the call.
void GameLogic::TakeTrialWeapon() {
    if (UiManager* ui = Ui()) Sound::Play(ui->menuAs.get(), ui->selectAc);
    Haptics::Medium();
    if (player) trialWhip->Lend(*player);
}

void GameLogic::CheckDoneTask(float delay) {
    if (player && player->isMove) return;
    // Each call starts its own wait, so several checks can be pending together; the first to
    // succeed sets the player moving or ends the level, and the guards turn the later ones away.
    StartRoutine(DelayedCheck(delay));
}

Routine GameLogic::DelayedCheck(float delay) {
    co_await WaitSeconds{delay};
    // The player may have set off during the wait, and then this check belongs to a section
    // already finished.
    if (player && player->isMove) co_return;
    CheckDoneTask();
}

void GameLogic::CheckDoneTask() {
    if (!isGame || !gameLevel || !player || player->isMove) return;
    // In the last section being there is enough. Elsewhere the stage's enemies must all be dead
    // and the weapon no longer aiming; if not, nothing is retried here and a later call has to ask
    // again.
    if (!gameLevel->isLastSection()) {
        const bool isAimed = player->gameWeapon && player->gameWeapon->IsAim();
        if (!gameLevel->isAllEnemyDeadStage() || isAimed) return;
    }
    ClearAim();
    NextStage();
}

void GameLogic::ClearAim() {
    if (player && player->aim) player->aim->enemys.clear();
}

void GameLogic::ClickAddMoney1000RV() {
    const std::string placement = "addmoney_1000";
    // Called for every click, including those that then find no video to show.
    if (RewardedVideoAds* video = Rewarded()) video->ClickShowAds(placement);
    UiManager* ui = Ui();
    if (AdsManager::IsRewardedVideoAvailable() && Rewarded()) {
        if (ui) Sound::Play(ui->menuAs.get(), ui->clickAc);
        Haptics::Light();
        Log::Info("rewarded video for 1000 money");
        Rewarded()->ShowAds(placement, 7);
        return;
    }
    if (ui) Sound::Play(ui->menuAs.get(), ui->alertAc);
    Haptics::Light();
    if (ui) ui->ActiveNoInternetAlarm();
}

// The factor that turns scaled frame time back into real time: at a scale of 0.25 it is 4, so a
// delta of 0.004 s counts as 0.016 s. At a scale of 0 it is 1, which avoids the division.
float GameLogic::speedAnimSlowMo() const {
    const float scale = std::clamp(Time::timeScale(), 0.0f, 1.0f);
    return scale > 0 ? 1.0f / scale : 1.0f;
}

void GameLogic::StartSlowMotion() {
    // At a slow-motion scale of 0 the hold, counted in scaled time, would never end.
    if (slowMo <= 0) return;
    nextSlowMo = slowMo;
    // The two flags allow one routine of each kind. A call during slow motion therefore only
    // renews the target and sets the hold back to zero, which lengthens the effect instead of
    // doubling it.
    if (!isSlowMo) StartRoutine(SlowMoEasing());
    currentTimeSlowMo = 0;
    if (!isSlowMoTimer) StartRoutine(SlowMoHold());
}

Routine GameLogic::SlowMoEasing() {
    isSlowMo = true;
    // Reaching the target does not end the loop; it idles at full speed, and the next slow motion
    // only has to change nextSlowMo.
    while (isSlowMo) {
        const float old = slowMoScale_;
        if (std::abs(old - nextSlowMo) > kSlowMoEpsilon) {
            const float realDelta = Time::deltaTime() * speedAnimSlowMo();
            // Each frame covers a share of the distance left: from 1 towards 0.2 at speed 5, a
            // real 0.02 s gives 1 - 5 * 0.8 * 0.02 = 0.92. The clamp keeps a long frame from
            // carrying the scale below slowMo or above 1.
            slowMoScale_ = std::clamp(old + slowMoSpeed * (nextSlowMo - old) * realDelta, slowMo, 1.0f);
            ApplyTimeScale();
        } else if (old != nextSlowMo) {
            // Easing by shares only nears the target, so the last small step is jumped; once the
            // two are equal the clock is no longer touched.
            slowMoScale_ = nextSlowMo;
            ApplyTimeScale();
        }
        co_await WaitFrame{};
    }
}

Routine GameLogic::SlowMoHold() {
    isSlowMoTimer = true;
    // The hold starts together with the easing, so the time spent slowing down is part of
    // timeSlowMo.
    while (isSlowMoTimer && currentTimeSlowMo <= timeSlowMo) {
        currentTimeSlowMo += Time::deltaTime() * speedAnimSlowMo();
        co_await WaitFrame{};
    }
    // Only the target changes here; SlowMoEasing brings the speed back up gradually.
    nextSlowMo = 1;
    isSlowMoTimer = false;
}

// The pause has its own flag, so slowMoScale_ survives it and play resumes at the speed it had.
void GameLogic::SetPause(bool isPaused) {
    isPause_ = isPaused;
    ApplyTimeScale();
}

// The physics step shrinks with the scale: at 0.5 it is half as long, which keeps the number of
// steps per real second the same and slow motion smooth.
void GameLogic::ApplyTimeScale() {
    Time::SetTimeScale(isPause_ ? 0.0f : slowMoScale_);
    // The step follows slow motion only: a pause stops the clock, and a zero
    // step would stop the physics loop from ever catching up.
    Time::SetFixedDeltaTime(slowMoScale_ * kFixedStepAtFullSpeed);
}

void GameLogic::VisitFields(FieldVisitor& v) {
    v("effectHitParentT", effectHitParentT);
    v("parentEnemyT", parentEnemyT);
    v("parentLevel", parentLevel);
    v("gameLevel", gameLevel);
    v("player", player);
    v("isGame", isGame);
    v("isDoneTask", isDoneTask);
    v("bladeParrents", bladeParrents);
    v("bladesGo", bladesGo);
    v("progressionManager", progressionManager);
    v("trialWhip", trialWhip);
    v("terrainAs", terrainAs);
    v("impactTerrainAc", impactTerrainAc);
    v("explosionEffectGo", explosionEffectGo);
    v("whipRocket", whipRocket);
    v("prevWeapon", prevWeapon);
    v("rocket", rocket);
    v("isAction", isAction);
    v("weaponManager", weaponManager);
    v("armsManager", armsManager);
    v("missionManager", missionManager);
    v("slowMo", slowMo);
    if (slowMo < 0 || slowMo > 1) {
        v.Reject("slowMo", "must be from 0 to 1");
        // SlowMoEasing uses slowMo as the lower bound of a clamp up to 1, and a bound above 1
        // would make that clamp undefined. A value of 0 is accepted and turns slow motion off.
        slowMo = std::clamp(slowMo, 0.0f, 1.0f);
    }
    v("slowMoSpeed", slowMoSpeed);
    // A negative speed would drive the scale away from its target.
    if (slowMoSpeed < 0) v.Reject("slowMoSpeed", "cannot be negative");
    v("timeSlowMo", timeSlowMo);
    // With a negative time the hold would fail its first test and release at once.
    if (timeSlowMo < 0) v.Reject("timeSlowMo", "cannot be negative");
    v("isSlowMo", isSlowMo);
    v("nextSlowMo", nextSlowMo);
    v("currentTimeSlowMo", currentTimeSlowMo);
    v("isSlowMoTimer", isSlowMoTimer);
}

void GameLogic::VisitOperations(OperationVisitor& v) {
    v("StartAction", this, &GameLogic::StartAction);
    v("StartGame", this, &GameLogic::StartGame);
    v("EndGame", this, &GameLogic::EndGame);
    v("Continue", this, &GameLogic::Continue);
    v("NextGame", this, &GameLogic::NextGame);
    v("NextStage", this, &GameLogic::NextStage);
    v("StageUp", this, &GameLogic::StageUp);
    // CheckDoneTask is overloaded; the cast picks the form without a delay.
    v("CheckDoneTask", this, static_cast<void (GameLogic::*)()>(&GameLogic::CheckDoneTask));
    v("ClickAddMoney1000RV", this, &GameLogic::ClickAddMoney1000RV);
    v("StartSlowMotion", this, &GameLogic::StartSlowMotion);
}

}  // namespace lf
