#pragma once
#include "app/play/PointerDriver.h"
#include "app/play/ReplayFile.h"

namespace lf {

// Plays a recorded session again: before each frame the restart, screen
// size and pointer events recorded for it, and the frame at its recorded
// length. Finished after the last recorded frame.
class ReplayPlayer final : public PointerDriver {
public:
    explicit ReplayPlayer(const ReplayFile& file) : file_(file) {}

    void BeforeFrame(GameSession& session) override;
    bool isFinished() const override { return prepared_ >= file_.frames.size(); }
    std::string endReason() const override { return "replay done"; }
    float FrameTime(float fixedFrameTime) const override;

private:
    const ReplayFile& file_;
    size_t prepared_ = 0;  // frames whose input has been queued
    size_t pointer_ = 0;
    size_t screen_ = 0;
    size_t restart_ = 0;
};

}  // namespace lf
