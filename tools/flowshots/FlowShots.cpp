#include "tools/flowshots/FlowShots.h"

#include "game/flow/GameLogic.h"
#include "game/persistence/SaveSystem.h"

namespace lf {

int FlowShots::Run(const Options& options) {
    ShotSession run(options.session);
    run.Step(30);
    // The pictures are of the screens themselves: the rate prompt, which
    // would come first, has been answered.
    if (SaveSystem::ins) SaveSystem::ins->save.isRateUs = true;
    if (!options.settingsFile.empty()) {
        if (!run.TapUi("/Hud/Settings/Button")) return ShotSession::Fail("no settings button on the menu");
        run.Shoot(ShotSession::kSecond, options.settingsFile);
        run.TapUi("/Hud/Settings/Button");
        run.Step(ShotSession::kSecond);
    }
    if (options.failedFile.empty()) return 0;
    if (!run.StartUntilStrike([] { return true; })) return ShotSession::Fail("the level never started");
    GameLogic* logic = GameLogic::ins.get();
    if (!logic) return ShotSession::Fail("no game logic");
    // The level ends while its task is undone: a loss, as when the enemies
    // win, without waiting for them to.
    logic->EndGame();
    run.Shoot(3 * ShotSession::kSecond, options.failedFile);
    return 0;
}

}  // namespace lf
