#pragma once
#include <string>

#include "tools/shots/ShotSession.h"

namespace lf {

// Strikes one of the current section's props (a trap's button, a barrel, a
// crate) with a tap and photographs what follows.
// For the pictures in docs/.
class PropShots {
public:
    struct Options {
        std::string shotFile;
        ShotSession::Options session{.width = 960, .height = 600};
        std::string prop;      // the place under the section's Props, e.g. "Trap0", "Barrel0"
        int afterFrames = 20;  // frames from the tap to the picture
    };

    // Returns the process exit code; 1 when the section holds no such prop.
    static int Run(const Options& options);
};

}  // namespace lf
