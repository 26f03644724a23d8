/*
 * Seeds the random generator, builds one scene and steps it through a set number of equal frames,
 * then prints the totals and the caller's summary.
 */
#include "HeadlessRunner.h"

#include <iostream>

#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf {

int HeadlessRunner::Run(const AppOptions& options, const BuildScene& build, const Summarize& summarize) {
    // Seeding comes before the build, so draws made while building follow the seed too.
    Random::InitState(options.seed);
    Scene scene;
    MainLoop loop(scene);
    build(scene);
    const int frames = options.frames > 0 ? options.frames : 600;
    for (int i = 0; i < frames; ++i) loop.Frame(options.frameTime);
    std::cout << "frames: " << frames << "\n"
              << "game time: " << Time::time() << "\n"
              << "objects: " << scene.objectCount() << "\n"
              << summarize(scene);
    return 0;
}

}  // namespace lf
