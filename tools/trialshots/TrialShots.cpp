/*
 * Brings about the offer of a lent whip and photographs the pickup, then the panel that follows.
 * BuildOffer makes the conditions for the offer and builds a new level; Run starts that level and
 * fells enemies so that the player walks on. Progress is read by polling the distance to the
 * pickup and then the panel's visibility, each with a time limit.
 */
#include "tools/trialshots/TrialShots.h"

#include "app/play/GameView.h"
#include "engine/core/GameObject.h"
#include "game/collection/TrialWhip.h"
#include "game/flow/GameLogic.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"
#include "game/services/AdsManager.h"

namespace lf {

namespace {

TrialWhip* Trial() { return GameLogic::ins ? GameLogic::ins->trialWhip.get() : nullptr; }

float PickupDistance() {
    const TrialWhip* trial = Trial();
    const Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    // Stands for "far away" when either end is missing, so the distance test in Run stays false
    // and the wait goes on.
    if (!trial || !trial->trialWeaponT || !player || !player->playerT) return 1e9f;
    return glm::length(trial->trialWeaponT->position() - player->playerT->position());
}

bool isPanelShown() {
    const TrialWhip* trial = Trial();
    return trial && trial->trialWeaponUIGo && trial->trialWeaponUIGo->activeInHierarchy();
}

// Three levels have been set up and a video is ready: the next level built offers a whip.
bool BuildOffer(ShotSession& run) {
    if (!run.StepUntil([] { return AdsManager::IsRewardedVideoAvailable(); }, 10 * ShotSession::kSecond)) return false;
    // The count has to be in place before NextGame, because the offer is decided as the next level
    // is built; isActive then tells whether one was made.
    Trial()->count = 3;
    GameLogic::ins->NextGame();
    run.Step(ShotSession::kSecond);
    return Trial()->isActive;
}

}  // namespace

int TrialShots::Run(const Options& options) {
    ShotSession run(options.session);
    run.Step(30);
    // Trial() is tested first because BuildOffer uses it without a check.
    if (!Trial() || !BuildOffer(run)) {
        return ShotSession::Fail("no trial offer came (no rewarded video, or nothing left to lend)");
    }
    run.TapCentre();
    run.Step(20);
    ShotSession::FellSection();
    // With the default 3.5, a distance of 3.6 plays another frame and 3.4 ends the wait.
    if (!run.StepUntil([&] { return PickupDistance() < options.pickupDistance; }, 20 * ShotSession::kSecond)) {
        return ShotSession::Fail("the player never walked up to the pickup");
    }
    // A single frame, so the picture is taken close to the chosen distance, before the player
    // walks on.
    run.Shoot(1, options.pickupFile);
    const bool isPanel = run.StepUntil([] {
        // Later sections are felled whenever the player stands still, which carries the level to
        // its end, where the panel opens.
        if (!GameView::isWalking()) ShotSession::FellSection();
        return isPanelShown();
    }, 60 * ShotSession::kSecond);
    if (!isPanel) return ShotSession::Fail("the keep-or-return panel never opened");
    run.Shoot(ShotSession::kSecond, options.panelFile);
    return 0;
}

}  // namespace lf
