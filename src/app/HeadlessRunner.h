#pragma once
#include <functional>
#include <string>

#include "AppOptions.h"

namespace lf {

class Scene;

// Steps a scene at a fixed frame time with no window or sound device, so the
// same options always give the same run, and prints what happened.
class HeadlessRunner {
public:
    using BuildScene = std::function<void(Scene&)>;
    using Summarize = std::function<std::string(Scene&)>;
    static int Run(const AppOptions& options, const BuildScene& build, const Summarize& summarize);
};

}  // namespace lf
