/*
 * Builds a small game scene in code and gives flow tests the helpers they drive it with. SetUp
 * prepares process-wide state and has to run before Build, because content is loaded while the
 * scene is being made. Build creates managers, progression, player and HUD in that order: the
 * later steps wire themselves to pointers the earlier ones stored, above all logic and
 * progression. The roots are woken only when that wiring is complete. From then on the helpers
 * reach the current level through logic->gameLevel, and TearDown drops the scene and resets part
 * of the global state.
 */
#include "FlowSceneFixture.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPanel.h"
#include "game/collection/ArmsManager.h"
#include "game/collection/MissionManager.h"
#include "game/collection/TrialWhip.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/EndScreenEvents.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameTypes.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressBar.h"
#include "game/levels/ProgressLive.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Section.h"
#include "game/levels/World.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/SaveSettings.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Aim.h"
#include "game/player/Player.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/RewardedVideoAds.h"
#include "game/weapons/Whip.h"

namespace lf::test {

void FlowSceneFixture::SetUp() {
    RegisterGameTypes();
    Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
    // Templates name layers, so the layer table comes before any content.
    PhysicsSettings::LoadFromContent();
    // Saves land in this fixture's own temporary directory, so one test's progress cannot leak
    // into the next.
    AppInfo::SetPersistentDataPath(dir.path());
    AppInfo::SetVersion("1.5");
    Log::SetQuiet(true);
    Screen::Reset();
    Haptics::SetBackend(haptics);
    Haptics::SetEnabled(true);
    // The event list is global. Clearing it lets DesignEventCount expect exact numbers, such as
    // one "stage_1_start" per run.
    Analytics::Clear();
    Sound::isSound = false;
    clickClip = AudioClip::Create("click", 44100, 1, 44100);
}

void FlowSceneFixture::TearDown() {
    // The loop was constructed from a reference to the scene, so it goes first.
    loop.reset();
    scene.reset();
    // Haptics keeps its backend in static state that outlives the test, so the recorder is
    // detached here.
    Haptics::SetBackend(nullptr);
    Haptics::SetEnabled(true);
    Sound::isSound = false;
    AppInfo::ResetPersistentDataPath();
}

// Needs an existing scene, so it works only once Build has made one. Without a parent the object
// becomes a root, which Build later wakes; a child is reached through its root's tree.
GameObject& FlowSceneFixture::Make(const std::string& name, GameObject* parent) {
    return scene->CreateObject(name, parent ? &parent->transform() : nullptr);
}

// Gives an object the set of components a HUD panel shares here and returns its Animator, which
// the callers store in UiManager or Map. Unscaled time keeps the panels from depending on the time
// scale.
Animator& FlowSceneFixture::MakePanel(GameObject& g, const std::string& controller) {
    g.AddComponent<RectTransform>();
    g.AddComponent<CanvasGroup>();
    auto& anim = g.AddComponent<Animator>();
    anim.controller = Assets::Load<AnimatorController>(controller);
    anim.isUnscaledTime = true;
    g.AddComponent<UiPanel>();  // receives the show and hide clips' events
    return anim;
}

// Replaces any earlier scene and loop, then builds and wakes a new one. Waking comes last because
// components may use their references as soon as they wake, and a field such as logic->player is
// not set before BuildPlayer.
void FlowSceneFixture::Build() {
    scene = std::make_unique<Scene>();
    loop = std::make_unique<MainLoop>(*scene);
    scene->BeginBuild();
    BuildManagers();
    BuildProgression();
    BuildPlayer();
    BuildHud();
    scene->EndBuild();
    // A copy, not the live list: waking a tree may add or remove roots, which would disturb the
    // iteration.
    const std::vector<GameObject*> roots = scene->roots();
    for (GameObject* root : roots) scene->WakeTree(*root);
}

// Runs first because it sets logic, which the progression, player and HUD steps dereference.
void FlowSceneFixture::BuildManagers() {
    GameObject& g = Make("Logic");
    logic = &g.AddComponent<GameLogic>();
    logic->slowMo = 0.2f;
    logic->slowMoSpeed = 10;
    logic->timeSlowMo = 1;
    logic->parentLevel = &Make("Levels").transform();
    logic->parentEnemyT = &Make("Enemies").transform();

    store = &Make("Save").AddComponent<SaveSystem>();
    store->settings = Assets::Load<SaveSettings>("config/save.json");

    config = &Make("Config").AddComponent<Config>();
    config->adsConfig.intGraceLevel = {"int_grace_level", 3};
    config->adsConfig.intGraceTime = {"int_grace_time", 60};
    config->adsConfig.isShowIntIfFail = {"is_show_int_if_fail", true};
    config->adsConfig.isIntInStage = {"is_int_in_stage", true};

    GameObject& ads = Make("Ads");
    auto& adsManager = ads.AddComponent<AdsManager>();
    adsManager.interstitialAds = &ads.AddComponent<InterstitialAds>();
    adsManager.rewardedVideo = &ads.AddComponent<RewardedVideoAds>();

    GameObject& collection = Make("Collection");
    weaponManager = &collection.AddComponent<WeaponManager>();
    alert = &Make("Alert", &collection);
    weaponManager->alertGo = alert;
    logic->weaponManager = weaponManager;
    ArmsManager& arms = collection.AddComponent<ArmsManager>();
    // The arms alert is a separate object from the weapon alert above, so a test can tell which
    // manager switched its own on.
    armsAlert = &Make("ArmsAlert", &collection);
    arms.alertGo = armsAlert;
    logic->armsManager = &arms;
    logic->missionManager = &collection.AddComponent<MissionManager>();
    logic->trialWhip = &collection.AddComponent<TrialWhip>();

    // An inactive scene object serves as the weapon template that tests hand to Player::SetWeapon.
    // The Whip, its Parameter and weaponGo all refer to this one object.
    GameObject& prefab = Make("WeaponPrefab");
    prefab.SetActive(false);
    weaponPrefab = &prefab.AddComponent<Whip>();
    auto& parameter = prefab.AddComponent<Parameter>();
    parameter.name = "whip_base";
    weaponPrefab->parameter = &parameter;
    weaponPrefab->weaponGo = &prefab;
}

void FlowSceneFixture::BuildProgression() {
    GameObject& g = Make("Progression");
    progression = &g.AddComponent<ProgressionManager>();
    logic->progressionManager = progression;
    // The world map on a panel of its own, whose opening lays it out and runs
    // its done animation: a won level goes on through its Next button.
    GameObject& mapPanel = Make("Map", &g);
    Map& map = mapPanel.AddComponent<Map>();
    map.mapAnim = &MakePanel(mapPanel, "ui/map_panel.controller.json");
    map.buttonNextGo = &Make("Next", &mapPanel);
    // Starts hidden, so a visible Next button means that the map itself has shown it.
    map.buttonNextGo->SetActive(false);
    Make("Board", &mapPanel);  // what its opening moves
    Make("Title", &mapPanel);
    progression->map = &map;
    GameObject& bar = Make("ProgressBar", &g);
    auto& progressBar = bar.AddComponent<ProgressBar>();
    progressBarView = &Make("View", &bar);
    progressBar.progressBarGo = progressBarView;
    progression->progressBar = &progressBar;

    auto& world = Make("World0", &g).AddComponent<World>();
    // All slots of the only world hold the same template, so any level number that maps into this
    // world plays the same sections.
    world.levels.assign(ProgressionManager::kLevelsPerWorld, Assets::Load<Template>("levels/training.json"));
    progression->worlds = {&world};
    // This is the same template as the slots, so inserting it changes nothing visible. Tests of
    // the rearrangement put a different template here and compare pointers.
    progression->addLevel = Assets::Load<Template>("levels/training.json");
    const EnemyGroup group{{Assets::Load<Template>("levels/training_enemy.json")}};
    // Both entries are the same one-enemy group, so a choice between them cannot change what
    // spawns.
    progression->enemiesGroup = {group, group};
    progression->enemyProgressions = {{1, TypeEnemy::Base}};
}

void FlowSceneFixture::BuildPlayer() {
    GameObject& g = Make("Player");
    player = &g.AddComponent<Player>();
    player->playerGo = &g;
    player->playerT = &g.transform();
    player->playerCameraT = &Make("Camera", &g).transform();
    player->weaponParent = &Make("Hand", &g).transform();
    player->aim = &g.AddComponent<Aim>();
    // At 8 units a second the first walk, from z 0 to z 8, takes about one second.
    player->speedMove = 8;
    player->speedJump = 8;
    player->speedRotate = 5;
    // StageUp is registered ahead of CheckDoneTask, so arrival is handled before the section is
    // checked. The check on arrival is what lets a section without enemies be passed, since no
    // death there would ever start one.
    player->onEndMove.AddPersistent(*logic, "StageUp", {});
    player->onEndMove.AddPersistent(*logic, "CheckDoneTask", {});
    logic->player = player;
}

// Creates the HUD objects and hands them to UiManager. The fixture keeps its own pointers only to
// those that tests inspect or drive.
void FlowSceneFixture::BuildHud() {
    GameObject& hud = Make("Hud");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Canvas>();
    ui = &hud.AddComponent<UiManager>();
    menuAs = &hud.AddComponent<AudioSource>();
    menuAs->isPlayOnAwake = false;
    ui->menuAs = menuAs;
    ui->clickAc = Asset<AudioClip>(clickClip, "test/click");
    ui->alertAc = Asset<AudioClip>(AudioClip::Create("alert", 4410, 1, 44100), "test/alert");

    GameObject& levelPanel = Make("LevelPanel", &hud);
    ui->levelAnim = &MakePanel(levelPanel, "ui/level_panel.controller.json");
    // No pointer to these two is kept, so their names are the only handle on them and should not
    // be changed lightly.
    Make("Menu", &levelPanel);
    Make("Game", &levelPanel);
    ui->levelTextUi = &Make("LevelText", &levelPanel).AddComponent<Text>();

    GameObject& ends = Make("EndScreens", &hud);
    endLevelAnim = &MakePanel(ends, "ui/end_screen.controller.json");
    ends.AddComponent<EndScreenEvents>();
    ui->endLevelAnim = endLevelAnim;
    ui->levelCompletedTxtUi = &Make("Text", &Make("Completed", &ends)).AddComponent<Text>();
    GameObject& failed = Make("Failed", &ends);
    ui->levelFailedTxtUi = &Make("Text", &failed).AddComponent<Text>();
    tryAgainAd = &Make("TryAgainAd", &failed);
    tryAgainAd->SetActive(false);
    ui->buttonTryAgainAdGo = tryAgainAd;
    ui->buttonTryAgainRVGo = &Make("TryAgainRV", &failed);

    GameObject& money = Make("Money", &hud);
    ui->moneyAnim = &MakePanel(money, "ui/money_panel.controller.json");
    ui->moneyTextUi = &Make("MoneyText", &money).AddComponent<Text>();
    ui->moneyMissionTextUi = &Make("MissionMoneyText", &hud).AddComponent<Text>();

    GameObject& settings = Make("Settings", &hud);
    ui->settingAnim = &MakePanel(settings, "ui/panel.controller.json");
    settingPanel = &Make("SettingPanel", &settings);
    ui->settingPanelGo = settingPanel;
    // Only the inner panel is switched off; the parent with the Animator stays active.
    settingPanel->SetActive(false);
    vibrate1 = &Make("Vibrate1", settingPanel);
    ui->vibrate1Go = vibrate1;
    ui->vibrate2Go = &Make("Vibrate2", settingPanel);
    noSound = &Make("NoSound", settingPanel);
    ui->noSoundGo = noSound;

    GameObject& transition = Make("Transition", &hud);
    transitionAnim = &MakePanel(transition, "ui/transition.controller.json");
    // Ties the transition to the flow: when the panel reports that it is shown, NextGame runs. A
    // test therefore only has to start the transition and wait.
    transition.GetComponent<UiPanel>()->onShown.AddPersistent(*logic, "NextGame", {});
    ui->transitionAnim = transitionAnim;

    GameObject& boss = Make("BossBar", &hud);
    auto& bossLive = boss.AddComponent<ProgressLive>();
    bossLive.progressGo = &Make("View", &boss);
    ui->bossLive = &bossLive;
    ui->noInternetAlarmGo = &Make("NoInternet", &hud);
    ui->noInternetAlarmGo->SetActive(false);
    BuildCoins(hud);
}

// Lays out the coin flight: a start point, one burst point per coin, and the counter as the
// target.
void FlowSceneFixture::BuildCoins(GameObject& hud) {
    GameObject& fly = Make("FlyIn", &hud);
    auto place = [&](const std::string& name, Vec2 at, Vec2 size) -> RectTransform& {
        auto& rt = Make(name, &fly).AddComponent<RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return rt;
    };
    ui->pos0 = &place("From", {0, 0}, {10, 10});
    counter = &place("Counter", {300, 800}, {60, 60});
    ui->pos2 = counter;
    // Coins and burst points are added in step, so index i pairs them. The x positions come out as
    // -150, -50, 50 and 150, centred on zero.
    for (int i = 0; i < 4; ++i) {
        coins.push_back(&place("Coin" + std::to_string(i), {0, 0}, {40, 40}));
        ui->moneyUnit.push_back(coins.back());
        ui->pos1.push_back(&place("Burst" + std::to_string(i), {-150.0f + 100.0f * i, 100}, {10, 10}));
    }
}

// Reads the pointer anew on each call, so it follows GameLogic when a new level is built. Do not
// keep the reference across a level change; a level must exist.
Level& FlowSceneFixture::level() const { return *logic->gameLevel; }

// The indices are not range-checked, so both must exist in the level. The result is null when the
// spawn holds no enemy.
Enemy* FlowSceneFixture::EnemyAt(int section, int spawn) const {
    return level().sections[static_cast<size_t>(section)]->enemySpawns[static_cast<size_t>(spawn)].enemy.get();
}

// Kills by setting life to zero, not by removing objects, so the game's own death handling and
// section check follow. Spawns without an enemy are skipped.
void FlowSceneFixture::KillSection(int section) const {
    for (EnemySpawn& spawn : level().sections[static_cast<size_t>(section)]->enemySpawns) {
        if (spawn.enemy) spawn.enemy->mobParameter->SetLive(0);
    }
}

// Only sections 0 and 1 need kills; the bridge and the finish are passed on arrival. A failed
// ASSERT returns from this helper alone, so the calling test still runs its next lines.
void FlowSceneFixture::WinLevel() {
    logic->StartAction();
    KillSection(0);
    // Both conditions matter: the section index must have advanced and the walk must have ended
    // before the yard is cleared.
    ASSERT_TRUE(RunUntil([&] { return level().currentSection == 1 && !player->isMove; }));
    KillSection(1);
    ASSERT_TRUE(RunUntil([&] { return logic->isDoneTask; }));
}

// The cast is to a reference, so a scene with another backend throws std::bad_cast instead of
// returning null.
NullAudioBackend& FlowSceneFixture::mixer() const {
    return dynamic_cast<NullAudioBackend&>(AudioSystem::For(*scene).mixer());
}

std::string FlowSceneFixture::EndScreenState() const { return endLevelAnim->GetCurrentAnimatorStateInfo(0).name; }

std::string FlowSceneFixture::TransitionState() const {
    return transitionAnim->GetCurrentAnimatorStateInfo(0).name;
}

// Counts exact name matches among Design events only; the same name sent to another service is
// ignored.
int FlowSceneFixture::DesignEventCount(const std::string& name) const {
    return static_cast<int>(std::count_if(Analytics::events().begin(), Analytics::events().end(), [&](const AnalyticsEvent& e) {
        return e.service == TypeAnalytics::Design && e.name == name;
    }));
}

}  // namespace lf::test
