#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Photographs the collection's screens as a player meets them: the rate
// prompt with a rating chosen, the missions panel, and a mission's toast
// sliding in.
class CollectionShots {
public:
    struct Options {
        ShotSession::Options session;
        std::string rateFile;
        std::string missionsFile;
        std::string toastFile;
        std::string gemsFile;
    };

    static int Run(const Options& options);
};

}  // namespace lf
