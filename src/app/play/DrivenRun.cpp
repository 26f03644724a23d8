#include "app/play/DrivenRun.h"

#include "app/play/GameSession.h"
#include "app/play/PlayWatcher.h"
#include "app/play/PointerDriver.h"

namespace lf {

std::string DrivenRun::Play(GameSession& session, PointerDriver& driver, PlayWatcher& watcher, const Limits& limits) {
    session.SetLaunchListener([&](Scene& scene) { watcher.OnLaunch(scene, session.runTime()); });
    session.Launch();
    for (;;) {
        if (session.runTime() + 1e-9 >= limits.timeLimit) return "time limit";
        driver.BeforeFrame(session);
        session.Frame(limits.frameTime);
        watcher.AfterFrame(session.runTime());
        if (driver.isFinished()) return driver.endReason();
    }
}

}  // namespace lf
