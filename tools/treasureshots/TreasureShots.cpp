/*
 * Wins a level without fighting to photograph its treasure, then opens the chest screen in the
 * same session and photographs that. Run taps to start and then polls: each poll fells the current
 * section if the player isn't walking and looks for the reward panel.
 */
#include "tools/treasureshots/TreasureShots.h"

#include "app/play/GameView.h"
#include "game/collection/AddItem.h"
#include "game/collection/CurrencyUnit.h"
#include "game/collection/CurrencyUnitUI.h"
#include "game/collection/OpenChestManager.h"
#include "game/flow/GameLogic.h"
#include "game/levels/Level.h"
#include "game/persistence/SaveSystem.h"
#include "engine/anim/Animator.h"

namespace lf {

namespace {

// Follows the links from the game logic to the panel's animator; a missing one gives false, so
// this can be polled before the level has a treasure.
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
        // Runs before each frame, so a section is felled soon after the player stops in it, and
        // the walk can go on to the next.
        if (!GameView::isWalking()) ShotSession::FellSection();
        return isPanelShown();
    }, 90 * ShotSession::kSecond);
    if (!isOpen) return ShotSession::Fail("the treasure never opened");
    run.Shoot(2 * ShotSession::kSecond, options.treasureFile);
    if (!OpenChestManager::ins) return 1;
    // The chest is opened directly with a made-up reward of 500 money, not with what the level
    // gave.
    OpenChestManager::ins->Active(AddItem(TypeAddItem::Money, {}, "500"));
    run.Shoot(2 * ShotSession::kSecond, options.chestFile);
    return 0;
}

}  // namespace lf
