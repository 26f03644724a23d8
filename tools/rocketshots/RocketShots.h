#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Photographs the rocket whip on a bonus level: a held rocket with the
// enemies the view swept over marked on the screen, then the volley the
// release fires, rockets trailing smoke toward their targets.
class RocketShots {
public:
    struct Options {
        std::string markFile;
        std::string volleyFile;
        ShotSession::Options session;
        int marks = 3;         // sweep until this many enemies are marked (or the sweep ends)
        int volleyFrames = 36;  // frames from the release to the volley's picture
    };

    // Returns the process exit code; 1 when no bonus level with enemies came.
    static int Run(const Options& options);
};

}  // namespace lf
