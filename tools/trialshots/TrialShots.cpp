#include "tools/trialshots/TrialShots.h"

#include <iostream>

#include "app/play/GameView.h"
#include "engine/core/GameObject.h"
#include "game/collection/TrialWhip.h"
#include "game/flow/GameLogic.h"
#include "game/levels/EnemySpawn.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Player.h"
#include "game/services/AdsManager.h"

namespace lf {

namespace {

constexpr int kSecond = 60;  // frames

TrialWhip* Trial() { return GameLogic::ins ? GameLogic::ins->trialWhip.get() : nullptr; }

// The picture is of the offer, not of a fight: the section's enemies fall at once.
void FellSection() {
    Section* section = GameView::CurrentSection();
    if (!section) return;
    for (EnemySpawn& spawn : section->enemySpawns) {
        if (spawn.enemy && spawn.enemy->mobParameter) spawn.enemy->mobParameter->SetLive(0);
    }
}

float PickupDistance() {
    const TrialWhip* trial = Trial();
    const Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    if (!trial || !trial->trialWeaponT || !player || !player->playerT) return 1e9f;
    return glm::length(trial->trialWeaponT->position() - player->playerT->position());
}

bool isPanelShown() {
    const TrialWhip* trial = Trial();
    return trial && trial->trialWeaponUIGo && trial->trialWeaponUIGo->activeInHierarchy();
}

// Three levels have been set up and a video is ready: the next level built offers a whip.
bool BuildOffer(ShotSession& run) {
    if (!run.StepUntil([] { return AdsManager::IsRewardedVideoAvailable(); }, 10 * kSecond)) return false;
    Trial()->count = 3;
    GameLogic::ins->NextGame();
    run.Step(kSecond);
    return Trial()->isActive;
}

}  // namespace

int TrialShots::Run(const Options& options) {
    ShotSession run(options.session);
    run.Step(30);
    if (!Trial() || !BuildOffer(run)) {
        std::cerr << "no trial offer came (no rewarded video, or nothing left to lend)\n";
        return 1;
    }
    run.TapCentre();
    run.Step(20);
    FellSection();
    if (!run.StepUntil([&] { return PickupDistance() < options.pickupDistance; }, 20 * kSecond)) {
        std::cerr << "the player never walked up to the pickup\n";
        return 1;
    }
    run.Step(1, options.pickupFile);
    std::cout << "screenshot: " << options.pickupFile << "\n";
    const bool isPanel = run.StepUntil([] {
        if (!GameView::isWalking()) FellSection();
        return isPanelShown();
    }, 60 * kSecond);
    if (!isPanel) {
        std::cerr << "the keep-or-return panel never opened\n";
        return 1;
    }
    run.Step(kSecond, options.panelFile);
    std::cout << "screenshot: " << options.panelFile << "\n";
    return 0;
}

}  // namespace lf
