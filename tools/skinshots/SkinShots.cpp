/*
 * Takes one picture of the hand-skin shop after some draws and one of the hands in play. Run waits
 * for the shop and the HUD, gives the money, opens the group's tab and calls Draw, then Wear if a
 * skin was named. Both helpers work on the tab Run has opened, and they print the reason before
 * they return false. The shop is closed before the level is started.
 */
#include "tools/skinshots/SkinShots.h"

#include "game/collection/ArmsManager.h"
#include "game/collection/Item.h"
#include "game/collection/ItemGroup.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"

namespace lf {

namespace {

ArmsManager* Shop() { return GameLogic::ins ? GameLogic::ins->armsManager.get() : nullptr; }

bool Draw(ShotSession& run, int draws) {
    for (int i = 0; i < draws; ++i) {
        // Fail prints the message and returns 1, so comparing it with 0 gives the false this
        // function must return.
        if (!run.TapUi("/Hud/SkinShop/Panel/Draw")) return ShotSession::Fail("no draw button on the page") == 0;
        if (!run.StepUntil([] { return Shop() && !Shop()->isUnlockRandom; }, 600)) {
            return ShotSession::Fail("the draw never ended") == 0;
        }
        run.Step(20);
    }
    return true;
}

bool Wear(ShotSession& run, const std::string& group, const std::string& skin) {
    // Shop() is used unchecked because Run has already waited for it. The item comes from the
    // selected tab, while `group` only builds the tap path, so the two must agree.
    ItemGroup* page = Shop()->GetSelectedGroup();
    Item* item = page ? page->GetItem(skin) : nullptr;
    if (!item) return ShotSession::Fail("no skin " + skin + " on the page " + group) == 0;
    // Ownership is given before the tap, so the tap lands on a card whose skin is already owned.
    item->MakeOwned();
    item->UpdateInfo();
    if (!run.TapUi("/Hud/SkinShop/Panel/Pages/" + group + "_page/" + skin)) {
        return ShotSession::Fail("no card of " + skin) == 0;
    }
    run.Step(10);
    return true;
}

}  // namespace

int SkinShots::Run(const Options& options) {
    ShotSession run(options.session);
    // The code below uses UiManager::ins without a check, so nothing may go ahead before this wait
    // has succeeded.
    if (!run.StepUntil([] { return Shop() && UiManager::ins; }, 120)) {
        return ShotSession::Fail("no hand-skin collection");
    }
    run.Step(30);
    UiManager::ins->SetMoney(options.money);
    if (!run.TapUi("/Hud/SkinButton")) return ShotSession::Fail("no skin button in the menu");
    run.Step(10);
    if (!run.TapUi("/Hud/SkinShop/Panel/Tabs/" + options.group)) return ShotSession::Fail("no tab " + options.group);
    run.Step(10);
    if (!Draw(run, options.draws)) return 1;
    run.Shoot(30, options.shopFile);
    // Done after the shop's picture, which therefore doesn't show the skin given here.
    if (!options.wear.empty() && !Wear(run, options.group, options.wear)) return 1;
    if (!run.TapUi("/Hud/SkinShop/Panel/Close")) return ShotSession::Fail("no close button");
    run.Step(10);
    // The first moment a strike is ready will do; no enemy has to be in view.
    if (!run.StartUntilStrike([] { return true; })) return ShotSession::Fail("the level never offered a strike");
    run.Shoot(20, options.handsFile);
    return 0;
}

}  // namespace lf
