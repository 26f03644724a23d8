#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Photographs the whip at work: a strike in mid-air, then a held drag of an
// enemy. For the pictures in docs/.
class StrikeShots {
public:
    struct Options {
        std::string strikeFile;
        std::string dragFile;
        ShotSession::Options session;
        std::string afterFile;  // a third picture, `afterFrames` after the strike's picture
        int afterFrames = 30;
        int strikeFrames = 6;   // frames from the tap to the strike's picture: the lash on its way
        float dragScale = 1;    // how far the finger goes in the drag, times the usual
        int dragFrames = 6;     // frames the drag is held, once moved, before its picture
        std::string zone;       // the enemy's hit zone to strike, by its object's name; empty: the main zone
    };

    // Returns the process exit code; 1 when the level never offered an enemy.
    static int Run(const Options& options);
};

}  // namespace lf
