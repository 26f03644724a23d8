/*
 * Plays the loan of a locked whip from offer to answer. Building a level counts toward an offer
 * and may place a pickup; entering the yard puts the weapon in the player's hand, and the finish
 * opens a panel that holds the level open until the weapon is kept for a video or given back. The
 * helpers follow that path, so a test calls one of them to reach the stage it needs. Throughout,
 * the weapon in hand and the collection's own choice are checked separately, because lending may
 * change only the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/collection/TrialWhip.h"
#include "game/collection/WeaponGroupsData.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Section.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"
#include "game/weapons/Whip.h"

namespace lf::test {
namespace {

// One owned group: the base whip carried, electric and flame still to win.
constexpr const char* kGroups = R"({
  "unlockPerLevel": [10],
  "groups": [
    {"name": "group_a", "progress": 100, "maxProgress": 100, "isSelect": true, "unlockMoney": 100,
     "items": [{"id": 0, "weapon": "whip_base", "isOwned": true, "isSelect": true},
               {"id": 1, "weapon": "whip_electric"}, {"id": 2, "weapon": "whip_flame"}]}
  ]})";

// The game flow over the training level (a start section, a yard, an empty
// bridge, the finish) with a collection to lend from, a keep-or-return panel
// and a video service the test scripts. Each Launch() is one start of the
// game over the same data directory.
class TrialWhipTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        service.isVideoAvailable = true;
        Launch();
    }

    // Tears down the loop before the scene it was built on, then wires the references before the
    // single frame that starts the components. A second call in a test acts as a restart: the
    // scene is new, but what was saved remains.
    void Launch() {
        loop.reset();
        scene.reset();
        Build();
        GameObject& prefabs = scene->CreateObject("Prefabs");
        // The parent is inactive so that the whips under it serve as templates and not as live
        // objects in the level.
        prefabs.SetActive(false);
        weaponManager->weapons = {weaponPrefab, &MakeWhip(prefabs, "whip_electric"), &MakeWhip(prefabs, "whip_flame")};
        weaponManager->groupsData = Asset<WeaponGroupsData>(WeaponGroupsData::Parse(kGroups, "test/groups.json"), "test/groups.json");
        // Given to the logic alone and left out of the manager's weapons, so it is not one of the
        // collection's weapons that could be offered.
        rocket = &MakeWhip(prefabs, "whip_rocket");
        logic->whipRocket = rocket;
        BuildTrial();
        ui->selectAc = Asset<AudioClip>(AudioClip::Create("select", 441, 1, 44100), "test/select");
        ads().mediationSettings = Asset<MediationSettings>(std::make_shared<MediationSettings>(MediationSettings{"test-key"}), "test/ads.json");
        Frames(1);
        ui->SetHaptic(1);
        // Drops what start-up and the setting itself may have played, leaving only the haptics a
        // test causes.
        haptics->Clear();
    }

    // The whip, its parameter and its weapon object all share one game object. With maxProgress at
    // 1, a progress of 1 makes it owned and 0 leaves it locked.
    Weapon& MakeWhip(GameObject& parent, const std::string& name) {
        GameObject& g = scene->CreateObject(name, &parent.transform());
        auto& whip = g.AddComponent<Whip>();
        auto& parameter = g.AddComponent<Parameter>();
        parameter.name = name;
        parameter.maxProgress = 1;
        whip.parameter = &parameter;
        whip.weaponGo = &g;
        return whip;
    }

    // Needs the logic from Build and must run before the first frame. The pickup and the panel
    // start hidden, so a test that finds either active knows the trial code showed it.
    void BuildTrial() {
        trial = logic->trialWhip.get();
        GameObject& pickup = scene->CreateObject("Pickup");
        trial->trialWeaponGo = &pickup;
        trial->trialWeaponT = &pickup.transform();
        trial->trialWeaponParent = &scene->CreateObject("Model", &pickup.transform()).transform();
        pickup.SetActive(false);
        panel = &scene->CreateObject("TrialPanel");
        buttons = &scene->CreateObject("Buttons", &panel->transform());
        trial->trialWeaponUIGo = panel;
        trial->buttonGo = buttons;
        panel->SetActive(false);
    }

    // Builds the next level the way the transition does, inside a frame its
    // new enemies start after.
    void NextLevel() {
        logic->NextGame();
        Frames(1);
    }
    // Starting from 2, the next level brings the count to 3, the smallest that earns an offer. It
    // also needs a video ready and a weapon still locked.
    void OfferNextLevel() {
        trial->count = 2;
        NextLevel();
        ASSERT_TRUE(trial->isActive);
    }
    // Clears the start section and waits until the player stands still in the yard, by which time
    // an offered weapon has been lent.
    void WalkIntoYard() {
        logic->StartAction();
        KillSection(0);
        ASSERT_TRUE(RunUntil([&] { return level().currentSection == 1 && !player->isMove; }));
    }
    // Makes the whole walk itself, so it is called on a level not yet started. With an offer
    // active, the task is done here but the game still runs, waiting for the answer.
    void ReachFinish() {
        WalkIntoYard();
        KillSection(1);
        ASSERT_TRUE(RunUntil([&] { return logic->isDoneTask; }));
    }
    // The reward has to come before the close: a close on its own counts as a video abandoned.
    void PayVideo() {
        hooks().onRewardedVideoRewarded.Invoke({video().nameEvent, "Reward", 1});
        hooks().onRewardedVideoClosed.Invoke();
    }
    // Ownership is progress that has reached its maximum; a name the manager does not know counts
    // as not owned.
    bool isOwned(const std::string& name) const {
        const Weapon* w = weaponManager->GetWeapon(name);
        return w && w->parameter->progress >= w->parameter->maxProgress;
    }
    std::string Held() const { return player->WeaponName(); }
    // The collection's choice, which may differ from Held while a weapon is lent; empty if nothing
    // is carried.
    std::string Selected() const {
        const Weapon* w = weaponManager->CarriedWeapon();
        return w ? w->Name() : "";
    }

    // These point into the scene of the latest Launch, which replaces them all; a pointer copied
    // before a second Launch would dangle.
    TrialWhip* trial = nullptr;
    Weapon* rocket = nullptr;
    GameObject* panel = nullptr;
    GameObject* buttons = nullptr;
};

TEST_F(TrialWhipTest, TheOfferComesOnTheFourthLevelSetUpAndAgainThreeAfterItsAnswer) {
    // The level built by Launch is the first entry and leaves the count at 0, so three more levels
    // are needed to reach 3.
    std::vector<bool> offered{trial->isActive};
    for (int i = 0; i < 3; ++i) {
        NextLevel();
        offered.push_back(trial->isActive);
    }
    EXPECT_EQ(offered, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(trial->count, 3);
    ReachFinish();
    trial->ClickTakeButton(false);
    EXPECT_EQ(trial->count, 0);
    ASSERT_TRUE(RunUntil([&] { return !logic->isGame; }));
    offered.clear();
    for (int i = 0; i < 4; ++i) {
        logic->NextGame();
        offered.push_back(trial->isActive);
    }
    // The answer reset the count, so the third level offers again; the fourth still does because
    // that offer was never answered.
    EXPECT_EQ(offered, (std::vector<bool>{false, false, true, true}));
}

TEST_F(TrialWhipTest, AnOfferNeedsALockedWeaponAVideoReadyAndALevelThatIsNotABonus) {
    struct Case {
        int count;
        bool isVideo, isAllOwned, isBonus, isOffered;
    };
    // The count of 7 shows that 3 is a threshold and not a multiple. The last three rows each
    // break one condition of the first: no video, nothing locked, a bonus level.
    const Case cases[] = {
        {3, true, false, false, true},  {7, true, false, false, true},  {2, true, false, false, false},
        {3, false, false, false, false}, {3, true, true, false, false}, {3, true, false, true, false},
    };
    for (const Case& c : cases) {
        service.isVideoAvailable = c.isVideo;
        for (const char* name : {"whip_electric", "whip_flame"}) {
            Parameter& p = *weaponManager->GetWeapon(name)->parameter;
            p.progress = c.isAllOwned ? p.maxProgress : 0;
        }
        progression->map->isExclusiveLevel = c.isBonus;
        // One less than the case asks for, because building the level adds one before the count is
        // tested.
        trial->count = c.count - 1;
        logic->NextGame();
        EXPECT_EQ(trial->isActive, c.isOffered) << "count " << c.count << " video " << c.isVideo;
        EXPECT_EQ(trial->trialWeaponGo->activeSelf(), c.isOffered) << "count " << c.count;
        if (c.isOffered) {
            EXPECT_TRUE(trial->trialWeaponName == "whip_electric" || trial->trialWeaponName == "whip_flame");
        }
        if (logic->isGame) logic->EndGame();  // a bonus level starts itself
        // Cleared so that the bonus flag does not reach the next level built.
        progression->map->isExclusiveLevel = false;
    }
}

TEST_F(TrialWhipTest, ThePickupStandsOnTheYardsFirstPointAndEnteringTheYardLendsTheWeapon) {
    OfferNextLevel();
    const Transform& point = *level().sections[1]->stagePoints[0].pointT;
    EXPECT_TRUE(trial->trialWeaponGo->activeSelf());
    EXPECT_EQ(trial->trialWeaponT->position(), point.position());
    ASSERT_TRUE(trial->trialWeapon1Go);
    EXPECT_EQ(trial->trialWeapon1Go->transform().parent(), trial->trialWeaponParent.get());
    // Sound must be on for the clip to be found below, since Sound::Play does nothing while it is
    // off.
    Sound::isSound = true;
    WalkIntoYard();
    EXPECT_EQ(Held(), trial->trialWeaponName);
    EXPECT_EQ(trial->prevWeaponName, "whip_base");
    EXPECT_TRUE(trial->isLent);
    EXPECT_FALSE(trial->trialWeaponGo->activeSelf());
    EXPECT_FALSE(trial->trialWeapon1Go);
    EXPECT_NE(std::find(mixer().startedClipNames().begin(), mixer().startedClipNames().end(), "select"),
              mixer().startedClipNames().end());
    EXPECT_NE(std::find(haptics->played().begin(), haptics->played().end(), TypeHaptic::Medium), haptics->played().end());
    // Lending changes nothing in the collection.
    EXPECT_EQ(Selected(), "whip_base");
    EXPECT_FALSE(isOwned(trial->trialWeaponName));
}

TEST_F(TrialWhipTest, TheWeaponToGiveBackIsTheCollectionsChoiceNotTheOneInHand) {
    OfferNextLevel();
    // Something else in hand for this run only (a start override, a weapon
    // left from before): it is not what the player owns and chose.
    player->SetWeapon(*weaponManager->GetWeapon("whip_flame"));
    WalkIntoYard();
    EXPECT_EQ(trial->prevWeaponName, "whip_base");
}

TEST_F(TrialWhipTest, TheFinishOpensThePanelAndTheLevelEndsOnlyASecondAfterTheAnswer) {
    OfferNextLevel();
    ReachFinish();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
    // Five seconds at 60 frames a second, well past the one-second ending, so only the open panel
    // can be holding the level.
    Frames(300);
    EXPECT_TRUE(logic->isGame);  // the panel waits for its answer
    EXPECT_EQ(DesignEventCount("stage_1_win"), 0);
    trial->ClickTakeButton(false);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(trial->isActive);
    // Just under a second after the answer, the level must still be running.
    Frames(50);
    EXPECT_TRUE(logic->isGame);
    ASSERT_TRUE(RunUntil([&] { return !logic->isGame; }, 20));
    EXPECT_TRUE(logic->isDoneTask);
    EXPECT_EQ(DesignEventCount("stage_1_win"), 1);
}

TEST_F(TrialWhipTest, KeepingForAVideoOwnsAndEquipsTheWeaponAndLeavesTheRestAlone) {
    OfferNextLevel();
    const std::string lent = trial->trialWeaponName;
    // Either locked whip may be the one lent, so the test works out which one has to stay locked.
    const std::string other = lent == "whip_electric" ? "whip_flame" : "whip_electric";
    ReachFinish();
    trial->ClickTakeButton(true);
    EXPECT_EQ(service.shownVideos, (std::vector<std::string>{"unlock_skin_1"}));
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_EQ(DesignEventCount("ads:rewarded_video:clickButton:unlock_skin_1"), 1);
    PayVideo();
    // The reward may take effect some frames after the hooks, so the test waits for the offer to
    // close before looking at the collection.
    ASSERT_TRUE(RunUntil([&] { return !trial->isActive; }, 40));
    EXPECT_TRUE(isOwned(lent));
    EXPECT_EQ(Held(), lent);
    EXPECT_EQ(Selected(), lent);
    EXPECT_TRUE(isOwned("whip_base"));
    EXPECT_FALSE(isOwned(other));
    EXPECT_EQ(trial->count, 0);
    EXPECT_FALSE(trial->isLent);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !logic->isGame; }, 70));
    EXPECT_EQ(DesignEventCount("stage_1_win"), 1);
    // A second answer arriving late changes nothing.
    trial->UnlockTrialWeapon(false);
    EXPECT_EQ(Selected(), lent);
}

TEST_F(TrialWhipTest, ThePanelShowsTheLentWeaponsIconOrItsOwnPictureForOneWithout) {
    Image& icon = scene->CreateObject("Icon", &panel->transform()).AddComponent<Image>();
    Assets::Add<Sprite>("test/own.png", std::make_shared<Sprite>());
    Assets::Add<Sprite>("test/electric.png", std::make_shared<Sprite>());
    const Asset<Sprite> own = Assets::Load<Sprite>("test/own.png");
    const Asset<Sprite> electric = Assets::Load<Sprite>("test/electric.png");
    icon.sprite = own;
    trial->panelIconIm = &icon;
    // The flame whip gets no icon, which makes it the case that falls back to the panel's picture,
    // even if the electric icon was shown before it.
    weaponManager->GetWeapon("whip_electric")->parameter->icon = electric;
    std::vector<std::string> shown;
    // The test does not control which whip is offered, so it repeats until both have been seen,
    // giving up after eight offers.
    for (int offer = 0; offer < 8 && shown.size() < 2; ++offer) {
        OfferNextLevel();
        const std::string lent = trial->trialWeaponName;
        ReachFinish();
        if (std::find(shown.begin(), shown.end(), lent) == shown.end()) {
            EXPECT_EQ(icon.sprite.path(), lent == "whip_electric" ? "test/electric.png" : "test/own.png") << lent;
            shown.push_back(lent);
        }
        logic->EndGame();
        // Left set, this would satisfy the wait in the next ReachFinish at once, before the player
        // had reached the finish.
        logic->isDoneTask = false;
    }
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(TrialWhipTest, TheKeepButtonWithoutAVideoOrAVideoClosedEarlyKeepsThePanelAndItsButtons) {
    OfferNextLevel();
    ReachFinish();
    // The video goes away only after the offer was made, since without one there would have been
    // no offer to answer.
    service.isVideoAvailable = false;
    trial->ClickTakeButton(true);
    EXPECT_TRUE(ui->noInternetAlarmGo->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
    service.isVideoAvailable = true;
    trial->ClickTakeButton(true);
    EXPECT_FALSE(buttons->activeSelf());
    hooks().onRewardedVideoClosed.Invoke();  // closed without the reward
    // The buttons come back within these frames, not necessarily in the close hook, so the player
    // can answer again.
    Frames(40);
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_TRUE(trial->isActive);
    EXPECT_TRUE(logic->isGame);
    EXPECT_FALSE(isOwned(trial->trialWeaponName));
}

TEST_F(TrialWhipTest, GivingBackPutsTheOwnWeaponBackAndSavesNoNewWeapon) {
    OfferNextLevel();
    const std::string lent = trial->trialWeaponName;
    ReachFinish();
    trial->ClickTakeButton(false);
    EXPECT_EQ(Held(), "whip_base");
    EXPECT_EQ(Selected(), "whip_base");
    EXPECT_FALSE(isOwned(lent));
    // Reads the save store and not the live parameter, so a wrongly saved unlock would show up
    // here.
    EXPECT_EQ(store->parameters.Find(lent)->progress, 0);
}

TEST_F(TrialWhipTest, ALossWhileLentGivesTheWeaponBackAndARetryOffersAgain) {
    OfferNextLevel();
    WalkIntoYard();
    ASSERT_TRUE(trial->isLent);
    logic->EndGame();  // an enemy reached the player
    EXPECT_EQ(Held(), "whip_base");
    EXPECT_FALSE(trial->isLent);
    // A loss is not an answer, so the count stays at 3 and the next level can offer again.
    EXPECT_EQ(trial->count, 3);
    NextLevel();  // try again
    EXPECT_TRUE(trial->isActive);
    EXPECT_TRUE(trial->trialWeaponGo->activeSelf());
    EXPECT_EQ(Held(), "whip_base");
}

TEST_F(TrialWhipTest, ARevivePutsTheLentWeaponBackInHand) {
    OfferNextLevel();
    WalkIntoYard();
    const std::string lent = trial->trialWeaponName;
    logic->EndGame();
    ASSERT_EQ(Held(), "whip_base");
    // EndGame has already put the base whip in hand, so Continue has to lend the weapon a second
    // time.
    logic->Continue();
    EXPECT_EQ(Held(), lent);
    EXPECT_TRUE(trial->isLent);
}

TEST_F(TrialWhipTest, BuildingTheNextLevelTakesALentWeaponAndAPickupNobodyReachedAway) {
    OfferNextLevel();
    WalkIntoYard();
    // Called directly, in the middle of a run, so that only this call can have taken the weapon
    // back.
    trial->Initialize();  // the next level is built while the weapon is still lent
    EXPECT_EQ(Held(), "whip_base");
    EXPECT_FALSE(trial->isLent);
    logic->EndGame();
    trial->count = 2;
    logic->NextGame();
    ASSERT_TRUE(trial->trialWeapon1Go);
    // A second reference to the same model; it turns false only if the object itself is destroyed,
    // not if the trial merely forgets it.
    const Ref<GameObject> shown = trial->trialWeapon1Go;
    // The next level raises this to 1, too low for an offer, so the old pickup has to be cleared
    // and not replaced.
    trial->count = 0;
    logic->NextGame();  // lost in the first section: the pickup never reached
    Frames(1);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(trial->trialWeaponGo->activeSelf());
}

TEST_F(TrialWhipTest, AKeptWeaponSurvivesARestart) {
    OfferNextLevel();
    // Copied as a string because Launch destroys the trial object that holds the name.
    const std::string lent = trial->trialWeaponName;
    ReachFinish();
    trial->ClickTakeButton(true);
    PayVideo();
    ASSERT_TRUE(RunUntil([&] { return !logic->isGame; }, 120));
    Launch();
    EXPECT_TRUE(isOwned(lent));
    EXPECT_EQ(Selected(), lent);
    EXPECT_EQ(Held(), lent);
    EXPECT_EQ(trial->count, 0);  // the count starts again with every launch
}

TEST_F(TrialWhipTest, TheWeaponWornBeforeIsRestoredOnlyAfterABonusLevelAndOnlyOnce) {
    struct Case {
        bool isBonus, isTemplateExclusive;
        std::string held;
    };
    // All four combinations of the two flags: the weapon held at the end follows the map's bonus
    // flag, whatever the level template says.
    const Case cases[] = {
        {true, false, "whip_base"}, {true, true, "whip_base"}, {false, true, "whip_flame"}, {false, false, "whip_flame"}};
    for (const Case& c : cases) {
        logic->prevWeapon = "whip_base";
        progression->map->isExclusiveLevel = c.isBonus;
        // The weapon in hand differs from prevWeapon in every case, so finding the base whip
        // afterwards proves it was restored.
        player->SetWeapon(c.isBonus ? *rocket : *weaponManager->GetWeapon("whip_flame"));
        logic->StartAction();
        level().isExclusive = c.isTemplateExclusive;
        logic->EndGame();
        EXPECT_EQ(Held(), c.held) << "bonus " << c.isBonus << " exclusive template " << c.isTemplateExclusive;
        if (c.isBonus) {
            // Emptying the name is what limits the restore to once: a later level end finds
            // nothing to put back.
            EXPECT_EQ(logic->prevWeapon, "");
        }
        // Must be cleared before NextGame, or the level built there would be a bonus level too.
        progression->map->isExclusiveLevel = false;
        logic->NextGame();
    }
}

}  // namespace
}  // namespace lf::test
