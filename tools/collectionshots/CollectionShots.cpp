/*
 * Brings the collection's screens into a presentable state by calling the game's managers and
 * tapping its buttons, and saves a picture of each. The helpers share one session and run in turn,
 * so the missions and gem panels are closed again before the next helper starts. A helper returns
 * 0 on success, and the first other value ends the run.
 */
#include "tools/collectionshots/CollectionShots.h"

#include <iostream>

#include "game/collection/GemManager.h"
#include "game/collection/MissionManager.h"
#include "game/collection/MissionUnit.h"
#include "game/collection/Notification.h"
#include "game/collection/NotificationManager.h"
#include "game/collection/RateUsManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/persistence/Parameter.h"

namespace lf {

namespace {

int ShootRatePrompt(ShotSession& run, const std::string& file) {
    RateUsManager* rate = UiManager::ins ? UiManager::ins->rateUsManager.get() : nullptr;
    if (!rate) return ShotSession::Fail("no rate prompt in the scene");
    rate->Active(true);
    run.Step(10);
    if (!run.TapUi("/Hud/RateUs/Rating/Star4")) return ShotSession::Fail("no fourth star");
    // Before the answer comes: the stars lit and the face that goes with them.
    run.Step(10, file);
    return 0;
}

// A player some way into the missions: a few head shots, a video watched,
// and the kill that completes the first kill mission, whose toast slides in.
int ShootMissions(ShotSession& run, const CollectionShots::Options& options) {
    MissionManager* missions = MissionManager::Of();
    // The emptiness test guards the call of front() below.
    if (!missions || missions->killEnemys.empty()) return ShotSession::Fail("no kill missions in the scene");
    for (int i = 0; i < 3; ++i) missions->AddHeadshot();
    missions->AddViewAds();
    // The count comes from the mission itself, so exactly enough kills are added to complete it
    // even if its goal is changed.
    const int kills = missions->killEnemys.front()->parameter->maxProgress;
    for (int i = 0; i < kills; ++i) missions->AddKillEnemy();
    run.Step(40, options.toastFile);
    const Notification* toast = NotificationManager::ins ? NotificationManager::ins->mission.get() : nullptr;
    // The missions panel is opened only after the toast has gone, so the toast does not cover it.
    // Without a toast the condition holds at once.
    if (!run.StepUntil([&] { return !toast || !toast->isShow; }, 60 * 5)) {
        return ShotSession::Fail("the toast never left");
    }
    if (!run.TapUi("/Hud/MissionButton")) return ShotSession::Fail("no missions button");
    run.Step(20, options.missionsFile);
    if (!run.TapUi("/Hud/Missions/Card/Close")) return ShotSession::Fail("no close button on the missions panel");
    run.Step(10);
    return 0;
}

// Two gems won from chests, the second worn.
int ShootGems(ShotSession& run, const std::string& file) {
    GemManager* gems = GemManager::ins.get();
    if (!gems) return ShotSession::Fail("no gem panel in the scene");
    // Six steps of progress are what the two gems take.
    for (int i = 0; i < 6; ++i) gems->AddGemProgress();
    if (!run.TapUi("/Hud/LevelPanel/Menu/GemButton")) return ShotSession::Fail("no gem button");
    run.Step(20);
    // Slots are numbered from 0, so Slot1 is the second.
    if (!run.TapUi("/Hud/Gems/Card/Slots/Slot1")) return ShotSession::Fail("no second slot");
    run.Step(10, file);
    if (!run.TapUi("/Hud/Gems/Card/Close")) return ShotSession::Fail("no close button on the gem panel");
    run.Step(20);
    return 0;
}

}  // namespace

int CollectionShots::Run(const Options& options) {
    ShotSession run(options.session);
    run.Step(40);
    // The missions run needs both paths, because the toast and the panel are shot in one go; with
    // only one given it is skipped. Gems are optional too, while the rate prompt is shot last on
    // each run that gets that far.
    if (!options.toastFile.empty() && !options.missionsFile.empty()) {
        if (const int failed = ShootMissions(run, options)) return failed;
    }
    if (!options.gemsFile.empty()) {
        if (const int failed = ShootGems(run, options.gemsFile)) return failed;
    }
    if (const int failed = ShootRatePrompt(run, options.rateFile)) return failed;
    std::cout << "screenshots: " << options.toastFile << ", " << options.missionsFile << ", " << options.rateFile << "\n";
    return 0;
}

}  // namespace lf
