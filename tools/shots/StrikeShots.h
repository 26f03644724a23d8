#pragma once
#include <string>

namespace lf {

// Plays the game in a window at a fixed frame time and photographs the whip
// at work: a strike in mid-air, then a held drag of an enemy. Every touch
// goes through the UI pointer path a finger takes. For the pictures in docs/.
class StrikeShots {
public:
    struct Options {
        std::string strikeFile;
        std::string dragFile;
        std::string dataDir;
        int level = 0;          // start at this level (0: the save's own)
        std::string weapon;     // the weapon switch's whip to play with; empty: the game's own
        std::string afterFile;  // a third picture, `afterFrames` after the strike's picture
        int afterFrames = 30;
        float dragScale = 1;    // how far the finger goes in the drag, times the usual
        int dragFrames = 6;     // frames the drag is held, once moved, before its picture
        std::string zone;       // the enemy's hit zone to strike, by its object's name; empty: the main zone
        int width = 720;
        int height = 1280;
    };

    // Returns the process exit code; 1 when the level never offered an enemy.
    static int Run(const Options& options);
};

}  // namespace lf
