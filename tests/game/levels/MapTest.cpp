/*
 * Runs the world map screen over a small progression built in code and checks its icons, dotted
 * paths, buttons and bonus offer. A test sets the saved level, lays the map out with SetMap() and,
 * for the sequence after a win, opens it and calls Done() by hand to stand for the end of the
 * opening animation. From there the map works over time, so tests advance frames until the next
 * button or the offer appears. Icon and path indices start at 0 while levels start at 1, so level
 * 7 belongs to icon 6. The last test checks a single dotted path without a map.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SceneLoopFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameTypes.h"
#include "game/flow/UiManager.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressBar.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/World.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideoAds.h"

namespace lf::test {
namespace {

constexpr int kDots = 6;

// The map over a progression of two worlds whose events are a chest on
// level 7, money on level 3 and a boss on level 10. Every animator plays the
// plain panel controller: the map's rules read and write its parameters.
class MapTest : public SceneLoopFixture {
protected:
    MapTest() : SceneLoopFixture(600) {}

    void SetUp() override {
        RegisterGameTypes();
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        Log::SetQuiet(true);
        // The recording backend is set before any object exists, so every impulse the map plays
        // can be counted.
        Haptics::SetBackend(haptics);
        // The loop refers to the scene, so the scene is created first. The content root has to be
        // set by now as well, because the builders below load sprites and a controller.
        scene = std::make_unique<Scene>();
        loop = std::make_unique<MainLoop>(*scene);
        GameObject& managers = scene->CreateObject("Managers");
        // Present for their single instances only: nothing of theirs runs.
        GameLogic& logic = Quiet(managers.AddComponent<GameLogic>());
        store = &Quiet(managers.AddComponent<SaveSystem>());
        Quiet(managers.AddComponent<UiManager>());
        progression = &managers.AddComponent<ProgressionManager>();
        logic.progressionManager = progression;
        // The progression comes before the map, since BuildMap() also enters the new map in it.
        // The level is set last and may be changed by a test before it calls SetMap().
        BuildProgression();
        BuildMap();
        SetLevel(1);
    }

    template <class T>
    static T& Quiet(T& component) {
        // A disabled component can still be found and its fields used, but gets no per-frame
        // updates that could disturb the map's timing.
        component.SetEnabled(false);
        return component;
    }

    void BuildProgression() {
        for (const char* icon : {"ui/world_meadow.sprite.json", "ui/world_desert.sprite.json"}) {
            World& world = scene->CreateObject("World").AddComponent<World>();
            world.icon = Assets::Load<Sprite>(icon);
            progression->worlds.push_back(&world);
        }
        // The order matters to the tests, which reach the chest's icon as entry 1. The levels do
        // not ascend, so events have to be found by their level and not by their position.
        progression->progressEvents = {Event("Boss", 10, "ui/event_boss_big.sprite.json"),
                                       Event("Chest", 7, "ui/ad_chest.sprite.json"),
                                       Event("Money", 3, "ui/event_money_big.sprite.json")};
        GameObject& bar = scene->CreateObject("ProgressBar");
        progressBar = &bar.AddComponent<ProgressBar>();
        // The visible part is a child object of its own, apart from the object that carries the
        // component.
        progressBar->progressBarGo = &scene->CreateObject("View", &bar.transform());
        progression->progressBar = progressBar;
    }

    static ProgressEvent Event(const std::string& name, int level, const char* big) {
        ProgressEvent e;
        e.name = name;
        e.levels = {level};
        e.iconBig = Assets::Load<Sprite>(big);
        return e;
    }

    void BuildMap() {
        GameObject& canvas = scene->CreateObject("Hud");
        canvas.AddComponent<Canvas>();
        GameObject& g = Make("Map", canvas);
        map = &g.AddComponent<Map>();
        progression->map = map;
        map->mapAnim = &Panel(g);
        // Three different sprites serve for passed, current and coming levels, so that a
        // comparison of pointers tells the states apart.
        map->prevS = Assets::Load<Sprite>("ui/hud_star.sprite.json");
        map->currentS = Assets::Load<Sprite>("ui/hud_coin.sprite.json");
        map->nextS = Assets::Load<Sprite>("ui/hud_rounded.sprite.json");
        map->currentWorldIconIm = &Make("CurrentWorld", g).AddComponent<Image>();
        map->nextWorldIconIm = &Make("NextWorld", g).AddComponent<Image>();
        // One icon more than there are levels in a group. The extra one at the end has neither a
        // done mark nor a number, so doneGo and iconsTextUi are one entry shorter than the icon
        // lists, and isDone() must not be called with its index.
        for (int i = 0; i <= Map::kLevelIcons; ++i) {
            GameObject& icon = Make("Icon" + std::to_string(i), g);
            map->iconsIm.push_back(&icon.AddComponent<Image>());
            map->iconGo.push_back(&icon);
            map->iconsAnim.push_back(&Panel(icon));
            if (i == Map::kLevelIcons) continue;
            GameObject& done = Make("Done", icon);
            // Hidden at the start, so that a visible mark later must come from the map.
            done.SetActive(false);
            map->doneGo.push_back(&done);
            map->iconsTextUi.push_back(&Make("Number", icon).AddComponent<Text>());
        }
        // A path leads to each icon of the group, the one at index 10 runs on past the last level,
        // and index 11 is the bonus path between levels 5 and 6.
        for (int p = 0; p < Map::kLevelIcons + 2; ++p) {
            Step step;
            for (int d = 0; d < kDots; ++d) step.stepsIm.push_back(&Make("Dot", g).AddComponent<Image>());
            map->steps.push_back(step);
        }
        map->buttonNextGo = &Hidden("Next", g);
        map->buttonCloseGo = &Hidden("Close", g);
        map->bgPanelGo = &Hidden("Dim", g);
        GameObject& offer = Make("Offer", g);
        map->exclusivePanelGo = &offer;
        map->exclusivePanelAnim = &Panel(offer);
        // Short times keep the tests quick: the four dots of a path to an icon take about 0.2
        // seconds at this step.
        map->stepTime = 0.05f;
        map->timeDoneAnim = 0.1f;
        map->timeActiveButtonNext = 0.1f;
    }

    GameObject& Make(const std::string& name, GameObject& parent) {
        GameObject& g = scene->CreateObject(name, &parent.transform());
        g.AddComponent<RectTransform>();
        return g;
    }
    GameObject& Hidden(const std::string& name, GameObject& parent) {
        GameObject& g = Make(name, parent);
        g.SetActive(false);
        return g;
    }
    static Animator& Panel(GameObject& g) {
        Animator& anim = g.AddComponent<Animator>();
        // The tests read the parameter "isActive" from this controller, both for lit icons and for
        // the offer.
        anim.controller = Assets::Load<AnimatorController>("ui/panel.controller.json");
        return anim;
    }

    void SetLevel(int level) { store->save.level = level; }

    // The map after a won level: laid out, then its opening's end.
    void OpenAfterWin() {
        // The second argument marks an opening after a win. Opened from the menu instead, the map
        // shows its close button and does not run the sequence.
        map->Active(0, true);
        map->SetMap();
        map->Done();
    }
    // The next button comes at the end of the sequence after a win, so once it shows, the marks,
    // dots and lit icon have their final state.
    bool RunUntilNext() { return RunUntil([&] { return map->buttonNextGo->activeSelf(); }); }
    bool isOfferShown() const { return map->exclusivePanelAnim->GetBool("isActive"); }

    const Sprite* IconSprite(int i) const { return map->iconsIm[static_cast<size_t>(i)]->sprite.get(); }
    bool isLit(int i) const { return map->iconsAnim[static_cast<size_t>(i)]->GetBool("isActive"); }
    bool isDone(int i) const { return map->doneGo[static_cast<size_t>(i)]->activeSelf(); }
    int Dots(int path) const { return map->steps[static_cast<size_t>(path)].ShownCount(); }
    // The dots shown on every path in index order, the bonus path last, so that a whole layout is
    // compared at once.
    std::vector<int> PathDots() const {
        std::vector<int> dots;
        for (int p = 0; p < Map::kLevelIcons + 2; ++p) dots.push_back(Dots(p));
        return dots;
    }

    SaveSystem* store = nullptr;
    ProgressionManager* progression = nullptr;
    ProgressBar* progressBar = nullptr;
    Map* map = nullptr;
};

constexpr int kPart = kDots - 2;  // a path to an icon shows all but its last two dots

TEST_F(MapTest, AfterLevelSevenTheSixthIconIsPassedAndTheSeventhCurrentThenMarkedAndTheEighthLit) {
    SetLevel(7);
    map->SetMap();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(IconSprite(i), map->prevS.get()) << i;
    // An event's large icon takes the place of the ordinary current sprite.
    EXPECT_EQ(IconSprite(6), progression->progressEvents[1].iconBig.get());  // the chest of level 7
    EXPECT_EQ(IconSprite(7), map->nextS.get());
    EXPECT_TRUE(isLit(6));
    EXPECT_FALSE(isLit(5));
    // Paths 0 to 6 lead up to the current icon and show four dots each. Those ahead are empty,
    // while the bonus path at the end is shown because level 6 has been reached.
    EXPECT_EQ(PathDots(), (std::vector<int>{kPart, kPart, kPart, kPart, kPart, kPart, kPart, 0, 0, 0, 0, kPart}));
    EXPECT_EQ(map->iconsTextUi[6]->text, "7");
    EXPECT_EQ(map->currentWorldIconIm->sprite.get(), progression->worlds[0]->icon.get());
    EXPECT_EQ(map->nextWorldIconIm->sprite.get(), progression->worlds[1]->icon.get());

    map->Active(0, true);
    // Until this call the map shows the state before the win was marked; the checks after it
    // describe the step from icon 6 to icon 7.
    map->Done();
    ASSERT_TRUE(RunUntilNext());
    EXPECT_FALSE(isLit(6));
    EXPECT_TRUE(isDone(6));  // the chest was collected
    EXPECT_EQ(Dots(7), kPart);
    EXPECT_TRUE(isLit(7));
    EXPECT_EQ(IconSprite(7), map->currentS.get());
    EXPECT_FALSE(isOfferShown());
}

TEST_F(MapTest, AMoneyLevelGetsTheOrdinaryIconsAndNoCollectedMark) {
    SetLevel(3);
    map->SetMap();
    // Level 3 has an event with a large icon of its own, yet the money event leaves the ordinary
    // sprite in place.
    EXPECT_EQ(IconSprite(2), map->currentS.get());
    OpenAfterWin();
    ASSERT_TRUE(RunUntilNext());
    EXPECT_FALSE(isDone(2));
    EXPECT_EQ(IconSprite(2), map->prevS.get());
    SetLevel(8);
    map->SetMap();
    EXPECT_EQ(IconSprite(2), map->prevS.get());
    EXPECT_FALSE(isDone(2));
    // Laying out the map for level 8 also marks the chest of level 7, so the mark comes from the
    // level number and needs no earlier animation.
    EXPECT_TRUE(isDone(6));
}

TEST_F(MapTest, AfterLevelFiveTheBonusOfferComesInsteadOfTheNextButton) {
    SetLevel(5);
    OpenAfterWin();
    ASSERT_TRUE(RunUntil([&] { return isOfferShown(); }));
    // Time enough for the next button to appear if it were wrongly on its way; the offer alone
    // must hold the sequence.
    Frames(60);
    EXPECT_FALSE(map->buttonNextGo->activeSelf());
    // The path to icon 5 has grown, but the icon stays dark until the offer is answered.
    EXPECT_EQ(Dots(5), kPart);
    EXPECT_FALSE(isLit(5));
    EXPECT_FALSE(map->isExclusiveLevel);
}

TEST_F(MapTest, SkippingTheOfferGrowsTheBonusPathAndLightsTheSixthIcon) {
    SetLevel(5);
    OpenAfterWin();
    ASSERT_TRUE(RunUntil([&] { return isOfferShown(); }));
    // False means the player declines. The sequence then goes on where the offer had stopped it.
    map->ClickPlayExclusiveLevel(false);
    EXPECT_FALSE(isOfferShown());
    ASSERT_TRUE(RunUntilNext());
    EXPECT_FALSE(map->isExclusiveLevel);
    EXPECT_EQ(Dots(11), kPart);
    EXPECT_TRUE(isLit(5));
    // A second tap on the gone offer grows nothing more.
    map->buttonNextGo->SetActive(false);
    map->ClickPlayExclusiveLevel(false);
    Frames(120);
    EXPECT_FALSE(map->buttonNextGo->activeSelf());
}

TEST_F(MapTest, TheVideosRewardSetsTheBonusFlagAndClosesTheMap) {
    SetLevel(5);
    OpenAfterWin();
    ASSERT_TRUE(RunUntil([&] { return isOfferShown(); }));
    // Called directly in place of a watched video, so no ad service is needed here.
    map->PlayExclusiveLevel();
    EXPECT_TRUE(map->isExclusiveLevel);
    EXPECT_FALSE(isOfferShown());
    EXPECT_FALSE(map->IsActive());
}

TEST_F(MapTest, WhileTheBonusVideoIsOutTheOffersButtonsDoNothing) {
    // The other tests have no ad manager at all; only here is there a video whose state can block
    // the offer.
    GameObject& ads = scene->CreateObject("Ads");
    AdsManager& manager = Quiet(ads.AddComponent<AdsManager>());
    manager.rewardedVideo = &Quiet(ads.AddComponent<RewardedVideoAds>());
    SetLevel(5);
    OpenAfterWin();
    ASSERT_TRUE(RunUntil([&] { return isOfferShown(); }));
    manager.rewardedVideo->typeRVAds = 8;  // shown, its reward not yet granted
    map->ClickPlayExclusiveLevel(false);
    // Both answers are tried, as either would otherwise close the offer while the reward may still
    // come.
    map->ClickPlayExclusiveLevel(true);
    Frames(120);
    EXPECT_TRUE(isOfferShown());
    EXPECT_FALSE(map->buttonNextGo->activeSelf());
    manager.rewardedVideo->typeRVAds = -1;  // closed without pay: the offer answers again
    map->ClickPlayExclusiveLevel(false);
    EXPECT_FALSE(isOfferShown());
}

TEST_F(MapTest, AnOpeningWhileTheMapClosesForTheBonusLevelIsIgnored) {
    SetLevel(5);
    OpenAfterWin();
    ASSERT_TRUE(RunUntil([&] { return isOfferShown(); }));
    map->PlayExclusiveLevel();
    // An opening during the close would bring the map back over the bonus level. The frames that
    // follow confirm that the flag survives the rest of the closing.
    map->Active(0, true);
    EXPECT_FALSE(map->IsActive());
    Frames(120);
    EXPECT_TRUE(map->isExclusiveLevel);
}

TEST_F(MapTest, DuringTheBonusLevelIconFiveIsPassedNoneCurrentAndTheWonBonusClearsTheFlag) {
    SetLevel(5);
    // The bonus level keeps the number 5; this flag alone tells the map that level 5 itself is
    // already behind the player.
    map->isExclusiveLevel = true;
    map->SetMap();
    EXPECT_EQ(IconSprite(4), map->prevS.get());
    for (int i = 0; i < Map::kLevelIcons; ++i) EXPECT_FALSE(isLit(i)) << i;
    // Six paths are shown although the level is 5, because the one to icon 5 grew before the
    // offer. The bonus path is still empty, as the bonus is not yet won.
    EXPECT_EQ(PathDots(), (std::vector<int>{kPart, kPart, kPart, kPart, kPart, kPart, 0, 0, 0, 0, 0, 0}));
    map->Active(0, true);
    map->Done();
    ASSERT_TRUE(RunUntilNext());
    // Clearing the flag makes the following level an ordinary one. The offer must not return
    // either, although the saved level is still 5.
    EXPECT_FALSE(map->isExclusiveLevel);
    EXPECT_EQ(Dots(11), kPart);
    EXPECT_TRUE(isLit(5));
    EXPECT_FALSE(isOfferShown());
}

TEST_F(MapTest, FromTheSixthLevelOnTheBonusPathStaysShown) {
    SetLevel(6);
    map->SetMap();
    EXPECT_EQ(Dots(11), kPart);
}

TEST_F(MapTest, AfterLevelTenThePathRunsOnWholeAndNoIconIsLit) {
    SetLevel(10);
    OpenAfterWin();
    ASSERT_TRUE(RunUntilNext());
    // No icon follows the last level of the group, so its path shows all six dots instead of
    // stopping two short.
    EXPECT_EQ(Dots(10), kDots);
    EXPECT_TRUE(isDone(9));  // the boss
    // The bound is inclusive here, so the extra icon after the tenth level is checked too.
    for (int i = 0; i <= Map::kLevelIcons; ++i) EXPECT_FALSE(isLit(i)) << i;
}

TEST_F(MapTest, TheSecondGroupShowsTheNextWorldsNumbersAndWorldIcons) {
    SetLevel(13);
    map->SetMap();
    // Levels are grouped by ten: 13 falls into the group from 11 to 20 and is its third level, so
    // icon 2 is lit.
    EXPECT_EQ(map->iconsTextUi[0]->text, "11");
    EXPECT_EQ(map->iconsTextUi[9]->text, "20");
    EXPECT_EQ(map->currentWorldIconIm->sprite.get(), progression->worlds[1]->icon.get());
    // The list of worlds wraps around: after world 1 of two comes world 0 again.
    EXPECT_EQ(map->nextWorldIconIm->sprite.get(), progression->worlds[0]->icon.get());
    EXPECT_TRUE(isLit(2));
}

TEST_F(MapTest, OpenedFromTheMenuItHidesTheProgressBarOffersCloseAndRestoresTheBarOnClose) {
    SetLevel(4);
    // The bar has to be visible beforehand, since the map hides it on opening and its return is
    // checked at the end.
    progressBar->SetIsActive(true);
    map->ClickButtonActivePAnel();
    EXPECT_FALSE(progressBar->IsActive());
    EXPECT_TRUE(map->IsActive());
    EXPECT_TRUE(map->bgPanelGo->activeSelf());
    map->SetMap();
    map->Done();
    EXPECT_TRUE(map->buttonCloseGo->activeSelf());
    Frames(120);
    EXPECT_FALSE(map->buttonNextGo->activeSelf());
    EXPECT_TRUE(isLit(3));  // nothing is marked from the menu
    // The same method serves as the close action when the map was opened from the menu. The bar
    // returns a little later, hence the wait.
    map->ClickButtonNext();
    EXPECT_FALSE(map->IsActive());
    EXPECT_FALSE(map->buttonCloseGo->activeSelf());
    EXPECT_FALSE(map->bgPanelGo->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return progressBar->IsActive(); }, 60));
}

TEST_F(MapTest, EveryDotThatAppearsTicksALightHaptic) {
    SetLevel(2);
    // Taken before the opening, so only impulses played by the map's own sequence enter the
    // difference.
    const size_t before = haptics->played().size();
    OpenAfterWin();
    ASSERT_TRUE(RunUntilNext());
    // The done mark's click, one per dot, the lit icon's click.
    EXPECT_EQ(haptics->played().size() - before, static_cast<size_t>(kPart + 2));
}

TEST(StepTest, ShowsAllButTheLastTwoDotsUnlessAskedForAll) {
    Scene scene;
    Step step;
    // Five dots, a length different from the map's six, so the count must follow from the list: 5
    // - 2 = 3.
    for (int d = 0; d < 5; ++d) step.stepsIm.push_back(&scene.CreateObject("Dot").AddComponent<Image>());
    struct Case {
        bool value, isActive;
        int shown;
    };
    // The first value asks for the whole path and the second shows or hides it; when hidden, the
    // first has no effect.
    for (const Case c : {Case{false, true, 3}, Case{true, true, 5}, Case{true, false, 0}, Case{false, false, 0}}) {
        step.Active(c.value, c.isActive);
        EXPECT_EQ(step.ShownCount(), c.shown) << c.value << c.isActive;
    }
    // The cases above end with nothing shown, so the count of 1 is this single dot. An index past
    // the end is ignored instead of reaching outside the list.
    step.Select(4);
    step.Select(9);  // past the end: nothing
    EXPECT_EQ(step.ShownCount(), 1);
    // The form with a colour shows the path like the ordinary one, with the last two dots left
    // out, and tints its dots as well.
    step.Active(false, Vec4(1, 0, 0, 1));
    EXPECT_EQ(step.ShownCount(), 3);
    EXPECT_EQ(step.stepsIm[0]->color, Vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace lf::test
