/*
 * Feeds recorded input into a live session, with one forward-moving index per list, and needs
 * BeforeFrame to run ahead of FrameTime.
 */
#include "app/play/ReplayPlayer.h"

#include "app/play/GameSession.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiEventSystem.h"

namespace lf {

void ReplayPlayer::BeforeFrame(GameSession& session) {
    const auto frame = static_cast<size_t>(session.frames());
    // Comes before session.scene() is read, so this frame's events go to the relaunched game.
    if (restart_ < file_.restarts.size() && file_.restarts[restart_] == frame) {
        session.Restart();
        ++restart_;
    }
    for (; screen_ < file_.screens.size() && file_.screens[screen_].frame <= frame; ++screen_) {
        Screen::SetSize(file_.screens[screen_].width, file_.screens[screen_].height);
    }
    UiEventSystem& ui = UiEventSystem::Of(session.scene());
    for (; pointer_ < file_.pointers.size() && file_.pointers[pointer_].frame <= frame; ++pointer_) {
        const ReplayFile::Pointer& p = file_.pointers[pointer_];
        switch (p.phase) {
            case ReplayFile::TypePhase::Down: ui.PointerDown(p.id, p.position); break;
            case ReplayFile::TypePhase::Move: ui.PointerMove(p.id, p.position); break;
            case ReplayFile::TypePhase::Up: ui.PointerUp(p.id, p.position); break;
        }
    }
    prepared_ = frame + 1;
}

float ReplayPlayer::FrameTime(float fixedFrameTime) const {
    // prepared_ is one past the frame just prepared: after frame 0 it is 1 and picks frames[0].
    // Before the first frame and past the recording, the fixed time applies.
    if (prepared_ == 0 || prepared_ > file_.frames.size()) return fixedFrameTime;
    return file_.frames[prepared_ - 1];
}

}  // namespace lf
