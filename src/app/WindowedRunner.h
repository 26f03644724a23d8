#pragma once
#include <functional>

#include "AppOptions.h"

namespace lf {

class Scene;

// Runs a scene in a window: the same frame loop as the headless runner, on
// real frame time, drawn and heard. With a screenshot file it renders
// `frames` frames at the fixed frame time (so the picture is the same on
// every run), writes the last one and returns; without a display it draws
// offscreen then. Returns the process exit code.
int RunWindowed(const AppOptions& options, const std::function<void(Scene&)>& buildScene);

}  // namespace lf
