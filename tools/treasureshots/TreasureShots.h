#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Wins a level with its enemies felled at once and photographs its treasure
// open at the finish with the reward panel; then opens the chest screen on
// a money reward and photographs it. For the pictures in docs/.
class TreasureShots {
public:
    struct Options {
        std::string treasureFile;
        std::string chestFile;
        ShotSession::Options session{.level = 2, .width = 540, .height = 960};
    };

    // Returns the process exit code; 1 when the treasure never opened.
    static int Run(const Options& options);
};

}  // namespace lf
