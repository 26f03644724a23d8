#include "tools/treasureshots/TreasureShots.h"

#include <iostream>

#include "app/play/GameView.h"
#include "game/collection/AddItem.h"
#include "game/collection/CurrencyUnit.h"
#include "game/collection/CurrencyUnitUI.h"
#include "game/collection/OpenChestManager.h"
#include "game/flow/GameLogic.h"
#include "game/levels/EnemySpawn.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/persistence/SaveSystem.h"
#include "engine/anim/Animator.h"

namespace lf {

namespace {

constexpr int kSecond = 60;  // frames

// The picture is of the reward, not of a fight: the section's enemies fall at once.
void FellSection() {
    Section* section = GameView::CurrentSection();
    if (!section) return;
    for (EnemySpawn& spawn : section->enemySpawns) {
        if (spawn.enemy && spawn.enemy->mobParameter) spawn.enemy->mobParameter->SetLive(0);
    }
}

bool isPanelShown() {
    const GameLogic* logic = GameLogic::ins.get();
    const CurrencyUnit* treasure = logic && logic->gameLevel ? logic->gameLevel->treasure.get() : nullptr;
    const CurrencyUnitUI* panel = treasure ? treasure->currencyUnitUI.get() : nullptr;
    return panel && panel->panelAnim && panel->panelAnim->GetBool("isActive");
}

}  // namespace

int TreasureShots::Run(const Options& options) {
    ShotSession run(options.session);
    run.Step(30);
    // The picture is of the treasure: the rate prompt, which would come first, has been answered.
    if (SaveSystem::ins) SaveSystem::ins->save.isRateUs = true;
    run.TapCentre();
    const bool isOpen = run.StepUntil([] {
        if (!GameView::isWalking()) FellSection();
        return isPanelShown();
    }, 90 * kSecond);
    if (!isOpen) {
        std::cerr << "the treasure never opened\n";
        return 1;
    }
    run.Step(2 * kSecond, options.treasureFile);
    std::cout << "screenshot: " << options.treasureFile << "\n";
    if (!OpenChestManager::ins) return 1;
    OpenChestManager::ins->Active(AddItem(TypeAddItem::Money, {}, "500"));
    run.Step(2 * kSecond, options.chestFile);
    std::cout << "screenshot: " << options.chestFile << "\n";
    return 0;
}

}  // namespace lf
