#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Photographs the weapon shop as a player meets it: the menu's button with
// its badge lit, the shop opened from it with money to spend, a draw's highlight running across the locked
// whips, and the unlock panel filling after a won level.
class ShopShots {
public:
    struct Options {
        ShotSession::Options session;
        int money = 2600;
        std::string menuFile;
        std::string shopFile;
        std::string drawFile;
        std::string unlockFile;
    };

    static int Run(const Options& options);
};

}  // namespace lf
