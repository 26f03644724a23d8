#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Photographs the screens of the way through the levels: the menu with its
// progress bar, the world map after a won level (the level marked done, the
// path grown, the next icon lit) and the bonus offer after the fifth level of
// a group. The map is opened as the unlock panel opens it after a win. For
// the pictures in docs/.
class MapShots {
public:
    struct Options {
        std::string barFile;
        std::string mapFile;
        std::string offerFile;
    };

    // Returns the process exit code; 1 when a screen never came.
    static int Run(const ShotSession::Options& session, const Options& options);
};

}  // namespace lf
