/*
 * Steps driver, session and watcher in a fixed order until the driver finishes or time runs out.
 * The launch listener is set before Launch, so watcher and recorder catch the first launch too.
 */
#include "app/play/DrivenRun.h"

#include "app/play/GameSession.h"
#include "app/play/PlayWatcher.h"
#include "app/play/PointerDriver.h"
#include "app/play/ReplayRecorder.h"

namespace lf {

std::string DrivenRun::Play(GameSession& session, PointerDriver& driver, PlayWatcher& watcher, const Options& options) {
    ReplayRecorder* recorder = options.recorder;
    session.SetLaunchListener([&](Scene& scene) {
        watcher.OnLaunch(scene, session.runTime());
        if (recorder) recorder->OnLaunch(scene);
    });
    session.Launch();
    if (driver.isFinished()) return driver.endReason();
    for (;;) {
        // The tiny allowance keeps rounding just below the limit from letting one more frame
        // through.
        if (session.runTime() + 1e-9 >= options.timeLimit) return "time limit";
        driver.BeforeFrame(session);
        const float seconds = driver.FrameTime(options.frameTime);
        if (recorder) recorder->BeforeFrame(seconds);
        session.Frame(seconds);
        watcher.AfterFrame(session.runTime());
        if (driver.isFinished()) return driver.endReason();
    }
}

}  // namespace lf
