#include "tools/collectionshots/CollectionShots.h"

#include <iostream>

#include "game/collection/RateUsManager.h"
#include "game/flow/UiManager.h"

namespace lf {

namespace {

int Fail(const char* what) {
    std::cerr << what << "\n";
    return 1;
}

int ShootRatePrompt(ShotSession& run, const std::string& file) {
    RateUsManager* rate = UiManager::ins ? UiManager::ins->rateUsManager.get() : nullptr;
    if (!rate) return Fail("no rate prompt in the scene");
    rate->Active(true);
    run.Step(10);
    if (!run.TapUi("/Hud/RateUs/Rating/Star4")) return Fail("no fourth star");
    // Before the answer comes: the stars lit and the face that goes with them.
    run.Step(10, file);
    return 0;
}

}  // namespace

int CollectionShots::Run(const Options& options) {
    ShotSession run(options.session);
    run.Step(40);
    if (const int failed = ShootRatePrompt(run, options.rateFile)) return failed;
    std::cout << "screenshots: " << options.rateFile << "\n";
    return 0;
}

}  // namespace lf
