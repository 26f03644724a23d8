#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Photographs the lent whip's offer: the pickup on the path as the player
// walks up to it, and the keep-or-return panel over the won level.
// For the pictures in docs/.
class TrialShots {
public:
    struct Options {
        std::string pickupFile;
        std::string panelFile;
        ShotSession::Options session{.width = 540, .height = 960};
        float pickupDistance = 3.5f;  // metres from the player to the pickup when it is photographed
    };

    // Returns the process exit code; 1 when the offer or a picture never came.
    static int Run(const Options& options);
};

}  // namespace lf
