#pragma once
#include <string>

namespace lf {

class GameSession;
class PlayWatcher;
class PointerDriver;
class ReplayRecorder;

// The headless loop under every program that plays: launch the game, then
// before each frame let the driver move the finger, step the frame at the
// fixed frame time, and let the watcher look. Ends when the driver is done
// (after the frame that carries its last events) or the time limit passes.
class DrivenRun {
public:
    struct Options {
        float frameTime = 1.0f / 60.0f;
        double timeLimit = 120;              // real seconds
        ReplayRecorder* recorder = nullptr;  // records the run when set
    };

    // Returns why it ended: the driver's reason or "time limit".
    static std::string Play(GameSession& session, PointerDriver& driver, PlayWatcher& watcher, const Options& options);
};

}  // namespace lf
