#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Plays a new game in a window with some money and photographs the
// hand-skin shop: opened from the menu, a page after draws, then the skin
// last won worn in play. Every touch goes through the UI pointer path a
// finger takes. For the pictures in docs/.
class SkinShots {
public:
    struct Options {
        ShotSession::Options session;
        std::string shopFile;   // the shop after the draws
        std::string handsFile;  // the won skin in play
        std::string group = "arms_group_armor";  // the page drawn on
        int draws = 2;
        int money = 6000;  // given to the new player before the shop opens
        // A skin of the page given to the player and worn after the draws,
        // to look at any skin in play; empty: the last one won.
        std::string wear;
    };

    // Returns the process exit code; 1 when the shop or a level never came.
    static int Run(const Options& options);
};

}  // namespace lf
