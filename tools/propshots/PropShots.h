#pragma once
#include <string>

namespace lf {

// Plays a level in a window at a fixed frame time, strikes one of the
// current section's props (a trap's button, a barrel, a crate) with a tap
// through the UI pointer path a finger takes, and photographs what follows.
// For the pictures in docs/.
class PropShots {
public:
    struct Options {
        std::string shotFile;
        std::string dataDir;
        int level = 0;         // start at this level (0: the save's own)
        unsigned seed = 7;     // the game's random source: which spawns are filled
        std::string prop;      // the place under the section's Props, e.g. "Trap0", "Barrel0"
        int afterFrames = 20;  // frames from the tap to the picture
        int width = 960;
        int height = 600;
    };

    // Returns the process exit code; 1 when the section holds no such prop.
    static int Run(const Options& options);
};

}  // namespace lf
