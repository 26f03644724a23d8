#pragma once
#include <string>

namespace lf {

class GameSession;

// Plays the game through the pointer, a frame at a time: a scenario, a
// replay or the autoplay bot. The runner asks it before every frame.
class PointerDriver {
public:
    virtual ~PointerDriver() = default;
    // Queues the pointer events of the coming frame, or restarts the game.
    virtual void BeforeFrame(GameSession& session) = 0;
    virtual bool isFinished() const = 0;
    // The length of the coming frame: the run's fixed frame time, unless the
    // driver plays frames of their own length (a replay).
    virtual float FrameTime(float fixedFrameTime) const { return fixedFrameTime; }
    // Why it finished, for the report ("steps done", ...).
    virtual std::string endReason() const = 0;
};

}  // namespace lf
