#pragma once
#include <functional>

#include "AppOptions.h"

namespace lf {

class GameSession;
class PlayWatcher;
class PointerDriver;
class Scene;

// A program playing in the window (the autoplay bot): its driver moves the
// finger before each frame beside the mouse, its watcher looks after each,
// and onEnd sees the game before it goes (for the report). The window
// closes when the driver is done.
struct WindowedDrive {
    PointerDriver* driver = nullptr;
    PlayWatcher* watcher = nullptr;
    std::function<void(GameSession&)> onEnd;
};

// Runs a scene in a window: the same frame loop as the headless runner, on
// real frame time, drawn and heard. With a screenshot file it renders
// `frames` frames at the fixed frame time (so the picture is the same on
// every run), writes the last one and returns; without a display it draws
// offscreen then. Returns the process exit code.
int RunWindowed(const AppOptions& options, const std::function<void(Scene&)>& buildScene,
                const WindowedDrive& drive = {});

}  // namespace lf
