#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Photographs the screens around a level that no other command reaches: the
// menu's settings opened, and the failed screen of a level lost in play.
// For the pictures in docs/ and for looking at them as a player would.
class FlowShots {
public:
    struct Options {
        std::string settingsFile;
        std::string failedFile;
        ShotSession::Options session{.level = 3, .width = 540, .height = 960};
    };

    // Returns the process exit code; 1 when a screen never came.
    static int Run(const Options& options);
};

}  // namespace lf
