/*
 * Visits the weapon shop through simulated taps and writes up to four pictures from one running
 * session. Run gives the money and photographs the menu, then calls the shop, draw and unlock
 * steps in that order. Each step starts on the screen the one before it left open, so they can't
 * be reordered. A step returns 0, or a non-zero exit code that ends the run at once.
 */
#include "tools/shopshots/ShopShots.h"

#include <iostream>

#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"

namespace lf {

namespace {

// Null while there is no game logic; the waits below test for that, so a missing shop counts as
// "not there yet".
WeaponManager* Shop() { return GameLogic::ins ? GameLogic::ins->weaponManager.get() : nullptr; }

int ShootShop(ShotSession& run, const ShopShots::Options& o) {
    if (!run.TapUi("/Hud/ShopButton")) return ShotSession::Fail("no shop button on the menu");
    run.Step(20);
    // One whip won already, so the page shows every state a card can take.
    if (!run.TapUi("/Hud/Shop/Card/Draw")) return ShotSession::Fail("no draw button in the shop");
    // StepUntil tests before it plays a frame, so this counts on the frame TapUi plays after the
    // release to have begun the draw.
    if (!run.StepUntil([] { return Shop() && !Shop()->isUnlockItemRandomAnim; }, 600)) {
        return ShotSession::Fail("the draw never ended");
    }
    run.Step(20, o.shopFile);
    return 0;
}

int ShootDraw(ShotSession& run, const ShopShots::Options& o) {
    if (!run.TapUi("/Hud/Shop/Card/Draw")) return ShotSession::Fail("no draw button in the shop");
    // Part way through the highlight, while it runs across the candidates.
    run.Step(28, o.drawFile);
    // The highlight is let run out, so that the unlock step begins with no draw under way.
    if (!run.StepUntil([] { return Shop() && !Shop()->isUnlockItemRandomAnim; }, 600)) {
        return ShotSession::Fail("the draw never ended");
    }
    run.Step(10);
    return 0;
}

int ShootUnlock(ShotSession& run, const ShopShots::Options& o) {
    if (!run.TapUi("/Hud/Shop/Card/Close")) return ShotSession::Fail("no close button in the shop");
    run.Step(10);
    // What follows a won level's money: the panel opens and fills.
    if (!UiManager::ins) return ShotSession::Fail("no HUD");
    UiManager::ins->EndAddMoneyAction();
    // Two waits are needed: the flag is clear before the fill starts too, so waiting only for it
    // to clear could end at once.
    if (!run.StepUntil([] { return Shop() && Shop()->isAnimUnlock; }, 120)) {
        return ShotSession::Fail("the unlock panel never filled");
    }
    if (!run.StepUntil([] { return Shop() && !Shop()->isAnimUnlock; }, 600)) {
        return ShotSession::Fail("the fill never ended");
    }
    run.Step(20, o.unlockFile);
    return 0;
}

}  // namespace

int ShopShots::Run(const Options& options) {
    ShotSession run(options.session);
    run.Step(40);
    if (UiManager::ins) UiManager::ins->SetMoney(options.money);
    run.Step(5, options.menuFile);
    if (const int failed = ShootShop(run, options)) return failed;
    // An empty name skips the whole step, its draw included, and not just the picture.
    if (!options.drawFile.empty()) {
        if (const int failed = ShootDraw(run, options)) return failed;
    }
    if (!options.unlockFile.empty()) {
        if (const int failed = ShootUnlock(run, options)) return failed;
    }
    std::cout << "screenshots: " << options.shopFile << " " << options.drawFile << " " << options.unlockFile << "\n";
    return 0;
}

}  // namespace lf
